#include "FakeSketchWindow.h"

#include "AgencyTable.h"
#include "DateValue.h"
#include "SketchHeader.h"
#include "SketchTransfer.h"

#include <QDate>

TFakeSketchWindow::TFakeSketchWindow(const QString& programDir) : Dir(programDir)
{
    Owner.resize(792, 567);
}

bool TFakeSketchWindow::Load(const QString& path)
{
    if (!Document.LoadFromFile(path))
        return false;
    const QStringList agencies = AgencyTable::DisplayNames();
    SketchTransfer::FillForm(Document, SketchForm, &agencies);
    SketchForm.ApplyChoiceRules(true);
    Final = SketchHeader::Classify(Document).kind == SketchHeader::Kind::FinalVersion;
    return true;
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

int TFakeSketchWindow::AgencyIndex() const
{
    return AgencyTable::IndexOf(SketchForm.Agency);
}

void TFakeSketchWindow::CreateFinalVersion()
{
    ++FinalVersionCalls;
    if (FinalVersionScript)
        FinalVersionScript(*this);
}
