/*
 * Helpers and a fixture for the session tests. Day turns a calendar date into the number DateValue
 * uses. CompleteForm fills every field a sketch needs, and WriteSketch turns a form into a file on
 * disk. Each fixture sets a German default locale, builds a session over its own temporary folder
 * and recovery folder, and connects the session to the counting view.
 */
#include "SessionFixture.h"

#include "AgencyTable.h"
#include "DateValue.h"
#include "FileProc.h"
#include "SketchTransfer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>


double Day(int y, int m, int d)
{
    return DateValue::FromDate(QDate(y, m, d));
}

// The last text shown, empty when none was.
QString LastText(const TFakeDialogs& dialogs)
{
    const QStringList texts = dialogs.MessageTexts();
    return texts.isEmpty() ? QString() : texts.constLast();
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}



// A complete sketch, 2027 to 2030 with an amount for each year.
TSketchForm CompleteForm()
{
    // The number format comes from the default locale at the time of the call.
    TSketchForm form(TNumberFormat::FromLocale(QLocale()));
    form.Agency = AgencyTable::DisplayNames().constFirst();
    form.Topic = QStringLiteral("Thema");
    form.Institution = QStringLiteral("Institut");
    form.Street = QStringLiteral("Weg 1");
    form.PostBox = QStringLiteral("12");
    form.Postcode = QStringLiteral("12345");
    form.Town = QStringLiteral("Stadt");
    form.LeaderName = QStringLiteral("Name");
    form.LeaderFirstName = QStringLiteral("Vorname");
    form.Phone = QStringLiteral("0228/1-0");
    form.Description = QStringLiteral("Kurz.");
    form.Place = QStringLiteral("Stadt");
    form.SignDate = Day(2026, 12, 1);
    form.CallChoice = QStringLiteral("2");
    form.JointChoice = QStringLiteral("2");
    form.FinanzGridSetEditText(TSketchForm::ColExternal, QStringLiteral("0"));
    form.DecEditPersonalChange(100000);
    form.FinanzGridSetEditText(TSketchForm::ColQuota, QStringLiteral("100"));
    form.SetPeriod(Day(2027, 1, 1), Day(2030, 12, 31));
    // Rows 0 to 3 are the four years of the period set just before, 2027 to 2030, and get 1000,
    // 2000, 3000 and 4000.
    for (int i = 0; i < 4; ++i)
        form.ZuwendungGridSetEditText(i, QString::number(1000 * (i + 1)));
    return form;
}

void WriteSketch(const QString& path, const TSketchForm& form)
{
    TFileProcessor file;
    SketchTransfer::CollectForm(form, file);
    file.WriteHeader();
    file.SaveToFile(path);
}

TSessionFixture::TSessionFixture()
{
    // The locale is set before the session is built, so everything made from QLocale() afterwards
    // uses German number separators.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The recovery folder is inside the temporary folder, so the recovery files of each fixture
    // stay apart.
    Session = std::make_unique<TSketchSession>(Dialogs, Dir.path(), Path("recovery"));
    Session->SetView(&View);
}

TSessionFixture::~TSessionFixture()
{
    // The members are destroyed after this body runs, and Dir goes last, so the folder still
    // exists here.
    Session->Recovery().Remove();
}

QString TSessionFixture::Sketch(const QString& name, const TSketchForm& form)
{
    WriteSketch(Path(name), form);
    return Path(name);
}

QStringList TSessionFixture::Files() const
{
    // Only files are listed, sorted by name, so subfolders such as "eigene" are not part of the
    // list.
    return QDir(Dir.path()).entryList(QDir::Files, QDir::Name);
}
