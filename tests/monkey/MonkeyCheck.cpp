/*
 * Checks what must hold for a sketch window after each random action, each check returning a
 * finding or an empty string. After runs the checks in a fixed order and stops at the first
 * finding, and AfterClose runs the subset that still applies once the window has closed. The
 * checks share state across calls: the global warning list filled by the message handler, the
 * snapshot of the folder's files and a cache of their contents, the parsed copy of the sketch's
 * file, and the read-only baseline. The handler must be installed before actions run, and After
 * must run after every action, because the file check compares against the snapshot taken at the
 * previous call and consumes the save dialog's answers.
 */
#include "MonkeyCheck.h"

#include "AgencyTable.h"
#include "Cp1252.h"
#include "FieldTable.h"
#include "FileProc.h"
#include "MemoEdit.h"
#include "MonkeyDialogs.h"
#include "SketchHeader.h"
#include "SketchTransfer.h"
#include "Skizze.h"
#include "StorageError.h"
#include "ZelCmp.h"
#include "ZelStringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>

namespace {

// Shared by all instances and filled between checks; only Warnings() clears it.
QStringList warnings;

// Drops debug and info messages and the offscreen platform's notices, and keeps every other
// message type.
void CollectMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // The offscreen platform says what it cannot do (raise a window, grab the keyboard for a
    // popup list, size a window by its hints): no broken state of ours.
    if (type == QtDebugMsg || type == QtInfoMsg ||
        text.startsWith(QStringLiteral("This plugin does not support")))
        return;
    warnings.append(text);
}

// The variables a save of the form writes (without the header), sorted by name; written into
// into when given.
TVariables Saved(const TSketchForm& form, QString* refusal = nullptr,
                 TFileProcessor* into = nullptr)
{
    // The scratch processor is used when no target is given; a caller that passes one can read
    // back exactly what was written.
    TFileProcessor scratch;
    TFileProcessor& file = into ? *into : scratch;
    try {
        SketchTransfer::CollectForm(form, file);
    } catch (const TStorageError& error) {
        if (refusal)
            *refusal = error.Text();
        return {};
    }
    TVariables variables = file.Table.LiveVariables();
    // Sorted so that two saves compare equal regardless of the order the table lists its variables
    // in.
    std::sort(variables.begin(), variables.end());
    return variables;
}

TSketchForm Filled(TFileProcessor& file)
{
    TSketchForm form;
    SketchTransfer::FillForm(file, form, &AgencyTable::DisplayNames());
    return form;
}

QString FirstDifference(const TVariables& a, const TVariables& b)
{
    // Runs to the longer length, and QList::value gives an empty pair past the end: with 3
    // variables against 2, index 2 compares a[2] with an empty pair. Values are cut to 60
    // characters.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const auto left = a.value(i);
        const auto right = b.value(i);
        if (left != right)
            return QStringLiteral("%1=\"%2\" against %3=\"%4\"")
                .arg(QString::fromLatin1(left.first), QString::fromLatin1(left.second.left(60)),
                     QString::fromLatin1(right.first), QString::fromLatin1(right.second.left(60)));
    }
    return {};
}

bool HasFocus(const QWidget* control)
{
    const QWidget* focused = QApplication::focusWidget();
    // The control itself or any child widget, such as an inline editor, counts as focused.
    return focused && (focused == control || control->isAncestorOf(focused));
}

} // namespace

void TMonkeyCheck::InstallMessageHandler()
{
    qInstallMessageHandler(CollectMessage);
}

TMonkeyCheck::TMonkeyCheck(TSkizze& window, TMonkeyDialogs& dialogs, const QString& folder)
    : w_(window), dialogs_(dialogs), folder_(folder), fileName_(window.FileName())
{
    files_ = Snapshot();
}

QByteArray TMonkeyCheck::Stamp(const QString& path)
{
    // Size and the modification time: a file read again only when it was written. The time to
    // the nanosecond; on Windows to the millisecond through Qt, as the standard library's file
    // times there count whole seconds.
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    return QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + '/' +
           QByteArray::number(info.size());
#else
    // The error_code overloads keep a missing file from throwing; they then yield the minimum time
    // and a size of -1, which still form a stamp.
    std::error_code error;
    const std::filesystem::path file(path.toStdString());
    const auto time = std::filesystem::last_write_time(file, error).time_since_epoch().count();
    const auto size = std::filesystem::file_size(file, error);
    return QByteArray::number(qlonglong(time)) + '/' + QByteArray::number(qulonglong(size));
#endif
}

QMap<QString, QByteArray> TMonkeyCheck::Snapshot()
{
    QMap<QString, QByteArray> files;
    // Hidden files are included; PDFs are skipped because printing writes them into the same
    // folder.
    for (const QFileInfo& info : QDir(folder_).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (info.suffix() == u"pdf")
            continue;
        const QString path = info.absoluteFilePath();
        const QByteArray stamp = Stamp(path);
        auto cached = read_.find(path);
        // Files are re-read only when their stamp changed, and an unopenable file gets a fixed
        // text so that it still compares.
        if (cached == read_.end() || cached->first != stamp) {
            QFile file(path);
            cached = read_.insert(path, {stamp, file.open(QIODevice::ReadOnly)
                                                    ? file.readAll()
                                                    : QByteArray("(unreadable)")});
        }
        files.insert(path, cached->second);
    }
    return files;
}

QString TMonkeyCheck::After()
{
    // After the first finding, the later checks do not run that round, so the state kept by
    // ReadOnlyStaysUnchanged and OnlyTheSketchsFileChanges is not updated then.
    for (QString (TMonkeyCheck::*check)() :
         {&TMonkeyCheck::Warnings, &TMonkeyCheck::ControlsShowModel,
          &TMonkeyCheck::ModelIsWhatASaveWrites, &TMonkeyCheck::UnchangedSketchEqualsItsFile,
          &TMonkeyCheck::ReadOnlyStaysUnchanged, &TMonkeyCheck::OnlyTheSketchsFileChanges}) {
        const QString finding = (this->*check)();
        if (!finding.isEmpty())
            return finding;
    }
    return {};
}

QString TMonkeyCheck::AfterClose()
{
    if (QString finding = Warnings(); !finding.isEmpty())
        return finding;
    if (QString finding = OnlyTheSketchsFileChanges(); !finding.isEmpty())
        return finding;
    // Checked last, after the disk check has taken its final snapshot.
    if (w_.Recovery().Exists())
        return QStringLiteral("the window closed but its recovery file stays");
    return {};
}

QString TMonkeyCheck::Warnings()
{
    if (warnings.isEmpty())
        return {};
    // Clearing the list reports each warning once.
    const QString text = QStringLiteral("Qt warning: ") + warnings.join(QStringLiteral(" | "));
    warnings.clear();
    return text;
}

QString TMonkeyCheck::ControlsShowModel()
{
    const TSketchForm& form = w_.Form();
    const QList<TFormPage*> pages = w_.findChildren<TFormPage*>();
    for (const TField& field : TFieldTable::Fields()) {
        QWidget* control = nullptr;
        // The control is taken from the first page that has it.
        for (TFormPage* page : pages) {
            if (!control)
                control = page->Control(field.Control);
        }
        // Fields without a control on any page are skipped.
        if (!control || HasFocus(control))
            continue;
        QString shown;
        QString held;
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            // A combo box with no selection counts as showing an empty string.
            shown = list->currentIndex() < 0 ? QString() : list->currentText();
            held = form.*field.Text;
        } else if (auto* memo = qobject_cast<TMemoEdit*>(control)) {
            shown = memo->Text();
            held = form.*field.Text;
        } else if (auto* date = qobject_cast<TDateEdit*>(control)) {
            // Dates are compared as numbers with three decimals, amounts with two.
            shown = QString::number(date->Date(), 'f', 3);
            held = QString::number(form.*field.DateValue, 'f', 3);
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            shown = box->isChecked() ? QStringLiteral("X") : QString();
            held = form.Enclosures ? QStringLiteral("X") : QString();
        } else if (auto* amount = qobject_cast<TDecEdit*>(control)) {
            shown = QString::number(amount->Value(), 'f', 2);
            held = QString::number(
                field.Control == u"DecEditPersonal" ? form.Personnel : form.Material, 'f', 2);
        } else if (auto* grid = qobject_cast<TZelStringGrid*>(control)) {
            // An open cell editor may hold an edit not yet handed to the form.
            if (grid->EditorMode())
                continue;
            QStringList cells;
            QStringList model;
            if (field.Control == u"FinanzGrid") {
                // The finance grid is compared on row 1 only, column by column, against
                // form.Finance.
                for (int col = 0; col < TSketchForm::FinanceColumnCount; ++col)
                    cells << grid->Cells(col, 1);
                model = QStringList(form.Finance.begin(), form.Finance.end());
            } else if (field.Control == u"ZuwendungGrid") {
                // The year grid is compared column by column as heading and amount pairs; value()
                // gives an empty amount when there are fewer amounts than headings.
                for (int col = 0; col < grid->ColCount(); ++col)
                    cells << grid->Cells(col, 0) << grid->Cells(col, 1);
                for (qsizetype col = 0; col < form.YearHeadings.size(); ++col)
                    model << form.YearHeadings[col] << form.YearAmounts.value(col);
            } else {
                // Row 0 is skipped, and each further row gives three cells matched against a
                // partner's Name, Inst and Ort.
                for (int row = 1; row < grid->RowCount(); ++row)
                    cells << grid->Cells(0, row) << grid->Cells(1, row) << grid->Cells(2, row);
                for (const TPartnerRow& partner : form.Partners)
                    model << partner.Name << partner.Inst << partner.Ort;
            }
            shown = cells.join(u'|');
            held = model.join(u'|');
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            shown = edit->text();
            held = form.*field.Text;
        }
        if (shown != held)
            return QStringLiteral("%1 shows \"%2\" but the form holds \"%3\"")
                .arg(field.Control, shown.left(80), held.left(80));
    }
    return {};
}

QString TMonkeyCheck::ModelIsWhatASaveWrites()
{
    const TSketchForm& form = w_.Form();
    // Every text within its field's limits.
    for (const TField& field : TFieldTable::Fields()) {
        // Only fields backed by a text member have length and character limits.
        if (!field.Text)
            continue;
        const QString& text = form.*field.Text;
        // The model holds line breaks as CR LF, as the file does.
        const int length = int(text.size());
        // A MaxLength of zero or less means no limit, and the length counts UTF-16 units, so each
        // CR LF counts as 2.
        if (field.MaxLength > 0 && length > field.MaxLength)
            return QStringLiteral("%1 holds %2 characters (at most %3)")
                .arg(field.Control)
                .arg(length)
                .arg(field.MaxLength);
        // Each code point must be encodable in Windows-1252 and must not be a control character,
        // except CR or LF in a memo field.
        for (const char32_t c : text.toUcs4()) {
            const bool lineBreak = c == u'\r' || c == u'\n';
            if (!Cp1252::CanEncode(c) || (c < 32 && !(lineBreak && field.Kind == TFieldKind::Memo)))
                return QStringLiteral("%1 holds the character U+%2")
                    .arg(field.Control)
                    .arg(uint(c), 4, 16, QLatin1Char('0'));
        }
    }
    // The limits for the Name, Inst and Ort columns, in that order.
    const int limits[] = {30, 30, 25};
    for (const TPartnerRow& partner : form.Partners) {
        const QString* cells[] = {&partner.Name, &partner.Inst, &partner.Ort};
        for (int col = 0; col < 3; ++col) {
            if (cells[col]->size() > limits[col])
                return QStringLiteral("a partner cell holds %1 characters").arg(cells[col]->size());
        }
    }
    // Saved, read back and saved again: the same variables. A save first takes the dates as
    // the fields hold them, and refuses a period in the wrong order.
    TSketchForm taken = form;
    // Such a form is one that a save refuses on purpose, so it is no finding.
    if (!taken.PeriodInOrder())
        return {};
    taken.SetStartDate(taken.StartDate);
    QString refusal;
    TFileProcessor file;
    // The processor is kept so the read-back starts from exactly the bytes of the first save.
    const TVariables first = Saved(taken, &refusal, &file);
    if (!refusal.isEmpty())
        return QStringLiteral("a save would refuse the form: ") + refusal;
    const TVariables second = Saved(Filled(file));
    if (first != second)
        return QStringLiteral("saved and read back, the form differs: ") +
               FirstDifference(first, second);
    return {};
}

QString TMonkeyCheck::UnchangedSketchEqualsItsFile()
{
    // This check applies only to a titled sketch with no unsaved changes whose file exists.
    if (w_.Modified() || w_.Untitled() || !QFileInfo(w_.FileName()).isFile())
        return {};
    // Read again only when the file was written since.
    const QByteArray stamp = w_.FileName().toUtf8() + ' ' + Stamp(w_.FileName());
    if (stamp != onDiskStamp_) {
        TFileProcessor file;
        try {
            if (!file.LoadFromFile(w_.FileName()))
                return QStringLiteral("the sketch's file %1 fails its integrity check")
                    .arg(w_.FileName());
        } catch (const TStorageError& error) {
            return QStringLiteral("the sketch's file cannot be read: ") + error.Text();
        }
        // The file is cached as a fill and save would produce it, so it is compared in the same
        // form as the window's data.
        onDisk_ = Saved(Filled(file));
        onDiskStamp_ = stamp;
    }
    const TVariables& onDisk = onDisk_;
    const TVariables shown = Saved(w_.Form());
    if (onDisk != shown)
        return QStringLiteral("no unsaved changes, but the form differs from %1: %2")
            .arg(QFileInfo(w_.FileName()).fileName(), FirstDifference(onDisk, shown));
    return {};
}

QString TMonkeyCheck::ReadOnlyStaysUnchanged()
{
    const bool readOnly = !w_.Editable();
    // The first check after the sketch turns read-only, or after it shows another file, takes the
    // baseline; later checks compare against it.
    if (readOnly && readOnly_ && readOnlyFile_ == w_.FileName()) {
        if (!(w_.Form() == readOnlyForm_))
            return QStringLiteral("the read-only sketch %1 changed").arg(readOnlyFile_);
        QFile file(readOnlyFile_);
        // A file that can no longer be opened skips the byte comparison.
        if (file.open(QIODevice::ReadOnly) && file.readAll() != readOnlyBytes_)
            return QStringLiteral("the file of the read-only sketch %1 changed").arg(readOnlyFile_);
    } else if (readOnly) {
        readOnlyFile_ = w_.FileName();
        readOnlyForm_ = w_.Form();
        QFile file(readOnlyFile_);
        readOnlyBytes_ = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    readOnly_ = readOnly;
    return {};
}

QString TMonkeyCheck::OnlyTheSketchsFileChanges()
{
    const QMap<QString, QByteArray> now = Snapshot();
    // The sketch's file as of the previous check, and as of now.
    const QString before = QFileInfo(fileName_).absoluteFilePath();
    const QString after = QFileInfo(w_.FileName()).absoluteFilePath();
    // The sketch's file before and after, and what the save dialog was given (Speichern of a
    // new sketch writes it as a sketch file).
    QStringList allowed = {before, after};
    // For each save answer, its .ski counterpart is allowed as well: an answer of /f/neu1.dat also
    // permits /f/neu1.ski.
    for (const QString& path : std::as_const(dialogs_.Saved)) {
        const QFileInfo file(path);
        allowed << file.absoluteFilePath()
                << file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral(".ski");
    }
    // Cleared so that only answers given since the last check are allowed.
    dialogs_.Saved.clear();
    QString finding;
    for (auto it = now.cbegin(); it != now.cend() && finding.isEmpty(); ++it) {
        // The contains test is needed because value() returns an empty array for a missing key,
        // which would let a new empty file pass as unchanged.
        if (files_.value(it.key()) == it.value() && files_.contains(it.key()))
            continue;
        if (!allowed.contains(it.key())) {
            finding = QStringLiteral("%1 changed on disk, but the sketch is %2")
                          .arg(QFileInfo(it.key()).fileName(), QFileInfo(after).fileName());
            break;
        }
        TFileProcessor written;
        bool whole = false;
        try {
            // An allowed file must load and classify as a valid sketch; a storage error counts as
            // not whole.
            whole =
                written.LoadFromFile(it.key()) && SketchHeader::Classify(written).IsValidSketch();
        } catch (const TStorageError&) {
            whole = false;
        }
        if (!whole)
            finding = QStringLiteral("%1 was written but is no whole sketch")
                          .arg(QFileInfo(it.key()).fileName());
    }
    // Any file from the previous snapshot that is now missing is reported, including the sketch's
    // own.
    for (auto it = files_.cbegin(); it != files_.cend() && finding.isEmpty(); ++it) {
        if (!now.contains(it.key()))
            finding = QStringLiteral("%1 vanished").arg(QFileInfo(it.key()).fileName());
    }
    // The baseline moves on even after a finding, so each change is reported once.
    files_ = now;
    fileName_ = w_.FileName();
    return finding;
}
