// The decisions after an edit and the one way from the form to a file, without a widget: the
// edits the pages hand on (the rules they run, one history step each), year amounts outside
// the period that a save keeps, every command writing the same file, partner rows without a
// name, amounts beyond their limits that stop the final version, the recovery file after an
// undo, the sample decided by its place, and the safe answer of every question to Escape.
#include "FieldTable.h"
#include "FileProc.h"
#include "Recovery.h"
#include "SessionFixture.h"
#include "SketchHeader.h"
#include "SketchTransfer.h"
#include "Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>
#include <QTimer>

namespace {

const TField& Field(const char* control)
{
    return *TFieldTable::ByControl(QString::fromLatin1(control));
}

// The variables of a sketch file, by name.
QMap<QByteArray, QByteArray> Variables(const QString& path)
{
    TFileProcessor file;
    if (!file.LoadFromFile(path))
        return {};
    QMap<QByteArray, QByteArray> variables;
    for (const auto& [name, value] : file.Table.LiveVariables())
        variables.insert(name, value);
    return variables;
}

QStringList KeptNames(const QMap<QByteArray, QByteArray>& variables)
{
    QStringList names;
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        if (it.key().startsWith(SketchTransfer::KeptYearPrefix))
            names.append(QString::fromLatin1(it.key()));
    }
    return names;
}

enum class TWrite
{
    Save,
    SaveAs,
    YesOnNew,
    YesOnOpen,
    YesOnClose,
    Recovery,
    FinalVersion,
};

// The edits of the comparison: the period shortened to 2027–2028 (2029 and 2030 leave it with
// their amounts) and 500 for 2027.
void EditPeriodAndYear(TSketchSession& s)
{
    s.TakeDate(false, Day(2028, 12, 31), true);
    s.EditYear(0, QStringLiteral("500"));
}

} // namespace

Q_DECLARE_METATYPE(TWrite)

class SessionRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Year amounts that leave the period stay with the sketch through Speichern and a new
    // opening, and come back when the period takes their years in again.
    void KeptYearAmountsAreStored_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("Ende geleert") << Day(2027, 1, 1) << 0.0
                                      << QStringList{"2027", "2028", "2029", "2030"};
        QTest::newRow("verkürzt") << Day(2027, 1, 1) << Day(2028, 6, 30)
                                  << QStringList{"2029", "2030"};
        QTest::newRow("verschoben") << Day(2029, 1, 1) << Day(2032, 12, 31)
                                    << QStringList{"2027", "2028"};
    }

    void KeptYearAmountsAreStored()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(QStringList, kept);
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        const QString path = f.Sketch(QStringLiteral("antrag.ski"));
        s.OpenSketchFile(path);
        const QStringList years = s.Form().YearAmounts;
        s.TakeDate(true, start, true);
        s.TakeDate(false, end, true);
        QVERIFY(s.Modified());
        QVERIFY(s.Save());
        QStringList stored = KeptNames(Variables(path));
        for (QString& name : stored)
            name = name.right(4);
        QCOMPARE(stored, kept);

        // Opened again and the period typed back: every amount is there.
        TSessionFixture g;
        TSketchSession& t = *g.Session;
        t.OpenSketchFile(path);
        QCOMPARE(t.Form().KeptYearAmounts.size(), kept.size());
        QCOMPARE(t.Form().KeptYearAmounts, s.Form().KeptYearAmounts);
        t.TakeDate(true, Day(2027, 1, 1), true);
        t.TakeDate(false, Day(2030, 12, 31), true);
        QCOMPARE(t.Form().YearAmounts.mid(0, 4), years.mid(0, 4));
        QVERIFY(g.Dialogs.AllUsed());
    }

    // The kept amounts count when the form is compared with its file, and the final version
    // leaves them out.
    void KeptYearAmountsCountButAreNotSubmitted()
    {
        TSketchForm a = CompleteForm();
        TSketchForm b = a;
        b.KeptYearAmounts.insert(2031, QStringLiteral("5"));
        QVERIFY(!(a == b));

        TSessionFixture f;
        TSketchSession& s = *f.Session;
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski")));
        s.TakeDate(false, Day(2028, 12, 31), true);
        QVERIFY(s.Save());
        f.Dialogs.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok}; // notice, name warning
        f.Dialogs.SaveAnswers = {f.Path(QStringLiteral("x.ski"))};
        s.CreateFinalVersion({});
        QVERIFY(s.FinalVersion());
        QCOMPARE(KeptNames(Variables(s.FileName())), QStringList());
        QVERIFY(!KeptNames(Variables(f.Path(QStringLiteral("antrag.ski")))).isEmpty());
    }

    // Every command that writes a sketch writes what Speichern writes: no year variable of an
    // earlier period survives, whichever way the file is written.
    void EveryCommandWritesTheSameFile_data()
    {
        QTest::addColumn<TWrite>("command");
        QTest::newRow("Speichern unter") << TWrite::SaveAs;
        QTest::newRow("Ja bei Neu") << TWrite::YesOnNew;
        QTest::newRow("Ja bei Öffnen") << TWrite::YesOnOpen;
        QTest::newRow("Ja beim Schließen") << TWrite::YesOnClose;
        QTest::newRow("Wiederherstellungsdatei") << TWrite::Recovery;
        QTest::newRow("Endfassung") << TWrite::FinalVersion;
    }

    void EveryCommandWritesTheSameFile()
    {
        QFETCH(TWrite, command);
        // Speichern, for the reference.
        TSessionFixture r;
        const QString reference = r.Sketch(QStringLiteral("antrag.ski"));
        r.Session->OpenSketchFile(reference);
        EditPeriodAndYear(*r.Session);
        QVERIFY(r.Session->Save());
        QMap<QByteArray, QByteArray> expected = Variables(reference);
        QVERIFY(!expected.contains("Z_08642029"));
        QCOMPARE(expected.value("Z_08642027"), QByteArray("500."));

        TSessionFixture f;
        TSketchSession& s = *f.Session;
        const QString path = f.Sketch(QStringLiteral("antrag.ski"));
        s.OpenSketchFile(path);
        EditPeriodAndYear(s);
        QString written = path;
        switch (command) {
        case TWrite::Save:
            break;
        case TWrite::SaveAs:
            written = f.Path(QStringLiteral("kopie.ski"));
            f.Dialogs.SaveAnswers = {written};
            QVERIFY(s.SaveAs());
            break;
        case TWrite::YesOnNew:
            f.Dialogs.MessageAnswers = {TDlgResult::Yes};
            s.New();
            break;
        case TWrite::YesOnOpen:
            f.Dialogs.MessageAnswers = {TDlgResult::Yes};
            f.Dialogs.OpenAnswers = {std::nullopt};
            s.Open();
            break;
        case TWrite::YesOnClose:
            f.Dialogs.MessageAnswers = {TDlgResult::Yes};
            QVERIFY(s.Close());
            break;
        case TWrite::Recovery:
            s.WriteRecovery();
            written = s.Recovery().Path();
            expected.insert(TRecovery::FileNameVariable,
                            QFileInfo(path).absoluteFilePath().toUtf8());
            break;
        case TWrite::FinalVersion:
            f.Dialogs.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok}; // notice, name warning
            f.Dialogs.SaveAnswers = {f.Path(QStringLiteral("x.ski"))};
            s.CreateFinalVersion({});
            QVERIFY(s.FinalVersion());
            written = s.FileName();
            // What only a final version has, and what it leaves out.
            for (const QByteArray& name : {QByteArray("BarCode"), QByteArray("Versand")})
                expected.remove(name);
            for (const QString& name : KeptNames(expected))
                expected.remove(name.toLatin1());
            break;
        }
        QMap<QByteArray, QByteArray> actual = Variables(written);
        if (command == TWrite::FinalVersion) {
            QVERIFY(actual.take("BarCode") != "ENTWURF_");
            QVERIFY(actual.take("Versand").toDouble() > 0);
        }
        if (command == TWrite::Recovery) {
            // (the recovery file names its sketch as the program writes it)
            actual.insert(TRecovery::FileNameVariable,
                          expected.value(TRecovery::FileNameVariable));
        }
        QCOMPARE(actual.keys(), expected.keys());
        QVERIFY(actual == expected);
        QVERIFY(f.Dialogs.AllUsed());
    }

    // Nothing the user typed into a partner row is dropped for want of a name: the row is
    // stored, and what is still open names it.
    void PartnerRowWithoutNameIsKeptAndNamed()
    {
        TSketchForm form = CompleteForm();
        form.JointChoice = QStringLiteral("1");
        form.JointTitle = QStringLiteral("Verbund");
        form.SetPartnerRowCount(2);
        form.Partners[0] = {QStringLiteral("Meier"), QStringLiteral("Uni"), QStringLiteral("Bonn")};
        form.Partners[1] = {QString(), QStringLiteral("Institut"), QStringLiteral("Jena")};
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        const QString path = f.Sketch(QStringLiteral("antrag.ski"), form);
        s.OpenSketchFile(path);
        QCOMPARE(s.Form().Partners.value(1), form.Partners[1]);
        s.EditText(Field("EditOrt"), QStringLiteral("Bonn"));
        QVERIFY(s.Save());
        TSessionFixture g;
        g.Session->OpenSketchFile(path);
        QCOMPARE(g.Session->Form().Partners.mid(0, 2), form.Partners.mid(0, 2));

        const TMissingFields open = TFieldTable::MissingFields(g.Session->Form());
        const QString line = TFieldTable::FinancePrefix + QStringLiteral("Partner 2: Name fehlt");
        QCOMPARE(open.required, QStringList{line});
        QVERIFY(open.Blocking());
        QCOMPARE(TFieldTable::CheckLineControl(line), QStringLiteral("PartnerGrid"));
    }

    // Amounts beyond their limits are listed under their own heading, each naming its field,
    // and no final version is made while one remains, whatever the check answered.
    void LimitsStopTheFinalVersion_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("control");
        QTest::newRow("Jahre über den Fördermitteln")
            << "years" << "Verteilung auf die Jahre übersteigt die Fördermittel"
            << "ZuwendungGrid";
        QTest::newRow("Quote über 100") << "quota" << "Förderquote über 100 %" << "FinanzGrid";
        QTest::newRow("negative Personalmittel")
            << "personnel" << "negativer Betrag: Personalmittel" << "DecEditPersonal";
        QTest::newRow("negatives Jahr")
            << "year" << "negativer Betrag: Fördermittel 2028" << "ZuwendungGrid";
    }

    void LimitsStopTheFinalVersion()
    {
        QFETCH(QString, change);
        QFETCH(QString, line);
        QFETCH(QString, control);
        // As a file written elsewhere may hold them.
        TSketchForm form = CompleteForm();
        if (change == u"years")
            form.YearAmounts[3] = QStringLiteral("999999");
        else if (change == u"quota")
            form.Finance[TSketchForm::ColQuota] = QStringLiteral("150");
        else if (change == u"personnel")
            form.Personnel = -5;
        else if (change == u"year")
            form.YearAmounts[1] = QStringLiteral("-7");
        const TMissingFields open = TFieldTable::MissingFields(form);
        QVERIFY(open.limits.contains(TFieldTable::FinancePrefix + line));
        QCOMPARE(TFieldTable::CheckLineControl(TFieldTable::FinancePrefix + line), control);
        const QStringList lines = TFieldTable::CheckLines(open);
        QCOMPARE(lines.value(lines.indexOf(TFieldTable::LimitsHeading) + 1),
                 open.limits.constFirst());

        TSessionFixture f;
        TSketchSession& s = *f.Session;
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski"), form));
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        bool asked = false;
        s.CreateFinalVersion([&asked](const TMissingFields& missing) {
            asked = !missing.limits.isEmpty();
            return true;
        });
        QVERIFY(asked);
        QVERIFY(!s.FinalVersion());
        QVERIFY(f.Dialogs.SaveRequests.isEmpty());
        QCOMPARE(f.Files(), QStringList{QStringLiteral("antrag.ski")});
    }

    // A lowered funding that empties the years is one step with the edit: the history, the
    // unsaved state and the view all know it.
    void FinanceEditEmptiesYearsInItsOwnStep()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski")));
        const TSketchForm saved = s.Form();
        s.EditFinance(TSketchForm::ColQuota, QStringLiteral("5"));
        QCOMPARE(s.Form().YearAmounts, saved.YearAmounts); // not while typing
        s.FinishFinanceEdit();
        QVERIFY(s.Form().YearSum() == 0);
        QVERIFY(f.View.Updated.constLast() & TSketchSession::AreaYears);
        QCOMPARE(f.View.Notices.size(), 1);
        QVERIFY(s.Modified());
        // One undo gives back the quota and the years together.
        s.Undo();
        QVERIFY(s.Form() == saved);
        QVERIFY(!s.Modified());
        // The quota typed back as it was leaves the years empty: that differs from the file.
        s.Redo();
        s.EditFinance(TSketchForm::ColQuota, QStringLiteral("100"));
        s.FinishFinanceEdit();
        QCOMPARE(s.Form().Finance, saved.Finance);
        QVERIFY(s.Form().YearSum() == 0);
        QVERIFY(s.Modified());
    }

    // The selection rules, the period and the partner rows are decided by the session.
    void EditsRunTheirRules()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        TSketchForm form = CompleteForm();
        form.CallChoice = QStringLiteral("1");
        form.CallTitle = QStringLiteral("Aufruf");
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski"), form));
        s.EditText(Field("CmbBekanntmachung"), QStringLiteral("2"));
        QVERIFY(s.Form().CallTitle.isEmpty());
        QVERIFY(f.View.Updated.constLast() & TSketchSession::AreaChoices);
        // A period in the wrong order is not taken: string 204, the focus in the end date.
        f.Dialogs.MessageAnswers = {TDlgResult::Ok};
        QVERIFY(!s.TakeDate(false, Day(2026, 1, 1), true));
        QCOMPARE(f.Dialogs.MessageTexts().constLast(), Strings::S204);
        QCOMPARE(f.View.Focused.constLast(), QStringLiteral("EditEndDatum"));
        QCOMPARE(s.Form().EndYear, quint16(2030));
        QVERIFY(s.TakeDate(false, Day(2031, 12, 31), true));
        QCOMPARE(s.Form().EndYear, quint16(2031));
        // The partner table takes input only in a joint project.
        s.EditPartner(0, 0, QStringLiteral("Meier"));
        QVERIFY(s.Form().Partners.constFirst().Name.isEmpty());
        s.EditText(Field("CmbVLProjektes"), QStringLiteral("1"));
        s.EditPartner(0, 0, QStringLiteral("Meier"));
        QCOMPARE(s.Form().Partners.constFirst().Name, QStringLiteral("Meier"));
        QVERIFY(f.Dialogs.AllUsed());
    }

    // Leaving page 1 with a date of the period empty asks string 128; Cancel stays there with
    // the focus in the empty date.
    void LeavingPageOneWithoutPeriodAsks()
    {
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        QVERIFY(s.TakeDate(true, Day(2027, 1, 1), true));
        f.Dialogs.MessageAnswers = {TDlgResult::Cancel, TDlgResult::Ok};
        QVERIFY(!s.MayLeavePageOne());
        QCOMPARE(f.View.Focused.constLast(), QStringLiteral("EditEndDatum"));
        QVERIFY(s.MayLeavePageOne());
        QCOMPARE(f.Dialogs.MessageTexts(), QStringList({Strings::S128, Strings::S128}));
        QVERIFY(s.TakeDate(false, Day(2027, 12, 31), true));
        QVERIFY(s.MayLeavePageOne());
        QVERIFY(f.Dialogs.AllUsed());
    }

    // Back at the saved state, by undo or by typing the old value again, nothing is left to
    // recover: the next start offers nothing.
    void RecoveryIsForgottenBackAtTheSavedState_data()
    {
        QTest::addColumn<bool>("undo");
        QTest::newRow("Rückgängig") << true;
        QTest::newRow("zurückgetippt") << false;
    }

    void RecoveryIsForgottenBackAtTheSavedState()
    {
        QFETCH(bool, undo);
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        s.OpenSketchFile(f.Sketch(QStringLiteral("antrag.ski")));
        const QString town = s.Form().Town;
        s.EditText(Field("Edit160a"), QStringLiteral("anderswo"));
        s.WriteRecovery();
        QVERIFY(s.Recovery().Exists());
        if (undo)
            s.Undo();
        else
            s.EditText(Field("Edit160a"), town);
        QVERIFY(!s.Modified());
        QVERIFY(!s.Recovery().Exists());
        QVERIFY(!s.RecoveryTimer()->isActive());
    }

    // The name a save writes: a sketch file's extension in any case of letters is kept; a
    // bare name becomes a sketch file; Speichern unter keeps another extension typed.
    void SaveWritesTheNameTyped_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("Speichern, Antrag.SKI") << false << "Antrag.SKI" << "Antrag.SKI";
        QTest::newRow("Speichern, Antrag.Ski") << false << "Antrag.Ski" << "Antrag.Ski";
        QTest::newRow("Speichern, antrag.dat") << false << "antrag.dat" << "antrag.ski";
        QTest::newRow("Speichern, antrag") << false << "antrag" << "antrag.ski";
        QTest::newRow("Speichern unter, antrag") << true << "antrag" << "antrag.ski";
        QTest::newRow("Speichern unter, Antrag.SKI") << true << "Antrag.SKI" << "Antrag.SKI";
        QTest::newRow("Speichern unter, antrag.dat") << true << "antrag.dat" << "antrag.dat";
    }

    void SaveWritesTheNameTyped()
    {
        QFETCH(bool, saveAs);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        s.EditText(Field("Edit0100"), QStringLiteral("Thema"));
        f.Dialogs.SaveAnswers = {f.Path(typed)};
        QVERIFY(saveAs ? s.SaveAs() : s.Save());
        QCOMPARE(f.Dialogs.SaveRequests.value(0).Suffix, QStringLiteral("ski"));
        QCOMPARE(f.Files(), QStringList{written});
        QCOMPARE(QFileInfo(s.FileName()).fileName(), written);
        QVERIFY(f.Dialogs.AllUsed());
    }

    // Only the sample the program finds is the sample: a draft of the user's own with its name
    // stays writable.
    void OnlyTheSampleIsWriteProtected_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("protectedFile");
        QTest::newRow("das Muster") << "MUSTER.SKI" << true;
        QTest::newRow("eigene muster.ski") << "eigene/muster.ski" << false;
        QTest::newRow("eigene MUSTER.SKI") << "eigene/MUSTER.SKI" << false;
    }

    void OnlyTheSampleIsWriteProtected()
    {
        QFETCH(QString, name);
        QFETCH(bool, protectedFile);
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        // The program's folder holds the sample.
        f.Sketch(QStringLiteral("MUSTER.SKI"));
        QVERIFY(QDir(f.Dir.path()).mkpath(QStringLiteral("eigene")));
        const QString path = f.Sketch(name);
        QCOMPARE(s.IsSample(path), protectedFile);
        s.OpenSketchFile(path);
        QCOMPARE(TSketchSession::WriteProtected(path), protectedFile);
        QCOMPARE(s.Editable(), !protectedFile);
    }

    // Escape answers every question of the session with its safe choice: the command stops,
    // nothing is written, discarded or deleted.
    void EscapeTakesTheSafeWay_data()
    {
        QTest::addColumn<QString>("question");
        QTest::newRow("106 bei Neu") << "new";
        QTest::newRow("106 bei Öffnen") << "open";
        QTest::newRow("106 beim Schließen") << "close";
        QTest::newRow("Datei ersetzen") << "replace";
        QTest::newRow("109 Endfassung speichern unter") << "final save as";
        QTest::newRow("Ausdruck würde gekürzt") << "cut";
        QTest::newRow("Wiederherstellen") << "recovery";
        QTest::newRow("beschädigte Sicherung") << "damaged";
        QTest::newRow("1023 Partner löschen") << "partner";
        QTest::newRow("128 Seite verlassen") << "page";
    }

    void EscapeTakesTheSafeWay()
    {
        QFETCH(QString, question);
        TSessionFixture f;
        TSketchSession& s = *f.Session;
        TSketchForm form = CompleteForm();
        if (question == u"cut")
            form.Description = QStringLiteral("Zeile\r\n").repeated(80);
        if (question == u"partner") {
            form.JointChoice = QStringLiteral("1");
            form.JointTitle = QStringLiteral("Verbund");
            form.SetPartnerRowCount(2);
            form.Partners[0].Name = QStringLiteral("Meier");
            form.Partners[1].Name = QStringLiteral("Schulz");
        }
        const QString path = f.Sketch(QStringLiteral("antrag.ski"), form);
        s.OpenSketchFile(path);
        if (question == u"final save as") {
            f.Dialogs.MessageAnswers = {TDlgResult::Ok, TDlgResult::Ok};
            f.Dialogs.SaveAnswers = {f.Path(QStringLiteral("x.ski"))};
            s.CreateFinalVersion({});
            QVERIFY(s.FinalVersion());
        }
        if (question == u"recovery" || question == u"damaged") {
            // A recovery file that another window left behind.
            QString orphan;
            {
                TRecovery crashed(f.Path(QStringLiteral("recovery")));
                TFileProcessor content;
                SketchTransfer::CollectForm(CompleteForm(), content);
                content.WriteHeader();
                QVERIFY(crashed.Write(content, path));
                orphan = crashed.Path();
            }
            if (question == u"damaged") {
                QFile file(orphan);
                QVERIFY(file.open(QIODevice::ReadWrite));
                file.seek(40);
                file.write("damaged");
            }
        }
        const QStringList files = f.Files();
        if (question != u"final save as" && question != u"recovery" && question != u"damaged" &&
            question != u"partner")
            s.EditText(Field("Edit0100"), QStringLiteral("geändert"));
        const TSketchForm edited = s.Form();
        f.Dialogs.EscapeAll = true;
        if (question == u"new") {
            s.New();
        } else if (question == u"open") {
            s.Open();
            QVERIFY(f.Dialogs.OpenRequests.isEmpty());
        } else if (question == u"close") {
            QVERIFY(!s.Close());
        } else if (question == u"replace") {
            // A new sketch saved as antrag.dat, whose sketch file antrag.ski exists.
            TSessionFixture g;
            g.Session->EditText(Field("Edit0100"), QStringLiteral("neu"));
            const QString existing = g.Sketch(QStringLiteral("antrag.ski"));
            const QByteArray old = Bytes(existing);
            g.Dialogs.EscapeAll = true;
            g.Dialogs.SaveAnswers = {g.Path(QStringLiteral("antrag.dat"))};
            QVERIFY(!g.Session->Save());
            QCOMPARE(g.Dialogs.Messages.size(), 1);
            QCOMPARE(Bytes(existing), old);
            QVERIFY(g.Session->Modified());
        } else if (question == u"final save as") {
            QVERIFY(!s.SaveAs());
            QVERIFY(s.FinalVersion());
        } else if (question == u"cut") {
            s.CreateFinalVersion({});
            QVERIFY(!s.FinalVersion());
            QVERIFY(f.Dialogs.SaveRequests.isEmpty());
        } else if (question == u"recovery" || question == u"damaged") {
            s.OfferRecovery();
            QCOMPARE(s.Recovery().Orphans().size(), 1);
        } else if (question == u"partner") {
            s.Form().Partners[0].Name.clear();
            QVERIFY(!s.AskDeletePartnerRow(0));
            QCOMPARE(s.Form().Partners.size(), 3);
        } else if (question == u"page") {
            s.TakeDate(false, 0, true);
            QVERIFY(!s.MayLeavePageOne());
        }
        if (question != u"replace")
            QVERIFY(!f.Dialogs.Messages.isEmpty());
        if (question != u"partner" && question != u"page") {
            QVERIFY(s.Form() == edited);
            QCOMPARE(f.Files(), files);
        }
    }
};

QTEST_GUILESS_MAIN(SessionRulesTest)
#include "SessionRulesTest.moc"
