/*
 * Debounces the form's follow-ups: each edit restarts a 250 ms single-shot timer, and its timeout
 * refreshes the open points and then the print fit. Nothing runs before Begin, which shows the
 * open points at once and starts the timer. The print canvas is made on the first fit, handed to
 * the session, and taken back from it on destruction.
 */
#include "FormFollowUp.h"

#include "FormPage.h"
#include "OpenPointsDock.h"
#include "Ovixcmp.h"
#include "QtPrintCanvas.h"
#include "SketchSession.h"

#include <QTimer>

TFormFollowUp::TFormFollowUp(TSketchSession& session, TOpenPointsDock& dock, TZelPanel& count,
                             std::function<QList<TFormPage*>()> pages, QObject* parent)
    : QObject(parent), session_(session), dock_(dock), count_(count), pages_(std::move(pages)),
      timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    // Restarting a running single-shot timer delays it, so a burst of edits gives one timeout 250
    // ms after the last.
    timer_->setInterval(SettleDelayMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        ShowOpenPoints();
        ShowPrintFit();
    });
    // Fast typing pays for neither: both follow once the typing pauses.
    connect(&session_, &TSketchSession::FormEdited, this, &TFormFollowUp::Settle);
}

TFormFollowUp::~TFormFollowUp()
{
    // The session holds a pointer to printMeasure_, which is destroyed with this object.
    session_.SetPrintMeasure(nullptr);
}

void TFormFollowUp::Begin()
{
    if (begun_)
        return;
    begun_ = true;
    ShowOpenPoints();
    Settle();
}

void TFormFollowUp::Settle()
{
    if (begun_)
        timer_->start();
}

void TFormFollowUp::PageBuilt()
{
    // Forces the next fit to reach the new page even when the texts are unchanged.
    shownFit_.reset(); // its lines are new
    Settle();
}

void TFormFollowUp::ShowOpenPoints()
{
    if (!begun_)
        return;
    dock_.Show(session_.Form());
    count_.SetCaption(session_.FinalVersion() ? FinalVersionText
                                              : TOpenPointsDock::CountText(dock_.Count()));
}

void TFormFollowUp::MakePrintMeasure()
{
    if (printMeasure_)
        return;
    printMeasure_ = std::make_unique<TQtPrintCanvas>();
    session_.SetPrintMeasure(printMeasure_.get());
}

void TFormFollowUp::ShowPrintFit()
{
    // Only the texts of the boxes (and the agency's address) decide how they fit.
    const TSketchForm& form = session_.Form();
    const TFitTexts texts{form.Agency, form.Topic, form.Institution, form.Description};
    // Equal texts skip the measurement.
    if (shownFit_ == texts)
        return;
    shownFit_ = texts;
    MakePrintMeasure();
    const TSketchPrintResult fit = session_.PrintFit();
    for (TFormPage* page : pages_())
        page->ShowPrintFit(fit);
}
