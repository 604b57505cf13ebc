#include "FakeSketchWindow.h"

#include "AgencyTable.h"
#include "DateValue.h"
#include "SketchHeader.h"
#include "TestFiles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

TFakeSketchWindow::TFakeSketchWindow(const QString& programDir)
    : Session(Fake, programDir), Document(Session.Document()), SketchForm(Session.Form())
{
    Owner.resize(792, 567);
    Session.SetOwner(&Owner);
}

bool TFakeSketchWindow::Load(const QString& path)
{
    // The sample's name would make the file write-protected: a copy under another name.
    QString source = path;
    static QTemporaryDir copies;
    if (QFileInfo(path).fileName().compare(TSketchSession::SampleName, Qt::CaseInsensitive) == 0) {
        source = copies.filePath(QStringLiteral("muster-%1.ski").arg(qHash(path)));
        if (!TestFiles::CopyWritable(path, source))
            return false;
    }
    Session.OpenSketchFile(source);
    Final = Session.FinalVersion();
    return QFileInfo(Session.FileName()) == QFileInfo(source);
}

bool TFakeSketchWindow::LoadSample()
{
    return Load(QStringLiteral(OVIX_SAMPLE_SKETCH));
}

void TFakeSketchWindow::MakeFinal(const QByteArray& identifier)
{
    Document.SetString(SketchHeader::BarCodeName, identifier);
    Document.SetDate(SketchHeader::DispatchName, DateValue::FromDate(QDate::currentDate()));
    Final = true;
}

void TFakeSketchWindow::CreateFinalVersion()
{
    ++FinalVersionCalls;
    if (FinalVersionScript)
        FinalVersionScript(*this);
}
