// Bad input in the window: files opened through Öffnen that are damaged, of the wrong kind or
// no files at all, records no program of ours writes, text that Windows-1252 cannot hold
// pasted into each kind of field, and the sample sketch missing. Each gets its message (or,
// where the program ignores it, none), nothing crashes, and no file changes.
#include "TestFiles.h"
#include "WindowFixture.h"

#include "DateEdit.h"
#include "DefaultBeep.h"
#include "FileProc.h"
#include "MemoEdit.h"
#include "Strings.h"
#include "ZelCmp.h"
#include "ZelStringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace WindowTest;

namespace {

using TestFiles::ImageOfStream;
using TestFiles::Read;
using TestFiles::Record;
using TestFiles::Snapshot;

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The sample's variables as a record stream, with one variable's text replaced.
QByteArray SampleStream(const QByteArray& changed = {}, const QByteArray& text = {})
{
    TFileProcessor sample;
    sample.LoadFromFile(QStringLiteral(OVIX_SAMPLE_SKETCH));
    QByteArray stream;
    for (const auto& [name, value] : sample.Table.LiveVariables())
        stream += Record(name, name == changed ? text : value);
    return stream;
}

QString CannotOpen(const QString& reason)
{
    return QStringLiteral("Die Datei kann nicht geöffnet werden:\n{path}\n\n") + reason;
}

// Counts the beeps while it lives.
class TBeeps
{
public:
    TBeeps()
    {
        SetBeepHook([this] { ++count_; });
    }
    ~TBeeps() { SetBeepHook({}); }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

} // namespace

class BadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    void OpenGetsItsMessageAndChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("messages");
        // The window title afterwards: "kept" (the sketch open before stays) or "opened". A
        // refused file says one thing and replaces nothing.
        QTest::addColumn<QString>("outcome");
        const QStringList refused = {TVarTab::IntegrityMessage()};
        QTest::newRow("empty file") << "empty" << refused << "kept";
        QTest::newRow("truncated file") << "truncated" << refused << "kept";
        QTest::newRow("length not a multiple of 32") << "odd length" << refused << "kept";
        QTest::newRow("100 MB file") << "100 MB" << refused << "kept";
        QTest::newRow("damaged checksum") << "damaged" << refused << "kept";
        QTest::newRow("folder") << "folder"
                                << QStringList{CannotOpen(
                                       QStringLiteral("Unter diesem Namen besteht ein Ordner."))}
                                << "kept";
        // FIFOs and symbolic links are Linux's: Windows has neither in its folders (a link made
        // there by QFile::link is a shortcut file).
#ifndef Q_OS_WIN
        QTest::newRow("FIFO") << "FIFO"
                              << QStringList{CannotOpen(
                                     QStringLiteral("Dies ist keine gewöhnliche Datei."))}
                              << "kept";
        QTest::newRow("symbolic link loop")
            << "loop"
            << QStringList{CannotOpen(QStringLiteral("Die Verknüpfung führt zu keiner Datei."))}
            << "kept";
#endif
        // The dialog only returns existing files; one that is gone by then is ignored.
        QTest::newRow("file vanished between dialog and open")
            << "vanished" << QStringList() << "kept";
        QTest::newRow("wrong VersionNr") << "version" << QStringList{Strings::S129} << "kept";
        QTest::newRow("FormularTyp skizze") << "skizze" << QStringList{Strings::S104} << "kept";
        // Records the search never finds: the sketch opens without them.
        QTest::newRow("value over 4094 bytes") << "long value" << QStringList() << "opened";
        QTest::newRow("name over 32 characters") << "long name" << QStringList() << "opened";
    }

    void OpenGetsItsMessageAndChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, messages);
        QFETCH(QString, outcome);
        TFixture f;
        const QString before = f.CopySample();
        const QByteArray sample = Read(before);
        const QString path = f.Path(QStringLiteral("x.ski"));
        if (kind == u"empty") {
            Write(path, {});
        } else if (kind == u"truncated") {
            Write(path, sample.left(sample.size() - 64));
        } else if (kind == u"odd length") {
            Write(path, sample + "abc");
        } else if (kind == u"100 MB") {
            QFile big(path);
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(100 * 1024 * 1024)); // sparse: no block is written
        } else if (kind == u"damaged") {
            QByteArray bytes = sample;
            bytes[40] = char(bytes[40] ^ 0x20);
            Write(path, bytes);
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path));
#ifndef Q_OS_WIN
        } else if (kind == u"FIFO") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        } else if (kind == u"loop") {
            QVERIFY(QFile::link(path, path));
        } else if (kind == u"version") {
            Write(path, ImageOfStream(SampleStream("VersionNr", "1.1")));
        } else if (kind == u"skizze") {
            Write(path, ImageOfStream(SampleStream("FormularTyp", "skizze")));
        } else if (kind == u"long value") {
            Write(path, ImageOfStream(SampleStream("Z_0900", QByteArray(5000, 'x'))));
        } else if (kind == u"long name") {
            Write(path, ImageOfStream(SampleStream() + Record(QByteArray(40, 'N'), "text")));
        }
        TSkizze& w = f.Open({before});
        QCOMPARE(w.windowTitle(), QStringLiteral("ovix-Skizze - Beispiel"));
        const QStringList files = Snapshot(f.Dir.path());

        f.Dialogs.OpenAnswers = {path};
        for (qsizetype i = 0; i < messages.size(); ++i)
            f.Dialogs.MessageAnswers.append(TDlgResult::Ok);
        QElapsedTimer clock;
        clock.start();
        w.ffnen1Click();
        const qint64 ms = clock.elapsed();

        for (QString& text : messages)
            text.replace(QStringLiteral("{path}"), QDir::toNativeSeparators(path));
        QCOMPARE(f.Dialogs.MessageTexts(), messages);
        for (const TFakeDialogs::TMessage& m : f.Dialogs.Messages) {
            QCOMPARE(m.Caption, Strings::S103);
            QCOMPARE(m.Icon, TMsgIcon::Stop);
        }
        const QString title = outcome == u"kept" ? QStringLiteral("ovix-Skizze - Beispiel")
                                                 : QStringLiteral("ovix-Skizze - x");
        QCOMPARE(w.windowTitle(), title);
        QVERIFY(!w.Modified());
        if (kind == u"long value")
            QVERIFY(w.Form().Description.isEmpty());
        QCOMPARE(Snapshot(f.Dir.path()), files);
        QVERIFY(f.Dialogs.AllUsed());
        if (kind == u"100 MB") {
            qInfo("100 MB file refused in %lld ms", ms);
            // Only its trailer is read: far below this bound on any machine.
            QVERIFY(ms < 5000);
        }
    }

    // A file may hold a value with the bytes 0x01..0x03, which no save of ours writes: the
    // sketch opens, and saving it back is refused with a message until the text is retyped.
    void ControlBytesInAValueAreNotSavedBack()
    {
        TFixture f;
        const QString path = f.Path(QStringLiteral("steuer.ski"));
        Write(path, ImageOfStream(SampleStream("Z_0120", "Weg\x02 1")));
        TSkizze& w = f.Open({path});
        QCOMPARE(w.windowTitle(), QStringLiteral("ovix-Skizze - steuer"));
        QVERIFY(f.Dialogs.Messages.isEmpty());
        const QStringList files = Snapshot(f.Dir.path());

        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        QVERIFY(!w.SaveSketch(false));
        QCOMPARE(f.Dialogs.MessageTexts(),
                 QStringList{QStringLiteral("Die Skizze kann so nicht gespeichert werden:\n"
                                            "Der Text von \"Z_0120\" enthält Steuerzeichen, die "
                                            "nicht gespeichert werden können.")});
        QCOMPARE(Snapshot(f.Dir.path()), files);

        Retype(w.Page1()->Edit0120, QStringLiteral("Weg 1"));
        QVERIFY(w.SaveSketch(false));
        QCOMPARE(StoredValue(path, "Z_0120"), QByteArray("Weg 1"));
        QVERIFY(f.Dialogs.AllUsed());
    }

    void PastedTextOutsideWindows1252IsDropped_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("variable");
        QTest::newRow("line edit") << "Edit0120" << QByteArray("Z_0120");
        QTest::newRow("text area") << "Memo0900" << QByteArray("Z_0900");
        QTest::newRow("grid cell") << "PartnerGrid" << QByteArray("Z_PartnerName0001");
    }

    void PastedTextOutsideWindows1252IsDropped()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, variable);
        TFixture f;
        TSkizze& w = f.Open();
        auto* widget = w.Control(field);
        QVERIFY(widget);
        QWidget* target = widget;
        if (auto* grid = qobject_cast<TZelStringGrid*>(widget)) {
            // Partners are entered for a joint project with its period.
            Retype(w.Page1()->EditStartDatum, QStringLiteral("01.01.2026"));
            Retype(w.Page1()->EditEndDatum, QStringLiteral("31.12.2027"));
            Focus(w.Page1()->Edit0100);
            w.PageControl1->setCurrentIndex(1);
            Focus(w.Page2()->CmbVLProjektes);
            w.Page2()->CmbVLProjektes->setCurrentIndex(0);
            w.PageControl1->setCurrentIndex(2);
            Settle();
            QVERIFY(grid->Editing());
            Focus(grid);
            grid->SetCurrentCell(0, 1);
            QTest::keyClick(grid, Qt::Key_F2);
            target = QApplication::focusWidget();
        } else {
            Focus(widget);
        }
        // Chinese, a character of Windows-1250 only, and an emoji around what Windows-1252 has.
        QApplication::clipboard()->setText(
            QStringLiteral("Ab\u6771c\u20AC\u0151d\U0001F600\u00E4"));
        TBeeps beeps;
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        if (target != widget)
            QTest::keyClick(target, Qt::Key_Return);
        Settle();
        QCOMPARE(beeps.Count(), 1);

        const QString saved = f.Path(QStringLiteral("neu.ski"));
        f.Dialogs.SaveAnswers = {saved};
        QVERIFY(w.SaveSketch(true));
        QCOMPARE(StoredValue(saved, variable), QByteArray("Abc\x80"
                                                          "d\xE4"));
        QVERIFY(f.Dialogs.AllUsed());
    }

    void SampleMissing()
    {
        TFixture f;
        TSkizze& w = f.Open();
        const QString folder = QDir::currentPath();
        QDir::setCurrent(f.Dir.path());
        w.SetProgramDir(f.Path(QStringLiteral("bin")));
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        w.OpenSampleSketch();
        QDir::setCurrent(folder);
        QCOMPARE(f.Dialogs.MessageTexts(),
                 QStringList{
                     CannotOpen(QStringLiteral("Die Datei ist nicht vorhanden."))
                         .replace(QStringLiteral("{path}"),
                                  QDir::toNativeSeparators(f.Path(QStringLiteral("MUSTER.SKI"))))});
        QCOMPARE(w.windowTitle(), Strings::S12);
        QVERIFY(w.Untitled());
        QVERIFY(QDir(f.Dir.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
        QVERIFY(f.Dialogs.AllUsed());
    }
};

QTEST_MAIN(BadInputTest)
#include "BadInputTest.moc"
