// Printing through a real print system: a CUPS server of the test's own with a cups-pdf
// printer, driven through the document session with the scripted dialogs. The draft and the
// final version on paper (pages, A4, barcodes from the printer's PDF, words from the job the
// server kept), the calibration's offsets, the PDF file placed like the paper, and a printer
// that refuses, is stopped or deleted, or a print service that is gone: each named with its
// reason, never reported as printed, and on the final-version road no final version before
// the printer has said it takes the job.
#include "PrintSystem.h"
#include "FakeSketchWindow.h"
#include "PdfCheck.h"
#include "PrintTarget.h"
#include "PrinterCorrection.h"
#include "PrinterCorrectionDlg.h"
#include "PrivateCups.h"
#include "QtDialogs.h"
#include "SketchHeader.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>

#include <functional>

namespace {

enum class TChange
{
    Reject,  // cupsreject
    Disable, // cupsdisable
    Delete,  // lpadmin -x
    Stop,    // the server ended
};

void Apply(TPrivateCups& cups, TChange change)
{
    switch (change) {
    case TChange::Reject:
        QVERIFY(cups.Reject());
        break;
    case TChange::Disable:
        QVERIFY(cups.Disable());
        break;
    case TChange::Delete:
        QVERIFY(cups.Delete());
        break;
    case TChange::Stop:
        cups.Stop();
        break;
    }
}

// The output the window prints on, with a change of the printer's state made right after the
// print system was asked before the job (as when it changes while the pages are drawn).
class TChangingOutput : public TPrintOutput
{
public:
    TChangingOutput(std::unique_ptr<TPrintOutput> real, std::function<void()> change)
        : real_(std::move(real)), change_(std::move(change))
    {
    }
    QString PrinterName() const override { return real_->PrinterName(); }
    QString PdfPath() const override { return real_->PdfPath(); }
    PrinterCorrection::TValues Correction(const QString& ini) const override
    {
        return real_->Correction(ini);
    }
    TPrintCanvas& Canvas() override { return real_->Canvas(); }
    TPrintCanvas* Measure() override { return real_->Measure(); }
    QString NotReady() override
    {
        const QString said = real_->NotReady();
        if (change_)
            std::exchange(change_, {})();
        return said;
    }
    QString BeginFailure() const override { return real_->BeginFailure(); }
    QString EndFailure() const override { return real_->EndFailure(); }
    QString JobRefused() override { return real_->JobRefused(); }

private:
    std::unique_ptr<TPrintOutput> real_;
    std::function<void()> change_;
};

// The Qt dialogs with their message boxes recorded and answered with Cancel.
class TRecordingQtDialogs : public TQtDialogs
{
public:
    QStringList Texts;
    QStringList Captions;
    TDlgResult MessageBox(QWidget*, const QString& text, const QString& caption, TMsgButtons,
                          TMsgIcon) override
    {
        Texts.append(text);
        Captions.append(caption);
        return TDlgResult::Cancel;
    }
};

QString PageSize(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(10000);
    static const QRegularExpression size(QStringLiteral(R"(Page size:\s+(.*))"));
    return size.match(QString::fromLocal8Bit(info.readAllStandardOutput())).captured(1).trimmed();
}

QStringList Repeat(const QString& text, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(text);
    return list;
}

// The session's .ski files in a folder.
QStringList Sketches(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.ski")}, QDir::Files, QDir::Name);
}

constexpr double PointsPerMm = 72.0 / 25.4;

} // namespace

Q_DECLARE_METATYPE(TChange)

class PrintSystemTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    int n_ = 0;

    QString NewFolder()
    {
        const QString folder = dir_.filePath(QStringLiteral("run%1").arg(++n_));
        QDir().mkpath(folder);
        return folder;
    }

    // A window on the sample sketch, its settings in a folder of their own.
    std::unique_ptr<TFakeSketchWindow> Window(const QString& folder)
    {
        auto window = std::make_unique<TFakeSketchWindow>(folder + u'/');
        if (!window->LoadSample())
            return nullptr;
        return window;
    }

    // The answers of the final-version road up to the save dialog (which answers with a
    // name of the user's own, so that the file takes the identifier's name with string 1011).
    static void AnswerFinalVersion(TFakeSketchWindow& w, const QString& folder)
    {
        w.Fake.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok};
        w.ConfirmMissing = [](const TMissingFields&) { return true; };
        w.Fake.SaveAnswers = {folder + QStringLiteral("/Endfassung.ski")};
    }

    static TPrintRequest Request(bool final)
    {
        TPrintRequest request;
        request.finalVersion = final;
        return request;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(dir_.isValid());
    }

    // The printer starts uncalibrated in every case (the settings outlive a window).
    void init()
    {
        PrinterCorrection::Write(dir_.filePath(PrinterCorrection::StoreName),
                                 PrinterCorrection::Section, TPrivateCups::Queue,
                                 PrinterCorrection::TValues());
    }

    // ---- printed ----

    void draftAndFinalVersionPrinted_data()
    {
        QTest::addColumn<bool>("final");
        QTest::newRow("Entwurf") << false;
        QTest::newRow("Endfassung") << true;
    }

    // Three A4 pages on the printer's paper with the barcode of the draft or of the final
    // version's identifier; the job the server kept carries the form's words.
    void draftAndFinalVersionPrinted()
    {
        QFETCH(bool, final);
        TPrivateCups cups;
        if (!cups.Running())
            QSKIP(qPrintable(cups.SkipReason()));
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        const QString folder = NewFolder();
        const auto w = Window(folder);
        QVERIFY(w);
        w->Fake.QueueAnswers = {TPrivateCups::Queue};
        if (final)
            AnswerFinalVersion(*w, folder);
        const TPrintOutcome outcome = w->Session.Print(Request(final));
        QVERIFY2(outcome.printed, qPrintable(outcome.failure + w->Fake.Unexpected.join(u'|')));
        QCOMPARE(w->Session.FinalVersion(), final);
        QByteArray identifier = SketchHeader::DraftBarCode;
        if (final) {
            w->Document.GetValue(SketchHeader::BarCodeName, &identifier);
            QCOMPARE(Sketches(folder),
                     QStringList{QString::fromLatin1(identifier) + QStringLiteral(".ski")});
        }
        QVERIFY2(w->Fake.AllUsed(), qPrintable(w->Fake.Unexpected.join(u'|')));

        const QStringList paper = cups.WaitForOutput(1);
        QCOMPARE(paper.size(), 1);
        QCOMPARE(PdfCheck::Pages(paper[0]), 3);
        QVERIFY2(PageSize(paper[0]).contains(QStringLiteral("(A4)")),
                 qPrintable(PageSize(paper[0])));
        QCOMPARE(PdfCheck::Barcodes(paper[0], folder + QStringLiteral("/work")),
                 Repeat(QStringLiteral("CODE-128:") + QString::fromLatin1(identifier), 3));
        const QStringList jobs = cups.SpooledJobs();
        QCOMPARE(jobs.size(), 1);
        const QStringList pages = PdfCheck::PageTexts(jobs[0]);
        QCOMPARE(pages.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(pages[i].contains(QStringLiteral("Seite %1").arg(i + 1)),
                     qPrintable(pages[i]));
        QVERIFY(pages[0].contains(QStringLiteral("Projektträger Musterland (PTM)")));
    }

    // ---- refused, stopped, deleted, gone ----

    void notTakenIsNamed_data()
    {
        QTest::addColumn<bool>("final");
        QTest::addColumn<TChange>("change");
        QTest::addColumn<bool>("afterCheck"); // changed once the printer had said it was ready
        QTest::addColumn<QString>("reason");
        const struct
        {
            const char* name;
            TChange change;
            const char* before;
            const char* after;
        } changes[] = {
            {"abgewiesen", TChange::Reject, "nimmt zurzeit keine Aufträge an",
             "nimmt zurzeit keine Aufträge an"},
            {"angehalten", TChange::Disable, "ist angehalten: er druckt keine Aufträge",
             "ist angehalten: der Auftrag"},
            {"gelöscht", TChange::Delete, "ist nicht mehr eingerichtet",
             "ist nicht mehr eingerichtet"},
            {"Druckdienst weg", TChange::Stop, "Druckdienst des Systems ist nicht erreichbar",
             "Druckdienst des Systems ist nicht erreichbar"},
        };
        for (const bool final : {false, true}) {
            for (const auto& c : changes) {
                QTest::addRow("%s, %s, vor der Prüfung", final ? "Endfassung" : "Entwurf", c.name)
                    << final << c.change << false << QString::fromUtf8(c.before);
                QTest::addRow("%s, %s, nach der Prüfung", final ? "Endfassung" : "Entwurf", c.name)
                    << final << c.change << true << QString::fromUtf8(c.after);
            }
        }
    }

    // The printer's state changed after it was chosen: before the job the print system is
    // asked, and on the final-version road nothing is made; changed while the pages were
    // drawn, the print system's answer on the job names it. Never reported as printed.
    void notTakenIsNamed()
    {
        QFETCH(bool, final);
        QFETCH(TChange, change);
        QFETCH(bool, afterCheck);
        QFETCH(QString, reason);
        TPrivateCups cups;
        if (!cups.Running())
            QSKIP(qPrintable(cups.SkipReason()));
        const QString folder = NewFolder();
        const auto w = Window(folder);
        QVERIFY(w);
        const QByteArray before = w->Document.Data();
        w->Fake.QueueAnswers = {TPrivateCups::Queue};
        w->Session.SetPrintOutputs([&](TDialogs& dialogs, QWidget* owner) {
            std::unique_ptr<TPrintOutput> real = TPrintTarget::Choose(dialogs, owner);
            if (!afterCheck)
                Apply(cups, change);
            return std::make_unique<TChangingOutput>(std::move(real), [&] {
                if (afterCheck)
                    Apply(cups, change);
            });
        });
        if (final && afterCheck)
            AnswerFinalVersion(*w, folder);
        w->Fake.MessageAnswers.append(TDlgResult::Ok); // the failure
        const TPrintOutcome outcome = w->Session.Print(Request(final));

        QVERIFY(outcome.chosen);
        QVERIFY(!outcome.printed);
        QVERIFY2(w->Fake.AllUsed(), qPrintable(w->Fake.Unexpected.join(u'|')));
        const TFakeDialogs::TMessage shown = w->Fake.Messages.constLast();
        QCOMPARE(shown.Caption, QStringLiteral("Warnung"));
        QCOMPARE(shown.Icon, TMsgIcon::Stop);
        QCOMPARE(shown.Text, outcome.failure);
        QVERIFY2(shown.Text.contains(QStringLiteral("Drucker „OvixPDF“")), qPrintable(shown.Text));
        QVERIFY2(shown.Text.contains(reason), qPrintable(shown.Text));
        qInfo("%s", qPrintable(shown.Text));
        if (!final) {
            QVERIFY(Sketches(folder).isEmpty());
            return;
        }
        if (!afterCheck) {
            // Nothing made: no identifier, no file, the sketch as it was.
            QVERIFY(!w->Session.FinalVersion());
            QVERIFY(w->Fake.SaveRequests.isEmpty());
            QVERIFY(Sketches(folder).isEmpty());
            QCOMPARE(w->Document.Data(), before);
            QVERIFY(shown.Text.contains(QStringLiteral("Es wurde keine Endfassung erstellt")));
            return;
        }
        // The final version exists without paper: the message says where and how to print it
        // again.
        QVERIFY(w->Session.FinalVersion());
        QByteArray identifier;
        w->Document.GetValue(SketchHeader::BarCodeName, &identifier);
        const QString file = QString::fromLatin1(identifier) + QStringLiteral(".ski");
        QCOMPARE(Sketches(folder), QStringList{file});
        QVERIFY2(shown.Text.contains(QStringLiteral("als Datei „%1“").arg(file)),
                 qPrintable(shown.Text));
        QVERIFY(shown.Text.contains(QStringLiteral("öffnen Sie diese Datei und wählen Sie "
                                                   "„Drucken“: gedruckt wird dieselbe Kennung")));
    }

    // The printer selection cancelled on the final-version road: nothing is made.
    void cancelledSelectionMakesNoFinalVersion()
    {
        const QString folder = NewFolder();
        const auto w = Window(folder);
        QVERIFY(w);
        const QByteArray before = w->Document.Data();
        w->Fake.QueueAnswers = {QString()};
        AnswerFinalVersion(*w, folder);
        const TPrintOutcome outcome = w->Session.Print(Request(true));
        QVERIFY(!outcome.chosen);
        QVERIFY(!outcome.printed);
        QCOMPARE(w->Fake.PrinterRequests, 1);
        QVERIFY(w->Fake.Messages.isEmpty());
        QVERIFY(w->Fake.SaveRequests.isEmpty());
        QVERIFY(!w->Session.FinalVersion());
        QCOMPARE(w->Document.Data(), before);
        QVERIFY(Sketches(folder).isEmpty());
    }

    // ---- where the form lands ----

    // The stored calibration moves every word of the job by exactly its offsets.
    void calibrationOffsetsExact()
    {
        TPrivateCups cups;
        if (!cups.Running())
            QSKIP(qPrintable(cups.SkipReason()));
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        const QString folder = NewFolder();
        const auto w = Window(folder);
        QVERIFY(w);
        TPrintRequest request;
        request.page2 = request.page3 = false;
        w->Fake.QueueAnswers = {TPrivateCups::Queue, TPrivateCups::Queue};
        QVERIFY(w->Session.Print(request).printed); // the defaults: X -10, Y 0
        PrinterCorrection::Write(w->Session.IniName(), PrinterCorrection::Section,
                                 TPrivateCups::Queue, {-5, 3, 0});
        QVERIFY(w->Session.Print(request).printed);
        const QStringList jobs = cups.SpooledJobs();
        QCOMPARE(jobs.size(), 2);
        const QList<PdfCheck::TWord> plain = PdfCheck::Words(jobs[0]);
        const QList<PdfCheck::TWord> moved = PdfCheck::Words(jobs[1]);
        QVERIFY(plain.size() > 100);
        QCOMPARE(moved.size(), plain.size());
        // 5 mm to the right, 3 mm up; a word the paper's edge cuts in one of them aside.
        int cut = 0;
        for (qsizetype i = 0; i < plain.size(); ++i) {
            if (moved[i].text != plain[i].text) {
                ++cut;
                continue;
            }
            QVERIFY2(qAbs(moved[i].xMin - plain[i].xMin - 5 * PointsPerMm) < 0.01,
                     qPrintable(plain[i].text));
            QVERIFY2(qAbs(moved[i].yMin - plain[i].yMin + 3 * PointsPerMm) < 0.01,
                     qPrintable(plain[i].text));
        }
        QVERIFY(cut <= 1);
    }

    // A PDF file places the form where the printer with the default calibration does.
    void pdfFileLikeThePaper()
    {
        TPrivateCups cups;
        if (!cups.Running())
            QSKIP(qPrintable(cups.SkipReason()));
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        const QString folder = NewFolder();
        const auto w = Window(folder);
        QVERIFY(w);
        const QString pdf = folder + QStringLiteral("/Skizze.pdf");
        w->Fake.QueueAnswers = {TPrivateCups::Queue};
        QVERIFY(w->Session.Print(Request(false)).printed);
        w->Fake.PrinterAnswers = {pdf};
        QVERIFY(w->Session.Print(Request(false)).printed);
        const QList<PdfCheck::TWord> paper = PdfCheck::Words(cups.SpooledJobs().value(0));
        const QList<PdfCheck::TWord> file = PdfCheck::Words(pdf);
        QVERIFY(paper.size() > 300);
        QCOMPARE(file.size(), paper.size());
        double worst = 0;
        int cut = 0;
        for (qsizetype i = 0; i < paper.size(); ++i) {
            // The printer cuts what lies beyond its printable area; the file shows it.
            if (file[i].text != paper[i].text) {
                QVERIFY2(file[i].text.startsWith(paper[i].text), qPrintable(file[i].text));
                ++cut;
                continue;
            }
            worst = std::max(
                {worst, qAbs(file[i].xMin - paper[i].xMin), qAbs(file[i].yMin - paper[i].yMin)});
        }
        QVERIFY(cut <= 3);
        qInfo("PDF file and paper: at most %.3f mm apart, %d words cut on paper",
              worst / PointsPerMm, cut);
        QVERIFY2(worst < 1.0 * PointsPerMm, qPrintable(QString::number(worst / PointsPerMm)));
    }

    // The calibration's test page: printed on the printer, or the printer's refusal named.
    void testPageAsksThePrintSystem_data()
    {
        QTest::addColumn<bool>("refusing");
        QTest::newRow("bereit") << false;
        QTest::newRow("abgewiesen") << true;
    }

    void testPageAsksThePrintSystem()
    {
        QFETCH(bool, refusing);
        TPrivateCups cups;
        if (!cups.Running())
            QSKIP(qPrintable(cups.SkipReason()));
        if (!PdfCheck::ToolsAvailable())
            QSKIP(PdfCheck::ToolsMissing);
        if (refusing)
            QVERIFY(cups.Reject());
        TFakeDialogs dialogs;
        if (refusing)
            dialogs.MessageAnswers = {TDlgResult::Ok};
        TPrinterCorrectionDlg dlg(nullptr, dialogs, dir_.filePath(PrinterCorrection::StoreName),
                                  {TPrivateCups::Queue});
        QVERIFY(dlg.FormShow());
        dlg.BtnTestPrintClick();
        QVERIFY2(dialogs.AllUsed(), qPrintable(dialogs.Unexpected.join(u'|')));
        if (refusing) {
            QCOMPARE(dialogs.Messages.size(), 1);
            QCOMPARE(dialogs.Messages[0].Caption, QStringLiteral("Warnung"));
            QVERIFY2(dialogs.Messages[0].Text.contains(
                         QStringLiteral("Drucker „OvixPDF“ nimmt zurzeit keine Aufträge an")),
                     qPrintable(dialogs.Messages[0].Text));
            QVERIFY(cups.SpooledJobs().isEmpty());
            return;
        }
        QCOMPARE(cups.SpooledJobs().size(), 1);
        QVERIFY(PdfCheck::PageTexts(cups.SpooledJobs()[0])
                    .value(0)
                    .contains(QStringLiteral("Linke obere Ecke")));
    }

    // ---- no print service ----

    // The printer selection says that no printer can be reached and offers the PDF file.
    void noPrintServiceIsSaid()
    {
        const QString dead = dir_.filePath(QStringLiteral("no-server.sock"));
        qputenv("CUPS_SERVER", dead.toLocal8Bit());
        cupsSetServer(dead.toLocal8Bit().constData());
        QVERIFY(!TPrintSystem::PrintersReachable());
        TRecordingQtDialogs dialogs;
        const TPrinterChoice choice = dialogs.SelectPrinter(nullptr);
        QVERIFY(!choice.printer);
        QCOMPARE(dialogs.Texts, QStringList{TPrintSystem::NoPrinterNotice()});
        QCOMPARE(dialogs.Captions, QStringList{QStringLiteral("Drucken")});
        QVERIFY(dialogs.Texts[0].contains(QStringLiteral("kein Drucker erreichbar")));
        QVERIFY(dialogs.Texts[0].contains(QStringLiteral("als PDF-Datei drucken")));
    }
};

QTEST_MAIN(PrintSystemTest)
#include "PrintSystemTest.moc"
