/*
 * Implements the helpers the window tests share. QuietSettings resets the stored settings to a
 * quiet start and removes old recovery files. TFixture owns one TSkizze, built with the scripted
 * dialogs, and a temporary folder. The free functions drive the focused widget with real key
 * events. Most input helpers end in Settle, so the slots and queued work a key caused have run
 * before a test checks anything. The destructor runs before the member Dir is destroyed, so the
 * window is gone and the files are writable when the folder is removed.
 */
#include "WindowFixture.h"

#include "FileProc.h"
#include "Recovery.h"
#include "TestFiles.h"
#include "ZelIni.h"
#include "ZelStringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

namespace WindowTest {

void SetUpLocale()
{
    // Texts typed by the tests, such as "01.01.2027" or "31.12.2028", are read in the German
    // day.month.year form that this locale sets.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

QString IniName()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ovix_skz.ini");
}

void QuietSettings()
{
    // Start from nothing, so that no test sees another's settings (on Windows, where they are
    // in the registry, not even another test program's).
    TZelIniFile ini(IniName());
    // Clear comes before the three writes, so that only these keys remain.
    ini.Clear();
    ini.WriteBool(TZelIniFile::Section, TZelIniFile::ShowEroffnungDialogKey, false);
    ini.WriteBool(TZelIniFile::Section, TZelIniFile::ShowStartDialogKey, false);
    // Today's date as the version date counts the version reminder as already shown for today.
    ini.WriteDate(TZelIniFile::Section, TZelIniFile::VersionDateKey, QDate::currentDate());
    // No recovery files of earlier tests.
    QDir(TRecovery::DefaultFolder()).removeRecursively();
}

void MakeRemovable(const QString& folder)
{
    // Only the folder itself is compared with the current path, not a folder inside it.
    if (QFileInfo(QDir::currentPath()) == QFileInfo(folder))
        QDir::setCurrent(QDir::tempPath());
    // Hidden and System widen the walk to files with those attributes, and Subdirectories reaches
    // nested files.
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // Adds owner write to the bits a file already has, without taking any away.
        QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
    }
}

TFixture::TFixture()
{
    SetUpLocale();
}

TFixture::~TFixture()
{
    // window_ is null when Open was never called, and then only the folder is handled.
    if (window_) {
        // Leave without questions, and without a recovery file for the next test.
        window_->Recovery().Remove();
        window_->hide();
        window_.reset();
    }
    MakeRemovable(Dir.path());
}

TSkizze& TFixture::Open(const QStringList& args)
{
    // Assigning to window_ destroys a window left from an earlier Open.
    window_ = std::make_unique<TSkizze>(Dialogs, args);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    // A window that fails to become active only warns, so key events may then reach another
    // widget.
    if (!QTest::qWaitForWindowActive(window_.get()))
        qWarning("window not active");
    Settle();
    return *window_;
}

bool TFixture::Close()
{
    // QWidget::close returns false when the close event was ignored, and the window then stays
    // open.
    const bool closed = window_->close();
    Settle();
    return closed;
}

QString TFixture::CopySample(const QString& name)
{
    const QString target = Dir.filePath(name);
    QString error;
    // qFatal ends the whole test program, not only this test.
    if (!TestFiles::CopyWritable(QStringLiteral(OVIX_SAMPLE_SKETCH), target, &error))
        qFatal("cannot copy the sample sketch %s to %s: %s", OVIX_SAMPLE_SKETCH, qPrintable(target),
               qPrintable(error));
    return target;
}

void Focus(QWidget* control)
{
    // With TabFocusReason, widgets that react to focus by Tab, for example by selecting their
    // text, behave as they do for a user.
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void SelectItem(QComboBox* list, const QString& text)
{
    Focus(list);
    list->setCurrentIndex(list->findText(text));
    Settle();
}

void Type(QWidget* widget, const QString& text)
{
    // A null widget falls back to the focused widget.
    QWidget* target = widget ? widget : QApplication::focusWidget();
    for (const QChar c : text) {
        // The focus is read again for each character, because a key can move it. A non-ASCII
        // character is sent as text with Key_unknown, because it has no key code.
        if (c.unicode() < 128)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target,
                            c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
}

QWidget* Focused()
{
    return QApplication::focusWidget();
}

void Key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(Focused(), Qt::Key(key), modifiers);
    Settle();
}

void Write(const QString& text)
{
    Type(Focused(), text);
    Settle();
}

void Retype(QWidget* control, const QString& text)
{
    Focus(control);
    // Ctrl+A selects all of the text, so that Delete clears it before the new text is typed.
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(control, Qt::Key_Delete);
    Type(control, text);
}

void TypeCell(TZelStringGrid* grid, int col, int row, const QString& text, bool commit)
{
    Focus(grid);
    grid->SetCurrentCell(col, row);
    // F2 opens the cell editor, which then holds the focus that the next line reads.
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    Type(editor, text);
    if (commit)
        QTest::keyClick(editor, Qt::Key_Return);
    Settle();
}

void Tab(QWidget* from)
{
    QTest::keyClick(from, Qt::Key_Tab);
    Settle();
}

QByteArray StoredValue(const QString& path, const QByteArray& name)
{
    TFileProcessor file;
    file.LoadFromFile(path);
    QByteArray text;
    file.GetValue(name, &text);
    return text;
}

void Settle()
{
    // Each pass also handles the events that the pass before it posted, so chains up to three
    // steps deep are done.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QString TitleOf(const QWidget& window)
{
    QString title = window.windowTitle();
    // "[*]" is the placeholder where Qt shows the modified mark of a window.
    title.remove(QStringLiteral("[*]"));
    return title;
}

} // namespace WindowTest
