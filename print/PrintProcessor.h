// TPrintProcessor: draws templates of the layout language on a print canvas. One instance
// serves one print job; the values that items show come from its own variable table.
#pragma once

#include "LytRes.h"
#include "PrintCanvas.h"
#include "VarTab.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace Lyt {
class TParams;
}

class TPrintProcessor
{
public:
    // Limits of the memo page guards, internal units below the top of the printable area.
    static constexpr int MemoGuard = 28000;
    static constexpr int FlowingMemoGuard = 26200;
    static constexpr int MaxValueLength = 4096;
    static constexpr int MaxStringLength = 255;

    // The canvas must outlive the processor.
    explicit TPrintProcessor(TPrintCanvas& canvas,
                             const LytStore::Lines& store = LytStore::BuiltIn());

    // Where the calibration values are read.
    void SetIniFile(const QString& storeName, const QString& section);
    // Replaces the print variables by a copy of the document's table.
    void AssignVars(const TVarTab& table);
    // Loads the calibration of the named printer; an empty name keeps calibration 0.
    void LoadCorrection(const QString& printerName);
    // Sets the calibration as LoadCorrection does, from values in mm and percent.
    void SetCorrection(int xMm, int yMm, int widthPercent);

    // Starts the document and reads the page-setup line; false when the output cannot be
    // started (the caller reports it and treats the job as not printed).
    bool BeginPrint(const QString& title);
    // Texts are Windows-1252. SetString cuts to 255 characters; SetText stores nothing for an
    // empty text. Both return false when nothing was stored.
    bool SetString(const QByteArray& name, const QByteArray& text);
    bool SetText(const QByteArray& name, const QByteArray& text);
    bool SetFloat(const QByteArray& name, double value);
    // Draws the named block; false when it or a flowing memo did not fit.
    bool PrintBlock(const QByteArray& name);
    // Next page; counts the page and stores the count as "PageNR".
    bool NewPage();
    // Ends the document, or discards it when success is false. False when the output could
    // not be written.
    bool EndPrint(bool success);

    // Prints the calibration test page as a document of its own.
    bool TestPage(int xMm, int yMm, int widthPercent);

    // Where the named block would end (flow position after its header plus its height),
    // without drawing; empty when no block carries the name.
    std::optional<int> BlockBottom(const QByteArray& name);

    // Names of the text variables whose text did not show whole since BeginPrint, each once,
    // in the order found: a fixed memo ("/$M") with a text line below its box, cut at the box
    // edge or left at the page guard, or a value item cut at its width limit (ML=). Blank
    // lines do not count; a flowing memo ("/$W") keeps its rest in the variable instead.
    const QList<QByteArray>& CutTexts() const { return cutTexts_; }

    // How a fixed memo ("/$M") took its text: the lines the whole text needs at the box's
    // width, the lines the box shows, and the characters from the first line that is not shown
    // whole to the end of the text (0 exactly when the memo is not among CutTexts()).
    struct TTextFit
    {
        QByteArray name;
        int lines = 0;
        int room = 0;
        qsizetype length = 0; // characters of the text
        qsizetype left = 0;
    };
    // Each fixed memo printed since BeginPrint, in print order.
    const QList<TTextFit>& TextFits() const { return textFits_; }

    TVarTab& Vars() { return vars_; }
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }
    int CalibrationX() const { return calibrationX_; }
    int CalibrationY() const { return calibrationY_; }
    int WidthCorrection() const { return widthCorrection_; }
    int WidthPercentage() const { return widthPercentage_; }
    int PageLimit() const { return pageLimit_; }
    int FlowPosition() const { return flow_; }
    int BlockHeight() const { return blockHeight_; }
    int RightEdge() const { return rightEdge_; }
    int PageCounter() const { return pageCounter_; }
    const QString& JobTitle() const { return title_; }

private:
    enum class Align
    {
        Left,
        Centre,
        Right
    };

    bool IsBlockBegin(const QByteArray& line, const QByteArray& name) const;
    bool BlockHeader(const QByteArray& line);
    void ReadPageSetup();
    bool ValueItem(const QByteArray& params);
    bool MemoItem(const QByteArray& params, bool flowingKind);
    bool Rectangle(const QByteArray& params);
    void PageBreak();
    void ApplyFont(const QByteArray& spec);
    static Align AlignOf(const std::optional<QByteArray>& value);
    static int AlignedLeft(Align align, int left, int right, int width);
    int TextY(const Lyt::TParams& params, int invalid) const;
    void NoteCut(const QByteArray& name);

    TPrintCanvas& canvas_;
    TLytRes reader_;
    TVarTab vars_;
    QString iniName_;
    QString iniSection_;
    int originX_ = 0;
    int originY_ = 0;
    int calibrationX_ = 0;
    int calibrationY_ = 0;
    int widthCorrection_ = 0;
    int widthPercentage_ = 0;
    int pageLimit_ = 0;
    int flow_ = 0;
    int blockHeight_ = 0;
    int rightEdge_ = 0;
    int footerReserve_ = 0;
    int memoWidth_ = 0;
    int memoHeight_ = 0;
    QString title_;
    TCanvasFont font_;
    int pageCounter_ = 0;
    QList<QByteArray> cutTexts_;
    QList<TTextFit> textFits_;
};
