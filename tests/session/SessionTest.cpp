// The document session, without a window: every command with answered, cancelled and failed
// dialogs, the period check before saving and printing, restored work that nothing replaces
// unasked, the name a save really writes, and the final version with its checks.
#include "AgencyTable.h"
#include "DateValue.h"
#include "FieldTable.h"
#include "FileProc.h"
#include "PrintOutput.h"
#include "RecordingCanvas.h"
#include "SessionFixture.h"
#include "SketchHeader.h"
#include "SketchPrintJob.h"
#include "SketchSession.h"
#include "SketchTransfer.h"
#include "Strings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A printer chosen for the final version, as the session sees it: its calibration and no
// more (the check of what the printout would cut measures with the print engine's model).
class TCalibratedOutput : public TPrintOutput
{
public:
    explicit TCalibratedOutput(PrinterCorrection::TValues values) : values_(values) {}
    QString PrinterName() const override { return QStringLiteral("Laser"); }
    QString PdfPath() const override { return QString(); }
    PrinterCorrection::TValues Correction(const QString&) const override { return values_; }
    TPrintCanvas& Canvas() override { return canvas_; }
    TPrintCanvas* Measure() override { return nullptr; }
    QString NotReady() override { return QString(); }
    QString BeginFailure() const override { return QString(); }
    QString EndFailure() const override { return QString(); }
    QString JobRefused() override { return QString(); }

private:
    PrinterCorrection::TValues values_;
    TRecordingCanvas canvas_;
};

// A description that just fills its printed box at text width 0 and is cut at +10 %: short
// lines up to the last row, and a last row of words as long as it holds.
QString FullDescription(const TSketchForm& base)
{
    const auto fits = [&base](const QString& text) {
        TSketchForm form = base;
        form.Description = text;
        return TSketchPrintJob::Check(TSketchPrintInput::FromForm(form)).cutFields.isEmpty();
    };
    int rows = 1;
    while (rows < 100 && fits(QStringLiteral("x\r\n").repeated(rows + 1) + u'x'))
        ++rows;
    const QString lines = QStringLiteral("x\r\n").repeated(rows);
    int words = 1;
    while (words < 100 && fits(lines + QStringLiteral("Wort ").repeated(words + 1).trimmed()))
        ++words;
    return lines + QStringLiteral("Wort ").repeated(words).trimmed();
}

enum class TCommand
{
    Save,
    SaveAs,
    Print,
    FinalVersion,
    CloseAndSave,
};

} // namespace

Q_DECLARE_METATYPE(TCommand)
Q_DECLARE_METATYPE(TDlgResult)

class SessionTest : public QObject
{
    Q_OBJECT

private slots:
    // A period typed in the wrong order and not yet left: every command that saves or prints
    // says so, puts the focus into the date and stores nothing; the year amounts stay.
    void ReversedPeriodStopsTheCommand_data()
    {
        QTest::addColumn<TCommand>("command");
        QTest::addColumn<bool>("startLast");
        for (const bool startLast : {false, true}) {
            const char* date = startLast ? "start" : "end";
            QTest::addRow("Speichern, %s", date) << TCommand::Save << startLast;
            QTest::addRow("Speichern unter, %s", date) << TCommand::SaveAs << startLast;
            QTest::addRow("Drucken, %s", date) << TCommand::Print << startLast;
            QTest::addRow("Endfassung, %s", date) << TCommand::FinalVersion << startLast;
            QTest::addRow("Schliessen mit Ja, %s", date) << TCommand::CloseAndSave << startLast;
        }
    }

    void ReversedPeriodStopsTheCommand()
    {
        QFETCH(TCommand, command);
        QFETCH(bool, startLast);
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        const QString path = f.Sketch(QStringLiteral("antrag.ski"));
        s.OpenSketchFile(path);
        const QStringList years = s.Form().YearAmounts;
        s.Form().Place = QStringLiteral("anderswo");
        s.Changed();
        // The date the user is still typing in.
        f.View.Pending = [&s, startLast] {
            if (startLast)
                s.Form().SetStartDate(Day(2031, 1, 1));
            else
                s.Form().SetEndDate(Day(2026, 2, 28));
        };
        const QByteArray before = Bytes(path);
        f.Dialogs.MessageAnswers = {TDlgResult::Ok}; // the period's message
        bool result = true;
        switch (command) {
        case TCommand::Save:
            result = s.Save();
            break;
        case TCommand::SaveAs:
            result = s.SaveAs();
            break;
        case TCommand::Print:
            result = s.MayPrint();
            break;
        case TCommand::FinalVersion:
            s.CreateFinalVersion([](const TMissingFields&) { return true; });
            result = s.FinalVersion();
            break;
        case TCommand::CloseAndSave:
            f.Dialogs.MessageAnswers.prepend(TDlgResult::Yes);
            result = s.Close();
            break;
        }
        QVERIFY(!result);
        const QString expected = startLast ? Strings::S203 : Strings::S204;
        QCOMPARE(LastText(f.Dialogs), expected);
        QCOMPARE(f.View.Focused, QStringList{startLast ? "EditStartDatum" : "EditEndDatum"});
        QVERIFY(f.Dialogs.SaveRequests.isEmpty());
        QCOMPARE(Bytes(path), before);
        QCOMPARE(f.Files(), QStringList{QStringLiteral("antrag.ski")});
        QVERIFY(s.Modified());
        QCOMPARE(s.Form().YearAmounts, years);
        QVERIFY(f.Dialogs.AllUsed());
    }

    // The period put right, the command goes on with the years of the period.
    void CorrectedPeriodSavesItsYears()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        const QString path = f.Sketch(QStringLiteral("antrag.ski"));
        s.OpenSketchFile(path);
        s.Form().SetEndDate(Day(2026, 2, 28));
        s.Changed();
        QVERIFY(!s.Save());
        QVERIFY(s.Form().SetEndDate(Day(2029, 12, 31)));
        QVERIFY(s.Save());
        TFileProcessor saved;
        QVERIFY(saved.LoadFromFile(path));
        double amount = 0;
        QVERIFY(saved.GetFloat("Z_08642029", &amount));
        QCOMPARE(amount, 3000.0);
        QVERIFY(!saved.GetFloat("Z_08642030", &amount));
    }

    // A file whose period is in the wrong order (written before this check) loses nothing:
    // its year amounts wait until the period is put right, and the check lists the period.
    void FileWithReversedPeriodKeepsItsYearAmounts()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        const QString path = f.Sketch(QStringLiteral("alt.ski"));
        {
            TFileProcessor file;
            QVERIFY(file.LoadFromFile(path));
            file.SetDate("Z_0802", Day(2026, 1, 1));
            file.SaveToFile(path);
        }
        s.OpenSketchFile(path);
        QCOMPARE(s.Form().PeriodYears(), 0);
        QVERIFY(TFieldTable::MissingFields(s.Form()).required.contains(
            TFieldTable::ReversedPeriodLine));
        QVERIFY(!s.Save());
        QVERIFY(s.Form().SetEndDate(Day(2030, 12, 31)));
        QCOMPARE(s.Form().YearAmounts.mid(0, 4),
                 QStringList({QStringLiteral("1000"), QStringLiteral("2000"),
                              QStringLiteral("3000"), QStringLiteral("4000")}));
        QVERIFY(TFieldTable::MissingFields(s.Form()).Empty());
    }

    // Restored work is a modified sketch like any other: the sample asks before it replaces
    // it, and the recovery file goes only when the work was saved or discarded.
    void RestoredWorkIsNotReplacedUnasked_data()
    {
        QTest::addColumn<TDlgResult>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("recoveryKept");
        QTest::newRow("Abbrechen") << TDlgResult::Cancel << false << true;
        QTest::newRow("Nein") << TDlgResult::No << true << false;
    }

    void RestoredWorkIsNotReplacedUnasked()
    {
        QFETCH(TDlgResult, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, recoveryKept);
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        s.SetProgramDir(QFileInfo(QStringLiteral(OVIX_SAMPLE_SKETCH)).absolutePath());
        QString orphan;
        {
            TSketchForm work = CompleteForm();
            work.Topic = QStringLiteral("ungesichert");
            TFileProcessor content;
            SketchTransfer::CollectForm(work, content);
            content.WriteHeader();
            TRecovery crashed(f.Path(QStringLiteral("recovery")));
            QVERIFY(crashed.Write(content, QString()));
            orphan = crashed.Path();
        }
        f.Dialogs.ChoiceAnswers = {0}; // Wiederherstellen
        s.OfferRecovery();
        QCOMPARE(s.Form().Topic, QStringLiteral("ungesichert"));
        QVERIFY(s.Modified());
        // The sample queued by the start dialog comes after the restore.
        f.Dialogs.MessageAnswers = {answer};
        QDir::setCurrent(f.Dir.path());
        s.OpenSampleSketch();
        QCOMPARE(f.Dialogs.MessageTexts().count(Strings::S106), 1);
        QCOMPARE(LastText(f.Dialogs), Strings::S106);
        QCOMPARE(s.Form().Topic == QStringLiteral("ungesichert"), !replaced);
        QCOMPARE(s.Recovery().Exists(), recoveryKept);
        QVERIFY(!QFileInfo::exists(orphan) || recoveryKept);
        if (recoveryKept) {
            // Closing without saving is the user's discarding it.
            f.Dialogs.MessageAnswers = {TDlgResult::No};
            QVERIFY(s.Close());
            QVERIFY(!s.Recovery().Exists());
        }
    }

    // ---- undo and redo ----

    // Edits of different kinds of fields are taken back one by one, newest first, each naming
    // its field; redo does them again. Back at the opened file, nothing is unsaved.
    void UndoTakesBackEditsInOrder()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski")));
        const TSketchForm opened = s.Form();
        struct TEdit
        {
            QString control;
            std::function<void(TSketchForm&)> edit;
        };
        const QList<TEdit> edits = {
            {QStringLiteral("Edit0100"), [](TSketchForm& form) { form.Topic += u'!'; }},
            {QStringLiteral("EditEndDatum"),
             [](TSketchForm& form) { form.SetEndDate(Day(2029, 12, 31)); }},
            {QStringLiteral("DecEditPersonal"),
             [](TSketchForm& form) { form.DecEditPersonalChange(200000); }},
            {QStringLiteral("ZuwendungGrid"),
             [](TSketchForm& form) { form.ZuwendungGridSetEditText(0, QStringLiteral("5")); }},
            {QStringLiteral("CheckBoxUnterlagen"),
             [](TSketchForm& form) { form.Enclosures = !form.Enclosures; }},
            {QStringLiteral("EditOrt"), [](TSketchForm& form) { form.Place.clear(); }},
        };
        QList<TSketchForm> states = {opened};
        for (const TEdit& edit : edits) {
            s.History().Seal(); // the focus moves to the next field
            edit.edit(s.Form());
            s.Changed();
            states.append(s.Form());
        }
        QVERIFY(s.Modified());
        for (qsizetype i = edits.size() - 1; i >= 0; --i) {
            s.Undo();
            QCOMPARE(f.View.Changed.constLast(), edits[i].control);
            QVERIFY(s.Form() == states[i]);
        }
        QVERIFY(!s.History().CanUndo());
        QVERIFY(!s.Modified());
        for (qsizetype i = 0; i < edits.size(); ++i) {
            s.Redo();
            QCOMPARE(f.View.Changed.constLast(), edits[i].control);
            QVERIFY(s.Form() == states[i + 1]);
        }
        QVERIFY(s.Modified());
    }

    // Typing in one field is one step until the focus moves; typed and taken back again is
    // no step at all.
    void TypingInOneFieldIsOneStep()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski")));
        const QString topic = s.Form().Topic;
        const auto type = [&s](const QString& text) {
            s.Form().Topic = text;
            s.Changed();
        };
        type(topic + u'a');
        type(topic);
        QVERIFY(!s.History().CanUndo());
        QVERIFY(!s.Modified());
        for (const char* typed : {"a", "ab", "abc"})
            type(topic + QLatin1String(typed));
        s.History().Seal();
        type(topic + QStringLiteral("abcd"));
        QCOMPARE(s.History().Stack().count(), 2);
        s.Undo();
        QCOMPARE(s.Form().Topic, topic + QStringLiteral("abc"));
        s.Undo();
        QCOMPARE(s.Form().Topic, topic);
        QVERIFY(!s.Modified());
    }

    // Undo after a save makes the sketch unsaved again; back at the saved state it is not.
    // What the history leads back to is what the file held.
    void UndoAfterSaveFollowsTheSavedState()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        const QString path = f.Sketch(QStringLiteral("antrag.ski"));
        s.OpenSketchFile(path);
        const TSketchForm opened = s.Form();
        s.Form().Town = QStringLiteral("Bonn");
        s.Changed();
        QVERIFY(s.Save());
        QVERIFY(!s.Modified());
        s.Form().Town = QStringLiteral("Bonn-Beuel"); // the same field, after the save
        s.Changed();
        s.Undo();
        QCOMPARE(s.Form().Town, QStringLiteral("Bonn"));
        QVERIFY(!s.Modified());
        s.Undo();
        QVERIFY(s.Modified());
        QVERIFY(s.Form() == opened);
        QVERIFY(s.Save());
        TSketchSession again(f.Dialogs, f.Dir.path(), f.Path(QStringLiteral("recovery2")));
        again.OpenSketchFile(path);
        QVERIFY(again.Form() == opened);
        s.Redo();
        QCOMPARE(s.Form().Town, QStringLiteral("Bonn"));
        QVERIFY(s.Modified());
    }

    // Only the newest steps are kept; when the saved state is among those forgotten, no undo
    // leads back to it.
    void HistoryKeepsItsNewestSteps()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski")));
        const QString town = s.Form().Town;
        for (int i = 0; i <= TFormHistory::UndoLimit; ++i) {
            s.History().Seal();
            s.Form().Town = QString::number(i);
            s.Changed();
        }
        QCOMPARE(s.History().Stack().count(), TFormHistory::UndoLimit);
        while (s.History().CanUndo())
            s.Undo();
        QCOMPARE(s.Form().Town, QStringLiteral("0"));
        QVERIFY(s.Form().Town != town);
        QVERIFY(s.Modified());
    }

    // Opening, Neu and the final version start a new history; a read-only sketch has none.
    void CommandsStartANewHistory_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Öffnen") << QStringLiteral("open");
        QTest::newRow("Neu") << QStringLiteral("new");
        QTest::newRow("Endfassung") << QStringLiteral("final");
        QTest::newRow("schreibgeschützt") << QStringLiteral("protected");
    }

    void CommandsStartANewHistory()
    {
        QFETCH(QString, command);
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        const QString path = f.Sketch(QStringLiteral("antrag.ski"));
        s.OpenSketchFile(path);
        s.Form().Town = QStringLiteral("Bonn");
        s.Changed();
        QVERIFY(s.History().CanUndo());
        if (command == u"open") {
            f.Dialogs.MessageAnswers = {TDlgResult::No}; // discard the change
            QVERIFY(s.OpenFromDesktop(path));
        } else if (command == u"new") {
            f.Dialogs.MessageAnswers = {TDlgResult::No};
            s.New();
        } else if (command == u"final") {
            QVERIFY(s.Save());
            // The notice, then the file is named after its identifier all the same.
            f.Dialogs.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok};
            f.Dialogs.SaveAnswers = {f.Path(QStringLiteral("final.ski"))};
            s.CreateFinalVersion([](const TMissingFields&) { return true; });
            QVERIFY(s.FinalVersion());
        } else {
            QVERIFY(s.Save());
            TSketchSession::MakeWriteProtected(path);
            s.OpenSketchFile(path);
            QVERIFY(!s.Editable());
        }
        QVERIFY(!s.History().CanUndo());
        if (!s.Editable()) {
            const TSketchForm shown = s.Form();
            s.Form().Town = QStringLiteral("Köln");
            s.Changed();
            QVERIFY(!s.History().CanUndo());
            s.Undo();
            QCOMPARE(s.Form().Town, QStringLiteral("Köln"));
            QVERIFY(!s.Modified());
            s.Form() = shown;
        }
    }

    // A recovery file that cannot be read is said once, and the user may discard it.
    void UnreadableRecoveryIsOfferedForDiscarding()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        QString orphan;
        {
            TRecovery crashed(f.Path(QStringLiteral("recovery")));
            TFileProcessor content;
            content.SetString("FormularTyp", "Skizze");
            QVERIFY(crashed.Write(content, QString()));
            orphan = crashed.Path();
        }
        QFile file(orphan);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(40);
        file.write("damaged");
        file.close();
        f.Dialogs.ChoiceAnswers = {0}; // Verwerfen
        s.OfferRecovery();
        QCOMPARE(f.Dialogs.Choices.size(), 1);
        QCOMPARE(f.Dialogs.Choices[0].first(), QStringLiteral("Verwerfen"));
        QVERIFY(!QFileInfo::exists(orphan));
        QVERIFY(s.Untitled());
        QVERIFY(!s.Modified());
    }

    // Speichern of a new sketch writes a ".ski" file: the question about an existing file is
    // asked about that name, and No writes nothing.
    void SaveAsksAboutTheNameItWrites_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<TDlgResult>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("antrag.dat, Nein") << "antrag.dat" << TDlgResult::No << false;
        QTest::newRow("antrag.dat, Ja") << "antrag.dat" << TDlgResult::Yes << true;
    }

    void SaveAsksAboutTheNameItWrites()
    {
        QFETCH(QString, typed);
        QFETCH(TDlgResult, answer);
        QFETCH(bool, written);
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        TSketchForm other = CompleteForm();
        other.Topic = QStringLiteral("die andere Skizze");
        const QString existing = f.Sketch(QStringLiteral("antrag.ski"), other);
        const QByteArray before = Bytes(existing);
        s.Form().Topic = QStringLiteral("neu");
        s.Changed();
        f.Dialogs.SaveAnswers = {f.Path(typed)};
        f.Dialogs.MessageAnswers = {answer};
        QCOMPARE(s.Save(), written);
        QCOMPARE(f.Dialogs.SaveRequests.value(0).Suffix, QStringLiteral("ski"));
        QVERIFY(f.Dialogs.MessageTexts().value(0).contains(QDir::toNativeSeparators(existing)));
        QCOMPARE(Bytes(existing) == before, !written);
        QCOMPARE(s.Modified(), !written);
        QCOMPARE(f.Files(), QStringList{QStringLiteral("antrag.ski")});
    }

    // The commands with cancelled and failed dialogs leave the sketch as it is.
    void CancelledAndFailedCommandsKeepTheSketch()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        const QString path = f.Sketch(QStringLiteral("antrag.ski"));
        s.OpenSketchFile(path);
        s.Form().Topic = QStringLiteral("geändert");
        s.Changed();
        const TSketchForm edited = s.Form();

        f.Dialogs.MessageAnswers = {TDlgResult::Cancel};
        s.New(); // Cancel at string 106
        f.Dialogs.MessageAnswers = {TDlgResult::Cancel};
        s.Open();
        QVERIFY(f.Dialogs.OpenRequests.isEmpty());
        f.Dialogs.MessageAnswers = {TDlgResult::Cancel};
        QVERIFY(!s.Close());
        f.Dialogs.SaveAnswers = {std::nullopt};
        QVERIFY(!s.SaveAs());
        // A folder that is gone: reported, nothing lost.
        f.Dialogs.SaveAnswers = {f.Path(QStringLiteral("fehlt/antrag.ski"))};
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        QVERIFY(!s.SaveAs());
        QVERIFY(LastText(f.Dialogs).contains(QStringLiteral("nicht vorhanden")));
        // Öffnen: Nein to string 106, then a file that is no sketch.
        const QString foreign = f.Path(QStringLiteral("fremd.ski"));
        {
            TFileProcessor file;
            file.SetString("FormularTyp", "Antrag");
            file.SaveToFile(foreign);
        }
        QVERIFY(s.Form() == edited);
        QCOMPARE(s.FileName(), QFileInfo(path).absoluteFilePath());
        QVERIFY(s.Modified());
        QVERIFY(f.Dialogs.AllUsed());
        f.Dialogs.MessageAnswers = {TDlgResult::No, TDlgResult::Ok};
        f.Dialogs.OpenAnswers = {foreign};
        const qsizetype asked = f.Dialogs.Messages.size();
        s.Open();
        // One message in German (after string 106), and the sketch stays as it was, its
        // unsaved change included.
        QCOMPARE(f.Dialogs.Messages.size(), asked + 2);
        QCOMPARE(LastText(f.Dialogs), Strings::S104);
        QCOMPARE(f.Dialogs.Messages.constLast().Caption, Strings::S103);
        QVERIFY(s.Form() == edited);
        QCOMPARE(s.FileName(), QFileInfo(path).absoluteFilePath());
        QVERIFY(s.Modified());
        QVERIFY(f.Dialogs.AllUsed());
    }

    // The other ways a file opens: from the command line, from the desktop (a drop, another
    // instance) after the save question, and from the recent files.
    void OpenFromOtherPlaces()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        const QString path = f.Sketch(QStringLiteral("antrag.ski"));
        // Command line: a file that is not there is named, one that is opens.
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        s.OpenStartFile(f.Path(QStringLiteral("fehlt.ski")));
        QVERIFY(LastText(f.Dialogs).contains(QStringLiteral("nicht vorhanden")));
        s.OpenStartFile(path);
        QCOMPARE(s.FileName(), QFileInfo(path).absoluteFilePath());
        QCOMPARE(s.RecentFiles().value(0), QFileInfo(path).absoluteFilePath());
        // From the desktop with unsaved changes: Cancel keeps them, No opens.
        s.Form().Town = QStringLiteral("geändert");
        s.Changed();
        const QString other = f.Sketch(QStringLiteral("zweite.ski"));
        f.Dialogs.MessageAnswers = {TDlgResult::Cancel};
        QVERIFY(!s.OpenFromDesktop(other));
        QCOMPARE(s.Form().Town, QStringLiteral("geändert"));
        f.Dialogs.MessageAnswers = {TDlgResult::No};
        QVERIFY(s.OpenFromDesktop(other));
        QCOMPARE(QFileInfo(s.FileName()).fileName(), QStringLiteral("zweite.ski"));
        QVERIFY(!s.Modified());
        // A recent file that is gone: said, and taken off the list.
        QVERIFY(QFile::remove(path));
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        s.OpenRecentFile(QFileInfo(path).absoluteFilePath());
        QVERIFY(!s.RecentFiles().contains(QFileInfo(path).absoluteFilePath()));
        QCOMPARE(QFileInfo(s.FileName()).fileName(), QStringLiteral("zweite.ski"));
        QVERIFY(f.Dialogs.AllUsed());
    }

    // The recovery file: written for unsaved changes only, gone once they are saved.
    void RecoveryFollowsTheUnsavedChanges()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski")));
        s.WriteRecovery();
        QVERIFY(!s.Recovery().Exists());
        s.Form().Town = QStringLiteral("geändert");
        s.Changed();
        QVERIFY(s.RecoveryTimer()->isActive());
        s.WriteRecovery();
        QVERIFY(s.Recovery().Exists());
        QVERIFY(s.Save());
        QVERIFY(!s.Recovery().Exists());
        QVERIFY(!s.RecoveryTimer()->isActive());
    }

    // The final version: the check, the identifier's file, write-protected, read-only; a
    // cancelled save dialog writes nothing.
    void FinalVersionIsWrittenAndWriteProtected()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        const QString path = f.Sketch(QStringLiteral("antrag.ski"));
        s.OpenSketchFile(path);
        s.Clock = [] { return QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0, 123)); };
        // Cancelled in the save dialog.
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        f.Dialogs.SaveAnswers = {std::nullopt};
        s.CreateFinalVersion({});
        QVERIFY(!s.FinalVersion());
        QCOMPARE(f.Files(), QStringList{QStringLiteral("antrag.ski")});
        // Proposed beside the draft, under the identifier.
        const QString proposed = f.Dialogs.SaveRequests.value(0).FileName;
        QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(path).absolutePath());
        // Confirmed.
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        f.Dialogs.SaveAnswers = {proposed};
        s.CreateFinalVersion({});
        QVERIFY(s.FinalVersion());
        QVERIFY(!s.Editable());
        QVERIFY(s.ReadOnlyFile());
        QCOMPARE(s.FileName(), QFileInfo(proposed).absoluteFilePath());
        QVERIFY(TSketchSession::WriteProtected(proposed));
        QVERIFY(s.Caption().contains(QStringLiteral("Endfassung erzeugt am 13.12.2026")));
        // Speichern unter: string 109, No keeps the final version.
        f.Dialogs.MessageAnswers = {TDlgResult::No};
        QVERIFY(!s.SaveAs());
        QVERIFY(s.FinalVersion());
        QVERIFY(f.Dialogs.AllUsed());
    }

    // Missing required fields stop the final version at the check.
    void FinalVersionStopsAtTheCheck()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        TSketchForm form = CompleteForm();
        form.Street.clear();
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski"), form));
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        QStringList shown;
        s.CreateFinalVersion([&shown](const TMissingFields& missing) {
            shown = missing.required;
            return false; // "&Felder korrigieren"
        });
        QCOMPARE(shown, QStringList{QStringLiteral("  Basis-Daten : 0120")});
        QVERIFY(f.Dialogs.SaveRequests.isEmpty());
        QVERIFY(!s.FinalVersion());
    }

    // Text the printout would cut is named before an identifier is drawn: back to shorten
    // writes nothing, going on makes the final version.
    void FinalVersionNamesWhatThePrintoutCuts_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("made");
        QTest::newRow("Zurück und kürzen") << 0 << false;
        QTest::newRow("Trotzdem fortfahren") << 1 << true;
    }

    void FinalVersionNamesWhatThePrintoutCuts()
    {
        QFETCH(int, choice);
        QFETCH(bool, made);
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        TSketchForm form = CompleteForm();
        // More lines than the printed box has.
        form.Description = QStringLiteral("Zeile\r\n").repeated(80);
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski"), form));
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        f.Dialogs.ChoiceAnswers = {choice};
        if (made)
            f.Dialogs.SaveAnswers = {f.Path(QStringLiteral("x.ski"))};
        if (made)
            f.Dialogs.MessageAnswers.append(TDlgResult::Ok); // the name-change warning
        s.CreateFinalVersion({});
        QCOMPARE(f.Dialogs.Choices.size(), 1);
        QCOMPARE(f.Dialogs.Choices[0].first(), QStringLiteral("Zurück und kürzen"));
        QCOMPARE(s.FinalVersion(), made);
        QCOMPARE(f.Dialogs.SaveRequests.size(), made ? 1 : 0);
        QCOMPARE(f.Files().size(), made ? 2 : 1);
        QVERIFY(f.Dialogs.AllUsed());
    }

    // The check before the identifier measures with the calibration of the printer chosen
    // for the final version: its text width decides what the printout cuts.
    void FinalVersionMeasuresForTheChosenPrinter_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("asked");
        QTest::newRow("Textbreite 0 %") << 0 << false;
        QTest::newRow("Textbreite +10 %") << 10 << true;
    }

    void FinalVersionMeasuresForTheChosenPrinter()
    {
        QFETCH(int, width);
        QFETCH(bool, asked);
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        TSketchForm form = CompleteForm();
        form.Description = FullDescription(form);
        QVERIFY(!form.Description.isEmpty());
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski"), form));
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        if (asked)
            f.Dialogs.ChoiceAnswers = {0}; // back to shorten
        else
            f.Dialogs.SaveAnswers = {std::nullopt};
        TCalibratedOutput laser({-10, 0, width});
        s.CreateFinalVersion({}, &laser);
        QCOMPARE(f.Dialogs.Choices.size(), asked ? 1 : 0);
        if (asked)
            QVERIFY(
                f.Dialogs.MessageTexts().constLast().contains(QStringLiteral("Kurzbeschreibung")) ||
                f.Dialogs.MessageTexts().constLast().contains(QStringLiteral("0900")));
        QVERIFY(!s.FinalVersion());
        QVERIFY(f.Dialogs.AllUsed());
    }

    // The line under the text boxes measures for the default printer, with its calibration,
    // and names it.
    void PrintFitMeasuresForTheDefaultPrinter()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        TSketchForm form = CompleteForm();
        form.Description = FullDescription(form);
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski"), form));
        const QByteArray description = TSketchPrintInput::PrintVariable("Z_0900");
        QCOMPARE(s.PrintFit().measuredFor, QString());
        QCOMPARE(s.PrintFit().Fit(description)->left, 0);
        s.DefaultPrinter = [] { return QStringLiteral("Laser"); };
        QCOMPARE(s.PrintFit().measuredFor, QStringLiteral("Laser"));
        QCOMPARE(s.PrintFit().Fit(description)->left, 0); // never calibrated: width 0
        PrinterCorrection::Write(s.IniName(), PrinterCorrection::Section, QStringLiteral("Laser"),
                                 {-10, 0, 10});
        QVERIFY(s.PrintFit().Fit(description)->left > 0);
        PrinterCorrection::Write(s.IniName(), PrinterCorrection::Section, QStringLiteral("Laser"),
                                 {-10, 0, 0});
    }
};

QTEST_GUILESS_MAIN(SessionTest)
#include "SessionTest.moc"
