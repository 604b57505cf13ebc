// The in-place editor of a TZelStringGrid: every typed character passes the grid's key
// filter first.
#pragma once

#include "ZelLineEdit.h"

class TZelStringGrid;

class TZelGridEditor : public TZelLineEdit
{
    Q_OBJECT

public:
    TZelGridEditor(TZelStringGrid* grid, QWidget* parent);

    void Paste() override;

protected:
    TCharVerdict CharTest(QChar key) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    TZelStringGrid* FGrid;
};
