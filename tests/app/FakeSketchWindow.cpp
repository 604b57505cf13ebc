/*
 * Gives the test window a real session: the constructor attaches the owner widget and the
 * print-output chooser, Load and LoadSample open files through the session's own open path,
 * MakeFinal writes the current document with an identifier and today's dispatch date into a new
 * file and reopens it, and PrintSketch counts each request and passes it on with ConfirmMissing.
 */
#include "FakeSketchWindow.h"

#include "AgencyTable.h"
#include "DateValue.h"
#include "PrintTarget.h"
#include "SketchHeader.h"
#include "TestFiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Document and SketchForm bind to parts of Session, so Session must be declared before them in the
// class, as it is.
TFakeSketchWindow::TFakeSketchWindow(const QString& programDir)
    : Session(Fake, programDir), Document(Session.Document()), SketchForm(Session.Form())
{
    Owner.resize(792, 567);
    Session.SetOwner(&Owner);
    Session.SetPrintOutputs(&TPrintTarget::Choose);
}

bool TFakeSketchWindow::Load(const QString& path)
{
    // The sample's name would make the file write-protected: a copy under another name.
    QString source = path;
    // Static, so copies last until the test process ends; each path hash gets one name, so loading
    // the same sample again reuses its copy.
    static QTemporaryDir copies;
    if (QFileInfo(path).fileName().compare(TSketchSession::SampleName, Qt::CaseInsensitive) == 0) {
        source = copies.filePath(QStringLiteral("muster-%1.ski").arg(qHash(path)));
        if (!TestFiles::CopyWritable(path, source))
            return false;
    }
    Session.OpenSketchFile(source);
    // The open counts as accepted only when the session's current file is the same file as the one
    // asked for.
    return QFileInfo(Session.FileName()) == QFileInfo(source);
}

bool TFakeSketchWindow::LoadSample()
{
    return Load(QStringLiteral(OVIX_SAMPLE_SKETCH));
}

bool TFakeSketchWindow::MakeFinal(const QByteArray& identifier)
{
    static QTemporaryDir folders;
    const QString folder = folders.filePath(QString::number(qHash(identifier)));
    QDir().mkpath(folder);
    const QString path = folder + u'/' + QString::fromLatin1(identifier) + QStringLiteral(".ski");
    TFileProcessor file;
    file.Table.LoadFromStream(Document.Data());
    file.SetString(SketchHeader::BarCodeName, identifier);
    file.SetDate(SketchHeader::DispatchName, DateValue::FromDate(QDate::currentDate()));
    file.WriteHeader();
    // The file of an earlier call with the same identifier is removed before the new one is saved.
    QFile::remove(path);
    file.SaveToFile(path);
    Session.OpenSketchFile(path);
    return Session.FinalVersion();
}

TPrintOutcome TFakeSketchWindow::PrintSketch(TPrintRequest request)
{
    ++PrintRequests;
    // ConfirmMissing replaces whatever the caller put into the request.
    request.confirmMissing = ConfirmMissing;
    return Session.Print(request);
}
