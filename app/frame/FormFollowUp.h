// TFormFollowUp: what the window shows about the form as a whole, once the typing has settled:
// the open points (the side panel and its count beside the status line) and how the texts of
// the boxes fit their printed space (the lines under the text fields). Both are measured again
// only after a pause in the typing, and the fit only when one of its texts changed. Neither
// comes before Begin (the window's first paint, which shows the page and the sketch only).
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class TFormPage;
class TOpenPointsDock;
class TQtPrintCanvas;
class TSketchSession;
class TZelPanel;

class TFormFollowUp : public QObject
{
    Q_OBJECT

public:
    // The open points and the fit follow this long after the last edit.
    static constexpr int SettleDelayMs = 250;
    // The count beside the status line while a final version is shown.
    inline static const QString FinalVersionText = QStringLiteral("Endfassung (nicht änderbar)");

    // pages: the pages built so far.
    TFormFollowUp(TSketchSession& session, TOpenPointsDock& dock, TZelPanel& count,
                  std::function<QList<TFormPage*>()> pages, QObject* parent = nullptr);
    ~TFormFollowUp() override;

    // From now on both follow the form: the open points at once, the fit after a pause.
    void Begin();
    bool Begun() const { return begun_; }
    // Both follow the form after the next pause.
    void Settle();
    // The open points follow the form now.
    void ShowOpenPoints();
    // A page was built: its fit lines show nothing yet.
    void PageBuilt();
    // The canvas that measures texts with the printer's fonts, made when first needed.
    void MakePrintMeasure();

private:
    void ShowPrintFit();

    TSketchSession& session_;
    TOpenPointsDock& dock_;
    TZelPanel& count_;
    std::function<QList<TFormPage*>()> pages_;
    QTimer* timer_;
    // Measures with the printer's fonts what a final version would print (made when needed).
    std::unique_ptr<TQtPrintCanvas> printMeasure_;
    // The texts whose fit the pages show.
    using TFitTexts = std::array<QString, 4>;
    std::optional<TFitTexts> shownFit_;
    bool begun_ = false;
};
