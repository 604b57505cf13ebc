/*
 * Adds spell checking to one window: Install makes the checker a child QObject of that window, and
 * Of finds it again from any widget in it, so Install must come before Attach. Fields handed to
 * Attach get marks under misspelled words (a highlighter for multi-line fields, a marker for
 * one-line fields), and their context menus gain suggestions, Ignore and Add entries. The
 * dictionary and word lists load on a background thread after the window's first paint; Loaded
 * adopts the result in the main thread and Refresh repaints every field. The on/off setting is
 * stored in the ini file and mirrored by a checkable menu action.
 */
#include "SpellCheck.h"

#include "Cp1252Filter.h"
#include "Dialogs.h"
#include "FirstPaint.h"
#include "MemoEdit.h"
#include "SpellHighlighter.h"
#include "SpellLineMarker.h"
#include "ZelIni.h"
#include "ZelLineEdit.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QThread>
#include <QTimer>

TSpellCheck* TSpellCheck::Install(QWidget* window, QMenu* menu, TDialogs& dialogs,
                                  const QString& iniName)
{
    // The window owns the object as its QObject parent, so the returned pointer needs no delete.
    return new TSpellCheck(window, menu, dialogs, iniName);
}

TSpellCheck::TSpellCheck(QWidget* window, QMenu* menu, TDialogs& dialogs, const QString& iniName)
    : QObject(window), window_(window), dialogs_(dialogs), iniName_(iniName)
{
    setObjectName(QStringLiteral("SpellCheck"));
    dictionary_ = TSpellChecker::FindDictionary(DictionaryFolders());
    // With no stored setting, checking starts switched on.
    enabled_ = TZelIniFile(iniName_).ReadBool(TZelIniFile::Section, EnabledKey, true);

    menu->addSeparator();
    // (the "R" belongs to "&Rückgängig")
    switch_ = menu->addAction(QStringLiteral("Rechtschreib&prüfung"));
    switch_->setObjectName(QStringLiteral("Rechtschreibung1"));
    switch_->setCheckable(true);
    switch_->setChecked(Enabled());
    switch_->setEnabled(Available());
    if (!Available())
        switch_->setStatusTip(QStringLiteral("Kein deutsches Wörterbuch installiert "
                                             "(Paket hunspell-de-de-frami)"));
    // SetEnabled calls setChecked itself, so a toggle re-enters it once with the same value.
    connect(switch_, &QAction::toggled, this, &TSpellCheck::SetEnabled);

    // The dictionary loads once the window stands on the screen: not before its first paint,
    // which it would only delay.
    firstPaint_ = TFirstPaint::Of(window);
    // IdleLoadMs after the first paint, Load runs; this also covers windows already painted when
    // the checker is built.
    const auto idle = [this] { QTimer::singleShot(IdleLoadMs, this, &TSpellCheck::Load); };
    if (firstPaint_->Done())
        idle();
    else
        connect(firstPaint_, &TFirstPaint::Painted, this, idle);
}

TSpellCheck::~TSpellCheck()
{
    // A dictionary still loading is waited for (a few hundredths of a second at most).
    if (loader_) {
        // The thread's function writes loading_ of this object, so it must have finished before
        // the object goes, and a running QThread must not be deleted.
        loader_->wait();
        delete loader_;
    }
}

TSpellCheck* TSpellCheck::Of(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    // Only a direct child of the top-level window counts, i.e. the object made by Install; a null
    // widget gives nullptr.
    return window ? window->findChild<TSpellCheck*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QStringList TSpellCheck::DictionaryFolders()
{
    // When set, the variable replaces the standard folders entirely; "a::b" on Unix yields a and
    // b, as empty entries are skipped.
    if (qEnvironmentVariableIsSet("OVIX_DICTIONARY_PATH"))
        return qEnvironmentVariable("OVIX_DICTIONARY_PATH")
            .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    QStringList folders;
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(QDir(data).filePath(QStringLiteral("hunspell")));
    return folders;
}

QString TSpellCheck::ProgramWordListPath()
{
    // Beside the program (the build tree, Windows), else in its installed data folder.
    const QString programDir = QCoreApplication::applicationDirPath();
    QStringList folders = {programDir};
#ifdef OVIX_DATA_DIR_FROM_BIN
    folders.append(QDir(programDir).filePath(QStringLiteral(OVIX_DATA_DIR_FROM_BIN)));
#endif
    // The program folder is tried before the data folder and the first existing file wins; an
    // empty result makes Load skip the program list.
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(ProgramWordListName);
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    return QString();
}

QString TSpellCheck::WordListPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(WordListName);
}

void TSpellCheck::Attach(QWidget* field)
{
    // A field in a window without a checker is left unchecked, without any message.
    if (TSpellCheck* check = Of(field))
        check->AttachField(field);
}

void TSpellCheck::AttachField(QWidget* field)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        highlighters_.append(new TSpellHighlighter(
            memo->document(),
            [this](const QString& text, int from, int to) { return Misspelled(text, from, to); },
            this));
        // A plain QPlainTextEdit gets marks only; suggestions and the load on entry need the own
        // subclass's signals.
        if (auto* own = qobject_cast<TMemoEdit*>(memo)) {
            connect(own, &TMemoEdit::ContextMenuShowing, this,
                    [this, own](QMenu* menu, int position) { MenuShowing(own, menu, position); });
            connect(own, &TMemoEdit::OnEnter, this, &TSpellCheck::Entered);
        }
    } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
        new TSpellLineMarker(
            line, [this](const QString& text) { return Misspelled(text); }, this);
        // The marker is not kept; lines_ holds the field only so Refresh can repaint it.
        lines_.append(line);
        if (auto* own = qobject_cast<TZelLineEdit*>(line)) {
            connect(own, &TZelLineEdit::ContextMenuShowing, this,
                    [this, own](QMenu* menu, int position) { MenuShowing(own, menu, position); });
            connect(own, &TZelLineEdit::OnEnter, this, &TSpellCheck::Entered);
        }
    }
}

QList<TSpellHighlighter*> TSpellCheck::Highlighters() const
{
    QList<TSpellHighlighter*> list;
    // Held through QPointer, so highlighters already destroyed are skipped here and in Refresh.
    for (const QPointer<TSpellHighlighter>& highlighter : highlighters_) {
        if (highlighter)
            list.append(highlighter);
    }
    return list;
}

void TSpellCheck::SetEnabled(bool on)
{
    if (!Available()) {
        // Nothing to switch; the setting stays for a dictionary installed later.
        const QSignalBlocker quiet(switch_);
        switch_->setChecked(false);
        return;
    }
    // Trace: SetEnabled(false) while checked unchecks, the toggled signal runs SetEnabled(false)
    // inside, which stores the setting and refreshes; back here enabled_ already equals on and
    // this call returns.
    if (switch_->isChecked() != on)
        switch_->setChecked(on); // comes back here
    if (enabled_ == on)
        return;
    enabled_ = on;
    TZelIniFile(iniName_).WriteBool(TZelIniFile::Section, EnabledKey, on);
    // Switching off keeps the loaded checker; Misspelled then returns nothing because enabled_ is
    // false.
    if (on)
        Load();
    Refresh();
}

void TSpellCheck::Load()
{
    // At most one load runs, and none while checking is off.
    if (checker_ || loader_ || !Enabled())
        return;
    // Paths are captured by value so the thread touches no member but loading_, which is read only
    // after wait in Loaded.
    loader_ = QThread::create([this, base = dictionary_, program = ProgramWordListPath(),
                               words = WordListPath()] {
        auto checker = std::make_unique<TSpellChecker>(base);
        if (!program.isEmpty())
            checker->LoadWordList(program);
        checker->LoadWordList(words);
        loading_ = std::move(checker);
    });
    loader_->setObjectName(QStringLiteral("SpellCheckLoader"));
    // finished is queued to this object's thread, so Loaded runs in the main thread.
    connect(loader_, &QThread::finished, this, &TSpellCheck::Loaded);
    loader_->start(QThread::LowPriority);
}

void TSpellCheck::Loaded()
{
    // Loaded can run twice for one load, from WaitUntilReady and then from the queued finished
    // signal; the second call ends here.
    if (!loader_)
        return; // taken by WaitUntilReady already
    // Blocks until the thread's function returns; in WaitUntilReady this is where the caller
    // waits.
    loader_->wait();
    delete loader_;
    loader_ = nullptr;
    if (loading_ && loading_->Loaded()) {
        checker_ = std::move(loading_);
    } else {
        // A dictionary that cannot be read counts as none.
        loading_.reset();
        dictionary_.clear();
        // Either way the switch ends unchecked, then it is greyed out so it cannot be turned on
        // again.
        SetEnabled(false);
        switch_->setEnabled(false);
    }
    Refresh();
}

bool TSpellCheck::WaitUntilReady()
{
    Load();
    // If Load started a thread, Loaded waits for it and adopts the checker at once.
    Loaded();
    return Ready();
}

void TSpellCheck::Refresh()
{
    for (const QPointer<TSpellHighlighter>& highlighter : highlighters_) {
        if (highlighter)
            highlighter->CheckAgain();
    }
    for (const QPointer<QLineEdit>& line : lines_) {
        if (line)
            line->update();
    }
}

QList<TSpellSpan> TSpellCheck::Misspelled(const QString& text)
{
    return Misspelled(text, 0, int(text.size()));
}

QList<TSpellSpan> TSpellCheck::Misspelled(const QString& text, int from, int to)
{
    // Until loading finishes no marks appear; Refresh after Loaded brings them.
    if (!enabled_ || !checker_)
        return {};
    return checker_->Misspelled(text, from, to);
}

QStringList TSpellCheck::Suggestions(const QString& word) const
{
    QStringList offered;
    if (!checker_)
        return offered;
    for (const QString& suggestion : checker_->Suggestions(word)) {
        // Only what a sketch file can store.
        if (offered.size() < MaxSuggestions && TCp1252Filter::IsStorable(suggestion) &&
            !offered.contains(suggestion))
            offered.append(suggestion);
    }
    return offered;
}

void TSpellCheck::Ignore(const QString& word)
{
    if (!checker_)
        return;
    checker_->Ignore(word);
    Refresh();
}

bool TSpellCheck::AddToDictionary(const QString& word)
{
    if (!checker_)
        return false;
    const bool written = checker_->AddToWordList(WordListPath(), word);
    // Fields are refreshed even when writing failed; only then does the message follow.
    Refresh();
    if (!written) {
        dialogs_.MessageBox(window_,
                            QStringLiteral("Das Wort „%1“ konnte nicht in das persönliche "
                                           "Wörterbuch %2 geschrieben werden.")
                                .arg(word, QDir::toNativeSeparators(WordListPath())),
                            Caption, TMsgButtons::Ok, TMsgIcon::Exclamation);
    }
    return written;
}

void TSpellCheck::Entered()
{
    if (Available()) {
        // (before the window's first paint the dictionary waits for it)
        if (firstPaint_->Done())
            Load();
        return;
    }
    // Without a dictionary: said once, after the focus change under way.
    TZelIniFile ini(iniName_);
    // The notice appears at most once across runs, and not at all while checking is switched off.
    if (!enabled_ || ini.ReadBool(TZelIniFile::Section, NoticeGivenKey, false))
        return;
    ini.WriteBool(TZelIniFile::Section, NoticeGivenKey, true);
    // Deferred to the event loop so the message box does not interrupt the focus change in
    // progress.
    QTimer::singleShot(0, this, [this] {
        dialogs_.MessageBox(window_, NoDictionary, Caption, TMsgButtons::Ok, TMsgIcon::Information);
    });
}

void TSpellCheck::MenuShowing(QWidget* field, QMenu* menu, int position)
{
    if (!Enabled() || !checker_)
        return;
    QString text;
    int offset = 0;
    bool readOnly = true;
    int room = 0; // characters the field may still take; negative: no limit
    if (auto* memo = qobject_cast<TMemoEdit*>(field)) {
        const QTextBlock block = memo->document()->findBlock(position);
        text = block.text();
        offset = block.position();
        readOnly = memo->isReadOnly();
        // MaxLength 0 means no limit; otherwise the stored length of the whole text is counted,
        // not just this block.
        room = memo->MaxLength() == 0
                   ? -1
                   : memo->MaxLength() - TMemoEdit::StoredLength(memo->toPlainText());
    } else if (auto* line = qobject_cast<TZelLineEdit*>(field)) {
        text = line->text();
        readOnly = line->isReadOnly();
        room = line->MaxLength() == 0 ? -1 : line->MaxLength() - int(line->text().size());
    } else {
        return;
    }
    // position counts from the start of the document; at is relative to the clicked block, and for
    // a line field offset stays 0.
    const int at = position - offset;
    TSpellSpan wrong;
    for (const TSpellSpan& span : checker_->Misspelled(text)) {
        // Both ends count, so a click just after the last letter still hits the word.
        if (span.Start <= at && at <= span.End()) {
            wrong = span;
            break;
        }
    }
    // No misspelled word under the click: the menu stays as it was.
    if (wrong.Length == 0)
        return;
    const QString word = text.mid(wrong.Start, wrong.Length);
    // With an empty menu first is null, and insertAction then appends.
    QAction* first = menu->actions().value(0);
    const auto add = [menu, first](const QString& label, const char* name) {
        auto* action = new QAction(label, menu);
        action->setObjectName(QString::fromLatin1(name));
        menu->insertAction(first, action);
        return action;
    };
    // A read-only field takes no correction; ignoring and adding change only the check.
    if (!readOnly) {
        QStringList offered;
        for (const QString& suggestion : Suggestions(word)) {
            // A suggestion grows the text by its size minus the word's: word of 9, suggestion of
            // 10 and room 0 is left out; shorter suggestions always fit.
            if (room < 0 || suggestion.size() - word.size() <= room)
                offered.append(suggestion);
        }
        if (offered.isEmpty())
            add(NoSuggestions, "SpellNoSuggestion")->setEnabled(false);
        // The menu can outlive the field; QPointer makes a late click do nothing.
        QPointer<QWidget> target(field);
        const int start = offset + wrong.Start;
        for (const QString& suggestion : offered) {
            QString label = suggestion;
            // A single & would be taken as a keyboard shortcut marker.
            label.replace(u'&', QStringLiteral("&&"));
            connect(add(label, "SpellSuggestion"), &QAction::triggered, this,
                    [this, target, start, length = wrong.Length, suggestion] {
                        if (target)
                            Replace(target, start, length, suggestion);
                    });
        }
    }
    connect(add(IgnoreText, "SpellIgnore"), &QAction::triggered, this,
            [this, word] { Ignore(word); });
    connect(add(AddText, "SpellAdd"), &QAction::triggered, this,
            [this, word] { AddToDictionary(word); });
    // Separates the spelling entries from the field's own entries that follow.
    menu->insertSeparator(first);
}

void TSpellCheck::Replace(QWidget* field, int start, int length, const QString& word)
{
    // Through the field's own editing: its undo takes the step, and the form model hears of
    // the change as of any edit.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) {
        if (memo->isReadOnly())
            return;
        // Correcting and Corrected bracket the edit; neither is emitted for a read-only field or
        // an unknown widget type.
        emit Correcting(field);
        QTextCursor cursor(memo->document());
        cursor.setPosition(start);
        // Selects exactly the misspelled word; start is an absolute document position taken when
        // the menu was built.
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        cursor.insertText(word);
        memo->setTextCursor(cursor);
    } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
        if (line->isReadOnly())
            return;
        emit Correcting(field);
        // Selecting, then inserting, replaces the word as one undoable edit.
        line->setSelection(start, length);
        line->insert(word);
    } else {
        return;
    }
    emit Corrected(field);
}
