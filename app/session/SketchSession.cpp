/*
 * Runs one sketch document behind a window: the form model's edits, its undo history, opening,
 * saving, the final version, printing, the recent files and crash recovery. Every edit method
 * changes form_ and ends in Edited, which records a history step, derives modified_ from the
 * history's saved state, starts or drops the recovery write and tells the view; undo and redo come
 * back through HistoryApplied. Commands first call Commit so that what the controls still hold is
 * in the form. Files are read and written through a scratch table, and document_, the file name
 * and the flags change only after that succeeded.
 */
#include "SketchSession.h"

#include "AgencyTable.h"
#include "DateValue.h"
#include "FileReplace.h"
#include "PrintProcessor.h"
#include "SessionView.h"
#include "SketchHeader.h"
#include "SketchPrintJob.h"
#include "SketchTransfer.h"
#include "StorageError.h"
#include "Strings.h"
#include "ZelIni.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTimer>

#include <cerrno>
#include <utility>

namespace {

// Whether a file operation failed for want of space (the disk, or the user's quota).
bool DiskFull(int systemError)
{
#ifdef EDQUOT
    // EDQUOT is defined only on some platforms; where it exists, a full quota counts as a full
    // disk.
    if (systemError == EDQUOT)
        return true;
#endif
    return systemError == ENOSPC;
}

QString RecentKey(int i)
{
    return QStringLiteral("RecentFile%1").arg(i);
}

} // namespace

TSketchSession::TSketchSession(TDialogs& dialogs, const QString& programDir,
                               const QString& recoveryFolder)
    : dialogs_(dialogs), recovery_(std::make_unique<TRecovery>(recoveryFolder))
{
    SetProgramDir(programDir);
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    recoveryTimer_->setInterval(RecoveryDelayMs);
    connect(recoveryTimer_, &QTimer::timeout, this, &TSketchSession::WriteRecovery);
    connect(&history_, &TFormHistory::Applied, this, &TSketchSession::HistoryApplied);
    // The history is reset after the form is cleared, so its first state is the empty form and
    // counts as saved: an untouched new sketch is not modified.
    ClearForm();
    history_.Reset(true);
    untitled_ = true;
    caption_ = Strings::S12;
}

TSketchSession::~TSketchSession() = default;

void TSketchSession::SetProgramDir(const QString& folder)
{
    // The stored folder always ends with a slash.
    programDir_ = QDir(folder).absolutePath() + u'/';
}

// ---------------------------------------------------------------------------------------------
// State

void TSketchSession::Changed(const QString& control)
{
    Edited(control, 0);
}

void TSketchSession::Edited(const QString& control, int areas, const QString& notice, bool join)
{
    // A read-only sketch records no step, and FollowHistory then keeps modified_ false for it.
    if (editable_)
        history_.Record(control, join);
    // Taken back to what the file holds, nothing is unsaved.
    FollowHistory();
    // The view hears of an edit only when it changed other areas or brought a notice; FormEdited
    // goes out for every edit.
    if (view_ && (areas != 0 || !notice.isEmpty()))
        view_->FormUpdated(areas, notice);
    emit FormEdited();
}

void TSketchSession::FollowHistory()
{
    SetModified(editable_ && !history_.AtSaved());
    if (modified_) {
        // The timer is only started, never restarted: during a run of keystrokes the recovery file
        // is written RecoveryDelayMs after the first of them, not postponed by each one.
        if (!recoveryTimer_->isActive())
            recoveryTimer_->start();
    } else if (editable_) {
        // Back at what the file holds: no edit is left to recover.
        ForgetRecovery();
    }
}

// ---------------------------------------------------------------------------------------------
// Edits of the pages

namespace {

QString Amount(double value)
{
    // Two decimals in the user's locale, e.g. 1234.5 as "1.234,50" in a German one.
    return QLocale().toString(value, 'f', 2);
}

} // namespace

void TSketchSession::EditText(const TField& field, const QString& text)
{
    // An unchanged value returns at once, so a control that hands back its own text adds no step.
    if (!editable_ || !field.Text || form_.*field.Text == text)
        return;
    form_.*field.Text = text;
    int areas = 0;
    if (field.Kind == TFieldKind::YesNo) {
        // The user's own change of a selection: the titles and the partner rows follow.
        form_.ApplyChoiceRules(editable_);
        areas = AreaChoices | AreaPartners;
    }
    Edited(field.Control, areas);
}

void TSketchSession::EditDate(const TField& field, double date)
{
    if (!editable_ || !field.DateValue || form_.*field.DateValue == date)
        return;
    // The start and end dates go through the form's own edit methods; every other date is stored
    // as it is.
    if (field.DateValue == &TSketchForm::StartDate)
        form_.EditStartDate(date);
    else if (field.DateValue == &TSketchForm::EndDate)
        form_.EditEndDate(date);
    else
        form_.*field.DateValue = date;
    Edited(field.Control, 0);
}

void TSketchSession::EditEnclosures(bool on)
{
    if (!editable_ || form_.Enclosures == on)
        return;
    form_.Enclosures = on;
    Edited(QStringLiteral("CheckBoxUnterlagen"), 0);
}

bool TSketchSession::TakeDate(bool start, double date, bool report)
{
    const QString control = start ? QStringLiteral("EditStartDatum") : QStringLiteral("EditEndDatum");
    // A read-only sketch refuses no date: the result is true, and nothing changes.
    if (!editable_)
        return true;
    const bool taken = start ? form_.SetStartDate(date) : form_.SetEndDate(date);
    if (taken) {
        // The year columns follow the period as part of the date's edit: one step of the
        // history, so that taking it back never leaves a date with the columns of another
        // period (which a save would write and an opening would not show).
        Edited(control, AreaYears | AreaPeriod);
        return true;
    }
    // The refused date still goes through Edited: Record adds a step only if the form did change,
    // and modified_ follows the history either way.
    Edited(control, 0);
    if (report)
        CheckPeriod();
    return false;
}

void TSketchSession::SwitchCurrency(const QString& currency)
{
    if (!editable_ || form_.Currency == currency) {
        // The boxes show the currency that holds.
        if (view_)
            view_->FormUpdated(AreaFinance, QString());
        return;
    }
    // The conversion changes the finance columns and the year amounts as one step under
    // FinanzGrid.
    form_.ConvertCurrency(currency, true);
    Edited(QStringLiteral("FinanzGrid"), AreaFinance | AreaYears);
}

void TSketchSession::EditAmount(bool personnel, double value)
{
    // A read-only sketch keeps its amounts, also when a field rounds its own value on entering.
    if (!editable_ || (personnel ? form_.Personnel : form_.Material) == value)
        return;
    if (personnel)
        form_.DecEditPersonalChange(value);
    else
        form_.DecEditSachChange(value);
    // Remembered for FinishFinanceEdit: an amount edit is finished as the total column, under the
    // amount's own control.
    financeColumn_ = TSketchForm::ColTotal;
    financeControl_ = personnel ? QStringLiteral("DecEditPersonal") : QStringLiteral("DecEditSach");
    Edited(financeControl_, AreaFinance);
}

void TSketchSession::EditFinance(int column, const QString& text)
{
    if (!editable_ || form_.Finance.at(column) == text)
        return;
    form_.FinanzGridSetEditText(column, text);
    financeColumn_ = column;
    financeControl_ = QStringLiteral("FinanzGrid");
    Edited(financeControl_, AreaFinance);
}

void TSketchSession::FinishFinanceEdit()
{
    if (financeColumn_ < 0)
        return;
    // Both are cleared first, so a second call, or one after an undo (HistoryApplied clears the
    // column), does nothing.
    const int column = std::exchange(financeColumn_, -1);
    const QString control = std::exchange(financeControl_, QString());
    // The year amounts are compared before and after. Only a change of them is recorded, with join
    // set, so it merges into the finance edit's step even after the focus has moved on.
    const QStringList before = form_.YearAmounts;
    form_.FinanzGridEditDone(column);
    if (form_.YearAmounts == before)
        return;
    // Part of the edit that caused it: one undo gives back both, and the file differs.
    Edited(control, AreaYears,
           QStringLiteral("Die Verteilung der Fördermittel auf die Jahre wurde geleert, weil "
                          "ihre Summe die Fördermittel von %1 übersteigt.")
               .arg(Amount(form_.FinanceValue(TSketchForm::ColFunding))),
           true);
}

void TSketchSession::EditYear(int column, const QString& text)
{
    if (!editable_ || form_.YearAmounts.value(column) == text)
        return;
    form_.ZuwendungGridSetEditText(column, text);
    const double typed = form_.CellValue(text);
    // The form may keep less than was typed: 500 typed and 200 kept gives a notice that names 200
    // instead of 500 and the funding total.
    const double kept = form_.CellValue(form_.YearAmounts.value(column));
    QString notice;
    if (kept < typed && typed > 0) {
        notice = QStringLiteral("Für %1 wurden %2 statt %3 übernommen, weil von den "
                                "Fördermitteln (%4) nicht mehr übrig ist.")
                     .arg(form_.YearHeadings.value(column), Amount(kept), Amount(typed),
                          Amount(form_.FinanceValue(TSketchForm::ColFunding)));
    }
    Edited(QStringLiteral("ZuwendungGrid"), AreaYears, notice);
}

void TSketchSession::EditPartner(int column, int row, const QString& text)
{
    // Rows outside the partner table are ignored; whether the grid may be edited is the form's
    // decision, given editable_.
    if (!form_.PartnerGridEditable(editable_) || row < 0 || row >= form_.Partners.size())
        return;
    form_.PartnerGridSetEditText(column, row, text);
    Edited(QStringLiteral("PartnerGrid"), AreaPartners);
}

bool TSketchSession::AskDeletePartnerRow(int row)
{
    // The same checks as in DeletePartnerRow, so the question is asked only about a row that could
    // be deleted.
    if (!form_.PartnerGridEditable(editable_) || !form_.PartnerRowDeletable(row))
        return false;
    return dialogs_.MessageBox(owner_, Strings::S1023, Strings::Warnung, TMsgButtons::YesNo,
                               TMsgIcon::None) == TDlgResult::Yes;
}

void TSketchSession::DeletePartnerRow(int row)
{
    // The checks run again here, since the deletion can be called without the question.
    if (!form_.PartnerGridEditable(editable_) || !form_.PartnerRowDeletable(row))
        return;
    form_.DeletePartnerRow(row);
    Edited(QStringLiteral("PartnerGrid"), AreaPartners);
}

void TSketchSession::ChooseEntered(TEntered entered)
{
    if (!editable_)
        return;
    // A pending finance edit is finished first, so its year check is recorded as part of that edit
    // before the choice changes the columns.
    FinishFinanceEdit();
    form_.SetEntered(entered);
    Edited(QStringLiteral("FinanzGrid"), AreaFinance);
}

bool TSketchSession::MayLeavePageOne()
{
    // With both dates set (positive), the page may be left. Otherwise the user may still go on
    // with Ok; on Cancel the focus goes to the first missing date.
    if (form_.StartDate > 0 && form_.EndDate > 0)
        return true;
    if (dialogs_.MessageBox(owner_, Strings::S128, Strings::Warnung, TMsgButtons::OkCancel,
                            TMsgIcon::Stop) == TDlgResult::Ok)
        return true;
    if (view_)
        view_->FocusField(form_.StartDate <= 0 ? QStringLiteral("EditStartDatum")
                                               : QStringLiteral("EditEndDatum"));
    return false;
}

TSketchPrintResult TSketchSession::PrintFit() const
{
    TSketchPrintInput input = TSketchPrintInput::FromForm(form_);
    input.page3 = false; // the text boxes are on pages 1 and 2
    const QString printer = DefaultPrinter();
    const PrinterCorrection::TValues correction = CorrectionOf(printer);
    TSketchPrintResult fit = TSketchPrintJob::Check(input, printMeasure_, &correction);
    fit.measuredFor = printer;
    return fit;
}

PrinterCorrection::TValues TSketchSession::CorrectionOf(const QString& printer) const
{
    return PrinterCorrection::Read(IniName(), PrinterCorrection::Section, printer);
}

void TSketchSession::Undo()
{
    Step(&TFormHistory::Undo);
}

void TSketchSession::Redo()
{
    Step(&TFormHistory::Redo);
}

void TSketchSession::Step(void (TFormHistory::*move)())
{
    if (!editable_)
        return;
    // What a control still holds is the newest edit.
    Commit();
    // Recording first turns a change the history has not seen into a step, so undo takes back that
    // change and redo can bring it back. Without it, the undo would overwrite the change with no
    // step left to restore it.
    history_.Record();
    (history_.*move)();
}

void TSketchSession::HistoryApplied(const QString& control)
{
    // A finance edit pending before the undo belongs to a state that is gone, so FinishFinanceEdit
    // must not run on it.
    financeColumn_ = -1;
    FollowHistory();
    if (view_)
        view_->FormChanged(control);
    emit FormEdited();
}

void TSketchSession::SetModified(bool modified)
{
    if (modified_ == modified)
        return;
    modified_ = modified;
    NotifyState();
}

void TSketchSession::NotifyState()
{
    if (view_)
        view_->StateChanged();
}

void TSketchSession::Commit()
{
    if (view_)
        view_->CommitPendingEdits();
}

bool TSketchSession::CheckPeriod()
{
    if (form_.PeriodInOrder())
        return true;
    // Which date was edited last picks both the message and the field that gets the focus.
    const bool start = form_.StartDateEditedLast;
    dialogs_.MessageBox(owner_, start ? Strings::S203 : Strings::S204, Strings::Warnung,
                        TMsgButtons::Ok, TMsgIcon::Exclamation);
    if (view_)
        view_->FocusField(start ? QStringLiteral("EditStartDatum")
                                : QStringLiteral("EditEndDatum"));
    return false;
}

void TSketchSession::ClearForm()
{
    // A digit from 0 to 9, taken from the clock's milliseconds and handed to CollectForm with each
    // collect. The history, file name and caption are left to the callers.
    nameSeed_ = quint16(Clock().time().msec() % 10);
    finalVersion_ = false;
    modified_ = false;
    editable_ = true;
    form_.Format = TNumberFormat::FromLocale(QLocale());
    form_.Clear();
}

void TSketchSession::ResetToNew()
{
    // The recovery file is dropped first, since a new sketch has nothing unsaved.
    ForgetRecovery();
    document_.Clear();
    fileName_.clear();
    untitled_ = true;
    readOnlyFile_ = false;
    caption_ = Strings::S12;
    ClearForm();
    history_.Reset(true);
    if (view_)
        view_->FormReplaced();
    NotifyState();
}

QString TSketchSession::CaptionName(const QString& path) const
{
    const QString name = QFileInfo(path).fileName();
    // Everything before the first dot: "antrag.v2.ski" gives "antrag", and a name without a dot
    // gives an empty caption name.
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? QString() : name.left(dot);
}

QString TSketchSession::FinalCaption(const QString& name, const SketchHeader::Info& header)
{
    return Strings::S15.arg(name, DateValue::ToText(header.dispatchDate),
                            QString::fromLatin1(header.barCode));
}

bool TSketchSession::WriteProtected(const QString& path)
{
    return FileReplace::WriteProtected(path);
}

void TSketchSession::MakeWriteProtected(const QString& path)
{
    FileReplace::MakeWriteProtected(path);
}

bool TSketchSession::IsSample(const QString& path) const
{
    // The sample is the file the program finds as its sample, not any file of its name.
    const QString sample = QFileInfo(SamplePath()).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, hence the emptiness check.
    return !sample.isEmpty() && QFileInfo(path).canonicalFilePath() == sample;
}

// ---------------------------------------------------------------------------------------------
// The load path

void TSketchSession::Adopt(const TFileProcessor& content, const TShowAs& how)
{
    // The state is replaced in this order: the old recovery file goes, then the table and the form
    // are filled from the content, then the file name, flags, caption and history follow how.
    ForgetRecovery();
    document_.Table.LoadFromStream(content.Data());
    ClearForm();
    const SketchTransfer::TFillResult filled =
        SketchTransfer::FillForm(document_, form_, &AgencyTable::DisplayNames());
    fileName_ = how.fileName;
    untitled_ = fileName_.isEmpty();
    readOnlyFile_ = how.readOnly;
    finalVersion_ = how.finalVersion;
    // Only a writable file that is not a final version can be edited.
    editable_ = !readOnlyFile_ && !finalVersion_;
    // A loaded file keeps what it holds: the selection rules run on the user's own change of
    // a selection, and the pages grey what the selections leave out.
    caption_ = how.caption;
    // A sketch in DM has been converted: it differs from its file.
    modified_ = how.modified || (filled.Converted && editable_);
    // A sketch that starts modified has no saved state in its history, so no undo makes it count
    // as saved.
    history_.Reset(!modified_);
    if (view_)
        view_->FormReplaced();
    NotifyState();
}

TSketchSession::TRead TSketchSession::ReadSketch(const QString& path, TFileProcessor& into,
                                                 bool sample, SketchHeader::Info& header)
{
    bool intact = true;
    try {
        // LoadFromFile returns false for a file it read but found not intact, and throws when the
        // file cannot be read at all; only the second case is reported by ReportOpenFailure.
        intact = into.LoadFromFile(path);
    } catch (const TStorageError&) {
        ReportOpenFailure(path);
        return TRead::Unreadable;
    }
    header = SketchHeader::Classify(into);
    if (intact && header.IsValidSketch())
        return TRead::Sketch;
    // One message, and the sketch shown stays as it was (its unsaved changes too): a file
    // that is no sketch replaces nothing.
    const bool wrongVersion = header.kind == SketchHeader::Kind::WrongVersion && !sample;
    const QString& text = !intact        ? TVarTab::IntegrityMessage()
                          : wrongVersion ? Strings::S129
                                         : Strings::S104;
    dialogs_.MessageBox(owner_, text, Strings::S103, TMsgButtons::Ok, TMsgIcon::Stop);
    return TRead::Refused;
}

void TSketchSession::OpenSketchFile(const QString& path)
{
    const QFileInfo file(path);
    // A file that is gone is ignored; a link that leads nowhere is reported when read.
    if (!file.exists() && !file.isSymLink())
        return;
    // The sample is write-protected before WriteProtected is asked, so the protection it gets
    // counts for this opening.
    if (IsSample(path))
        MakeWriteProtected(path);
    const bool writeProtected = WriteProtected(path);
    // Read into a table of its own first: a file that cannot be read leaves the open sketch
    // as it is.
    TFileProcessor scratch;
    SketchHeader::Info header;
    if (ReadSketch(path, scratch, false, header) != TRead::Sketch)
        return;
    TShowAs how;
    how.fileName = file.absoluteFilePath();
    // A dispatched file opens read-only, and it is a final version only when its header kind says
    // so as well.
    how.readOnly = writeProtected || header.Dispatched();
    how.finalVersion = header.Dispatched() && header.kind == SketchHeader::Kind::FinalVersion;
    const QString name = CaptionName(path);
    if (how.finalVersion)
        how.caption = FinalCaption(name, header);
    else
        how.caption = (how.readOnly ? Strings::S10 : Strings::S11).arg(name);
    Adopt(scratch, how);
    RememberFile(fileName_);
}

void TSketchSession::OpenSampleSketch()
{
    Commit();
    if (!AskSave(TMsgIcon::Question))
        return;
    const QString path = SamplePath();
    MakeWriteProtected(path);
    TFileProcessor scratch;
    SketchHeader::Info header;
    if (ReadSketch(path, scratch, true, header) != TRead::Sketch)
        return;
    TShowAs how;
    how.fileName = QFileInfo(path).absoluteFilePath();
    how.readOnly = true;
    how.finalVersion = header.kind == SketchHeader::Kind::FinalVersion;
    how.caption = how.finalVersion ? FinalCaption(QFileInfo(path).fileName(), header)
                                   : Strings::S10.arg(CaptionName(path));
    // Unlike OpenSketchFile, this path adds the sample to no recent-file list.
    Adopt(scratch, how);
}

QString TSketchSession::SamplePath() const
{
    // The current folder first; a program started from elsewhere (the desktop's menu) finds
    // the one delivered beside it or in its installed data folder.
    QStringList folders = {QDir::currentPath(), programDir_};
#ifdef OVIX_DATA_DIR_FROM_BIN
    folders.append(QDir(programDir_).filePath(QStringLiteral(OVIX_DATA_DIR_FROM_BIN)));
#endif
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(SampleName);
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    // When no folder has the file, the path in the current folder is returned anyway, and reading
    // it reports the missing file.
    return QDir::current().filePath(SampleName);
}

void TSketchSession::ReportOpenFailure(const QString& path)
{
    const QFileInfo file(path);
    QString reason;
    // A dangling link is tested first, since exists() follows links and would call it missing.
    if (file.isSymLink() && !file.exists())
        reason = QStringLiteral("Die Verknüpfung führt zu keiner Datei.");
    else if (!file.exists())
        reason = QStringLiteral("Die Datei ist nicht vorhanden.");
    else if (file.isDir())
        reason = QStringLiteral("Unter diesem Namen besteht ein Ordner.");
    else if (!file.isFile())
        reason = QStringLiteral("Dies ist keine gewöhnliche Datei.");
    else
        reason = QStringLiteral("Die Datei kann nicht gelesen werden (fehlende Berechtigung oder "
                                "von einem anderen Programm gesperrt).");
    dialogs_.MessageBox(owner_,
                        QStringLiteral("Die Datei kann nicht geöffnet werden:\n%1\n\n%2")
                            .arg(QDir::toNativeSeparators(path), reason),
                        Strings::S103, TMsgButtons::Ok, TMsgIcon::Stop);
}

// ---------------------------------------------------------------------------------------------
// The save path

void TSketchSession::ReportSaveFailure(const QString& path, int systemError)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    QString reason;
    // The reasons are tried from the folder down to the disk; less than 64 KiB free counts as full
    // even when the error code names another cause.
    if (!folder.exists() || !folder.isDir())
        reason = QStringLiteral("Der Ordner %1 ist nicht vorhanden.")
                     .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    else if (file.isDir())
        reason = QStringLiteral("Unter diesem Namen besteht bereits ein Ordner.");
    else if (file.exists() && WriteProtected(path))
        reason = QStringLiteral("Die Datei ist schreibgeschützt.");
    else if (!(folder.permissions() &
               (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)))
        reason = QStringLiteral("In diesem Ordner dürfen keine Dateien angelegt werden.");
    else if (DiskFull(systemError) ||
             QStorageInfo(folder.absoluteFilePath()).bytesAvailable() < 64 * 1024)
        reason = QStringLiteral("Auf dem Datenträger ist nicht genügend Platz.");
    else
        reason = QStringLiteral("Die Datei konnte nicht geschrieben werden.");
    dialogs_.MessageBox(owner_,
                        QStringLiteral("Die Skizze konnte nicht gespeichert werden:\n%1\n\n%2\n\n"
                                       "Ihre Eingaben sind erhalten. Bitte speichern Sie die "
                                       "Skizze an einem anderen Ort.")
                            .arg(QDir::toNativeSeparators(path), reason),
                        Strings::S103, TMsgButtons::Ok, TMsgIcon::Stop);
}

bool TSketchSession::WriteSketch(TFileProcessor& content, const QString& path)
{
    try {
        content.WriteHeader();
        // (write protection holds for every user, the owner of all files included)
        content.SaveToFile(path);
    } catch (const TStorageError& error) {
        // The system error code lets ReportSaveFailure tell a full disk from other causes; the
        // sketch and its tables stay as they were.
        ReportSaveFailure(path, error.SystemError());
        return false;
    }
    return true;
}

bool TSketchSession::Collect(TFileProcessor& into, bool finalVersion, QByteArray* identifier,
                             bool report)
{
    // Into an empty table: the file holds what the form holds, each variable once, and
    // nothing of an earlier state (year amounts of another period, rows since deleted).
    into.Clear();
    try {
        // Only a final version carries the clock, as a date value.
        const std::optional<double> clock =
            finalVersion ? std::optional<double>(DateValue::FromDateTime(Clock())) : std::nullopt;
        // CollectForm returns the identifier it stored; among the callers here, only the final
        // version asks for it.
        const QByteArray stored =
            SketchTransfer::CollectForm(form_, into, {finalVersion, nameSeed_, clock});
        if (identifier)
            *identifier = stored;
        into.WriteHeader();
    } catch (const TStorageError& error) {
        // With report false the failure stays silent, as for the background recovery write.
        if (report)
            dialogs_.MessageBox(owner_,
                                QStringLiteral("Die Skizze kann so nicht gespeichert werden:\n%1")
                                    .arg(error.Text()),
                                Strings::S103, TMsgButtons::Ok, TMsgIcon::Stop);
        return false;
    }
    return true;
}

bool TSketchSession::AskReplace(const QString& path)
{
    return dialogs_.MessageBox(owner_,
                               QStringLiteral("Die Datei %1 ist bereits vorhanden.\nSoll sie "
                                              "ersetzt werden?")
                                   .arg(QDir::toNativeSeparators(path)),
                               Strings::Warnung, TMsgButtons::YesNo,
                               TMsgIcon::Exclamation) == TDlgResult::Yes;
}

bool TSketchSession::SaveSketch(bool ask)
{
    return SaveDraft(ask, false);
}

bool TSketchSession::SaveDraft(bool ask, bool leaveFinal)
{
    Commit();
    if (!CheckPeriod())
        return false;
    QString path = fileName_;
    // A known sketch under Speichern is written to its file without a dialog.
    if (ask || untitled_) {
        // Speichern of a new sketch always makes a sketch file: the dialog proposes that
        // extension, and the question about an existing file is asked about the name written.
        // A bare name becomes a sketch file; a name typed with another extension keeps it
        // under Speichern unter.
        const std::optional<QString> chosen = dialogs_.SaveFileName(
            owner_, Strings::S101, untitled_ ? QString() : fileName_, QStringLiteral("ski"));
        if (!chosen || chosen->isEmpty())
            return false;
        path = QFileInfo(*chosen).absoluteFilePath();
        const QFileInfo file(path);
        // (an extension .ski in any case of letters is the sketch file's own)
        if (file.suffix().isEmpty())
            path += QStringLiteral(".ski");
        else if (!ask && file.suffix().compare(QStringLiteral("ski"), Qt::CaseInsensitive) != 0)
            path = file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral(".ski");
        // The dialog asked about the name it returned, so only a name changed here is asked about
        // again.
        if (path != file.absoluteFilePath() && QFileInfo::exists(path) && !AskReplace(path))
            return false;
    }

    // The file is written from a table of its own; the document adopts it once it is on disk.
    TFileProcessor scratch;
    if (!Collect(scratch, false))
        return false;
    if (leaveFinal)
        scratch.SetDate(SketchHeader::DispatchName, 0);
    if (!WriteSketch(scratch, path))
        return false;

    // From here on the write has succeeded: the document takes the written table, and the sketch
    // becomes an editable draft under its new path.
    ForgetRecovery();
    document_.Table.LoadFromStream(scratch.Data());
    // The history goes on from the saved state; a final version saved as a draft starts one.
    if (editable_)
        history_.MarkSaved();
    else
        history_.Reset(true);
    fileName_ = path;
    untitled_ = false;
    readOnlyFile_ = false;
    finalVersion_ = false;
    editable_ = true;
    caption_ = Strings::S11.arg(CaptionName(path));
    // Set directly; NotifyState below reports it together with the rest of the state.
    modified_ = false;
    NotifyState();
    RememberFile(path);
    return true;
}

bool TSketchSession::SaveAs()
{
    Commit();
    if (!finalVersion_)
        return SaveSketch(true);
    if (dialogs_.MessageBox(owner_, Strings::S109, Strings::Warnung, TMsgButtons::YesNo,
                            TMsgIcon::Exclamation) != TDlgResult::Yes)
        return false;
    // The sketch stays a final version until the draft is safely written under its new name.
    return SaveDraft(true, true);
}

bool TSketchSession::AskSave(TMsgIcon icon)
{
    if (!modified_)
        return true;
    // No goes on without saving, and Yes goes on only after a save, which asks for a name only for
    // a new sketch. Cancel or a closed box stops the command.
    switch (dialogs_.MessageBox(owner_, Strings::S106, Strings::Warnung, TMsgButtons::YesNoCancel,
                                icon)) {
    case TDlgResult::No:
        return true;
    case TDlgResult::Yes:
        // The command goes on only when the sketch is safe on disk.
        return SaveDraft(false, false);
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

void TSketchSession::New()
{
    Commit();
    if (modified_ && editable_ && !AskSave(TMsgIcon::Exclamation))
        return;
    ResetToNew();
    if (view_)
        view_->FocusField(QStringLiteral("EditStartDatum"));
}

void TSketchSession::Open()
{
    Commit();
    if (!AskSave(TMsgIcon::Question))
        return;
    const std::optional<QString> path =
        dialogs_.OpenFileName(owner_, Strings::S100, untitled_ ? QString() : fileName_);
    // A cancelled dialog or an empty name opens nothing; the question about unsaved changes has
    // already been answered.
    if (path && !path->isEmpty())
        OpenSketchFile(*path);
}

bool TSketchSession::OpenFromDesktop(const QString& path)
{
    Commit();
    // false only when the user stopped at the question about unsaved changes; a file that cannot
    // be opened still gives true.
    if (!AskSave(TMsgIcon::Question))
        return false;
    OpenSketchFile(path);
    return true;
}

void TSketchSession::OpenStartFile(const QString& path)
{
    // A start file that does not exist is reported, unlike in OpenSketchFile, which ignores it
    // silently.
    if (QFileInfo::exists(path))
        OpenSketchFile(path);
    else
        ReportOpenFailure(path);
}

void TSketchSession::OpenRecentFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        ForgetRecentFile(path);
        dialogs_.MessageBox(owner_,
                            QStringLiteral("Die Datei %1 ist nicht mehr vorhanden.\nSie wird aus "
                                           "der Liste der zuletzt geöffneten Dateien entfernt.")
                                .arg(QDir::toNativeSeparators(path)),
                            Strings::S103, TMsgButtons::Ok, TMsgIcon::Exclamation);
        return;
    }
    OpenFromDesktop(path);
}

bool TSketchSession::MayPrint()
{
    Commit();
    if (!CheckPeriod())
        return false;
    // A modified sketch gets its recovery file written now, and printing is refused until it is
    // saved.
    WriteRecovery();
    if (modified_) {
        dialogs_.MessageBox(owner_, Strings::S209, Strings::Warnung, TMsgButtons::Ok,
                            TMsgIcon::Stop);
        return false;
    }
    return true;
}

bool TSketchSession::Close()
{
    Commit();
    if (modified_) {
        switch (dialogs_.MessageBox(owner_, Strings::S106, Strings::Warnung,
                                    TMsgButtons::YesNoCancel, TMsgIcon::Question)) {
        case TDlgResult::No:
            break;
        case TDlgResult::Yes:
            // Not saved: the window stays open, so that nothing is lost.
            if (!SaveDraft(false, false))
                return false;
            break;
        default:
            return false;
        }
    }
    // The window may close: whether the changes were saved or declined, no recovery file is left
    // behind.
    ForgetRecovery();
    return true;
}

bool TSketchSession::ConfirmPrintFits(TPrintOutput* output)
{
    const TSketchPrintInput input = TSketchPrintInput::FromForm(form_);
    // Measured as the printer that will print lays the text out: its text width, its fonts.
    const PrinterCorrection::TValues correction =
        output ? output->Correction(IniName()) : CorrectionOf(DefaultPrinter());
    // The output's own measuring canvas is used when it has one; otherwise printMeasure_ is used.
    TPrintCanvas* measure = output && output->Measure() ? output->Measure() : printMeasure_;
    const QString report = TSketchPrintJob::Check(input, measure, &correction).Report(input);
    if (report.isEmpty())
        return true;
    // Only the first paragraph of the report, up to the first blank line, is shown.
    const QString text =
        QStringLiteral("Die Endfassung würde nicht vollständig gedruckt:\n\n") +
        report.section(QStringLiteral("\n\n"), 0, 0) +
        QStringLiteral("\n\nNach der Endfassung kann die Skizze nicht mehr geändert werden.");
    // Only the second button, Trotzdem fortfahren, lets the final version go on.
    return dialogs_.Choose(
               owner_, text, Strings::Warnung,
               {QStringLiteral("Zurück und kürzen"), QStringLiteral("Trotzdem fortfahren")},
               TMsgIcon::Exclamation, 0) == 1;
}

void TSketchSession::CreateFinalVersion(
    const std::function<bool(const TMissingFields&)>& confirmMissing, TPrintOutput* output)
{
    Commit();
    if (!CheckPeriod())
        return;
    // The checks run in this order, and each of them stops before any file or identifier exists:
    // the period, the dispatch notice, the missing fields, the blocking fields, then the
    // printout's fit.
    dialogs_.MessageBox(owner_, Strings::DispatchNotice(), Strings::Achtung, TMsgButtons::Ok,
                        TMsgIcon::Information);
    const TMissingFields missing = TFieldTable::MissingFields(form_);
    // When no confirmMissing is given, any missing field stops here.
    if (!missing.Empty() && !(confirmMissing && confirmMissing(missing)))
        return;
    // A required field still empty or an amount beyond its limit: no final version, whatever
    // answered the check.
    if (missing.Blocking())
        return;
    // Text the printout would cut is named before the identifier is drawn.
    if (!ConfirmPrintFits(output))
        return;

    // The final version is written from a table of its own: until it is on disk, the sketch
    // stays the draft it was.
    TFileProcessor scratch;
    QByteArray identifier;
    if (!Collect(scratch, true, &identifier))
        return;
    const QString id = QString::fromLatin1(identifier);
    // Proposed as "<identifier>.ski" in the folder of the sketch's file, or with no folder for a
    // new sketch.
    const QString proposed =
        untitled_ ? id + QStringLiteral(".ski")
                  : QFileInfo(fileName_).absoluteDir().filePath(id + QStringLiteral(".ski"));
    const std::optional<QString> chosen =
        dialogs_.SaveFileName(owner_, Strings::S101, proposed, QStringLiteral("ski"));
    if (!chosen || chosen->isEmpty())
        return;
    const QDate today = Clock().date();
    // The dispatch date is today's, taken after the name was chosen.
    scratch.SetDate(SketchHeader::DispatchName, DateValue::FromDate(today));
    const QFileInfo chosenFile(*chosen);
    // A name other than the identifier is warned about, and the file is still written under the
    // identifier in the chosen folder: "x.ski" chosen for identifier ID becomes "ID.ski" there.
    if (chosenFile.fileName().section(u'.', 0, 0) != id)
        dialogs_.MessageBox(owner_, Strings::S1011, Strings::Warnung, TMsgButtons::Ok,
                            TMsgIcon::None);
    const QString target = chosenFile.absolutePath() + u'/' + id + QStringLiteral(".ski");
    // Another file of the identifier's name, which the user did not choose: ask first.
    if (QFileInfo::exists(target) &&
        QFileInfo(target).canonicalFilePath() != chosenFile.canonicalFilePath() &&
        !AskReplace(target))
        return;
    if (!WriteSketch(scratch, target))
        return;
    // The submitted record: nothing should change it by accident.
    MakeWriteProtected(target);

    ForgetRecovery();
    document_.Table.LoadFromStream(scratch.Data());
    fileName_ = QFileInfo(target).absoluteFilePath();
    untitled_ = false;
    // The caption gives the identifier both as the name and as the code, with today's date.
    caption_ = Strings::S15.arg(id, DateValue::ToText(DateValue::FromDate(today)), id);
    readOnlyFile_ = true;
    finalVersion_ = true;
    editable_ = false;
    modified_ = false;
    // The history starts anew at the final version, which can no longer be edited.
    history_.Reset(true);
    if (view_)
        view_->FormReplaced();
    NotifyState();
    RememberFile(fileName_);
}

// ---------------------------------------------------------------------------------------------
// Printing

namespace {

// What a final version that was not printed leaves: its file, and how to print it again.
QString FinalVersionKept(const QString& path, const QString& identifier)
{
    const QFileInfo file(path);
    return QStringLiteral("Die Endfassung ist als Datei „%1“ im Ordner %2 gespeichert.\nUm sie "
                          "erneut zu drucken, öffnen Sie diese Datei und wählen Sie „Drucken“: "
                          "gedruckt wird dieselbe Kennung %3.")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()), identifier);
}

} // namespace

TPrintOutcome TSketchSession::Print(const TPrintRequest& request)
{
    TPrintOutcome outcome;
    Commit();
    // An existing final version is printed as it is; only a draft that is asked to print as final
    // becomes one first.
    const bool makeFinal = request.finalVersion && !finalVersion_;
    // The printer first: nothing is made before it is chosen and has said it takes a job.
    std::unique_ptr<TPrintOutput> output =
        chooseOutput_ ? chooseOutput_(dialogs_, owner_) : nullptr;
    // With no chooser, or when the user cancelled, chosen stays false.
    if (!output)
        return outcome;
    outcome.chosen = true;
    if (const QString notReady = output->NotReady(); !notReady.isEmpty()) {
        outcome.failure = notReady + u'\n' +
                          (makeFinal ? QStringLiteral("Es wurde keine Endfassung erstellt; die "
                                                      "Skizze ist unverändert.")
                                     : QStringLiteral("Es wurde nichts gedruckt."));
        dialogs_.MessageBox(owner_, outcome.failure, Strings::Warnung, TMsgButtons::Ok,
                            TMsgIcon::Stop);
        return outcome;
    }
    if (makeFinal) {
        CreateFinalVersion(request.confirmMissing, output.get());
        // CreateFinalVersion stops quietly at any of its questions; the sketch is then still no
        // final version, and nothing is printed.
        if (!finalVersion_)
            return outcome;
    }
    PrintOn(*output, request, outcome);
    return outcome;
}

void TSketchSession::PrintOn(TPrintOutput& output, const TPrintRequest& request,
                             TPrintOutcome& outcome)
{
    QByteArray barCode;
    double dispatched = 0;
    // The bar code and the dispatch date come from the document as saved, not from the form.
    document_.GetValue(SketchHeader::BarCodeName, &barCode);
    document_.GetDate(SketchHeader::DispatchName, &dispatched);
    TSketchPrintInput& input = outcome.input;
    input = TSketchPrintInput::FromForm(form_, barCode, dispatched);
    input.printForms = request.printForms;
    input.page1 = request.page1;
    input.page2 = request.page2;
    input.page3 = request.page3;

    TPrintProcessor processor(output.Canvas());
    processor.SetIniFile(IniName(), PrinterCorrection::Section);
    const PrinterCorrection::TValues correction = output.Correction(IniName());
    processor.SetCorrection(correction.x, correction.y, correction.w);
    // kept records whether keepGoing let the job go on; without a keepGoing the job is never
    // stopped.
    bool kept = true;
    if (request.busy)
        request.busy(true);
    outcome.result = TSketchPrintJob::Run(
        processor, input,
        [&] {
            kept = !request.keepGoing || request.keepGoing();
            return kept;
        },
        request.progress);
    if (request.busy)
        request.busy(false);

    // final: a final version printed as one, whose file is named when the printout fails or is
    // cancelled.
    const bool final = finalVersion_ && request.finalVersion;
    // One question decides the failure. A job that never started asks BeginFailure, a job not
    // printed though not cancelled asks EndFailure, and a printed job asks the print system
    // through JobRefused. A cancelled job that printed nothing has no failure.
    if (!outcome.result.started)
        outcome.failure = output.BeginFailure();
    else if (kept && !outcome.result.printed)
        outcome.failure = output.EndFailure();
    else if (outcome.result.printed)
        outcome.failure = output.JobRefused();
    outcome.printed = outcome.result.printed && outcome.failure.isEmpty();
    const QString identifier = QString::fromLatin1(barCode);
    if (!outcome.failure.isEmpty()) {
        if (final)
            outcome.failure += QStringLiteral("\n\n") + FinalVersionKept(fileName_, identifier);
        dialogs_.MessageBox(owner_, outcome.failure, Strings::Warnung, TMsgButtons::Ok,
                            TMsgIcon::Stop);
        return;
    }
    if (!kept) {
        // Cancelled while the pages were prepared: the final version stays, without paper.
        if (final)
            dialogs_.MessageBox(owner_,
                                QStringLiteral("Der Druck wurde abgebrochen.\n\n") +
                                    FinalVersionKept(fileName_, identifier),
                                Strings::Hinweis, TMsgButtons::Ok, TMsgIcon::Information);
        return;
    }
    // A job that was taken reports what the printout left out, if anything.
    outcome.notice = outcome.result.Report(input);
    if (!outcome.notice.isEmpty())
        dialogs_.MessageBox(owner_, outcome.notice, Strings::Hinweis, TMsgButtons::Ok,
                            TMsgIcon::Information);
}

// ---------------------------------------------------------------------------------------------
// Recent files

QStringList TSketchSession::RecentFiles() const
{
    const TZelIniFile ini(IniName());
    QStringList files;
    for (int i = 1; i <= MaxRecentFiles; ++i) {
        const QString path = ini.ReadString(TZelIniFile::Section, RecentKey(i), QString());
        // Empty keys and repeated paths are skipped, so gaps in the ini file do not show.
        if (!path.isEmpty() && !files.contains(path))
            files.append(path);
    }
    return files;
}

void TSketchSession::StoreRecentFiles(const QStringList& files)
{
    TZelIniFile ini(IniName());
    // Every one of the MaxRecentFiles keys is written, with empty strings past the list's end, so
    // entries of a longer earlier list are cleared and files past the limit are dropped.
    for (int i = 1; i <= MaxRecentFiles; ++i)
        ini.WriteString(TZelIniFile::Section, RecentKey(i), files.value(i - 1));
}

void TSketchSession::RememberFile(const QString& path)
{
    QStringList files = RecentFiles();
    // A path already listed moves to the front instead of appearing twice.
    files.removeAll(path);
    files.prepend(path);
    StoreRecentFiles(files);
}

void TSketchSession::ForgetRecentFile(const QString& path)
{
    QStringList files = RecentFiles();
    files.removeAll(path);
    StoreRecentFiles(files);
}

// ---------------------------------------------------------------------------------------------
// Crash recovery

void TSketchSession::WriteRecovery()
{
    // The timer is stopped first, since MayPrint also calls this directly and a pending timeout
    // would write again.
    recoveryTimer_->stop();
    if (!modified_)
        return;
    TFileProcessor scratch;
    // (a text that cannot be stored: the save will say so)
    if (Collect(scratch, false, nullptr, false))
        recovery_->Write(scratch, untitled_ ? QString() : fileName_);
}

void TSketchSession::ForgetRecovery()
{
    recoveryTimer_->stop();
    recovery_->Remove();
}

void TSketchSession::OfferRecovery()
{
    // Oldest first. One restored file ends the offer and leaves later orphans for the next call.
    for (const TRecovery::TFound& found : recovery_->Orphans()) {
        if (!found.Readable) {
            AskDiscardDamaged(found.Path);
            continue;
        }
        const QString name = found.FileName.isEmpty()
                                 ? QStringLiteral("(neue, noch nicht gespeicherte Skizze)")
                                 : QDir::toNativeSeparators(found.FileName);
        const QString text =
            QStringLiteral("ovix-Skizze wurde beendet, ohne dass die Änderungen an einer Skizze "
                           "gespeichert wurden.\n\nSkizze: %1\nZuletzt gesichert: %2\n\n"
                           "Möchten Sie diese Skizze wiederherstellen?")
                .arg(name, QLocale().toString(found.Saved, QStringLiteral("dd.MM.yyyy HH:mm")));
        const int answer = dialogs_.Choose(
            owner_, text, QStringLiteral("Wiederherstellung"),
            {QStringLiteral("Wiederherstellen"), QStringLiteral("Verwerfen")}, TMsgIcon::Question);
        if (answer == 0) {
            Commit();
            // Stopping at the question about unsaved changes ends the offer, and the orphan stays
            // for a later start.
            if (!AskSave(TMsgIcon::Question))
                return;
            RestoreRecovery(found);
            return;
        }
        // Any other answer, such as a closed box, keeps the orphan.
        if (answer == 1)
            TRecovery::Discard(found.Path);
    }
}

void TSketchSession::AskDiscardDamaged(const QString& path)
{
    const int answer = dialogs_.Choose(
        owner_,
        QStringLiteral("Eine Sicherung ungespeicherter Änderungen kann nicht gelesen werden (die "
                       "Sicherungsdatei ist beschädigt):\n%1\n\nSoll die Sicherungsdatei "
                       "verworfen werden?")
            .arg(QDir::toNativeSeparators(path)),
        QStringLiteral("Wiederherstellung"),
        {QStringLiteral("Verwerfen"), QStringLiteral("Behalten")}, TMsgIcon::Exclamation, 1);
    if (answer == 0)
        TRecovery::Discard(path);
}

void TSketchSession::RestoreRecovery(const TRecovery::TFound& found)
{
    TFileProcessor stored;
    bool readable = false;
    try {
        // Read again and classified, since Orphans only checked that the file loads, not that it
        // is a valid sketch.
        readable =
            stored.LoadFromFile(found.Path) && SketchHeader::Classify(stored).IsValidSketch();
    } catch (const TStorageError&) {
        readable = false;
    }
    if (!readable) {
        AskDiscardDamaged(found.Path);
        return;
    }
    // The document without the recovery's own variable.
    TFileProcessor content;
    for (const auto& [name, value] : stored.Table.LiveVariables()) {
        if (name != TRecovery::FileNameVariable)
            content.Table.SetVar(name, value);
    }
    TShowAs how;
    how.fileName = found.FileName;
    how.caption =
        found.FileName.isEmpty() ? Strings::S12 : Strings::S11.arg(CaptionName(found.FileName));
    // Unsaved, so that the user decides where it goes; the recovery file stays its guard
    // until the work is saved or discarded.
    how.modified = true;
    // Adopt runs ForgetRecovery, which removes this window's recovery file; the orphan is taken
    // over only afterwards, so it is not removed along with it.
    Adopt(content, how);
    recovery_->Adopt(found.Path);
}
