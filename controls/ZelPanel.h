// The status panel as the main window places it.
#pragma once

#include "CustomZelPanel.h"

class TZelPanel : public TCustomZelPanel
{
    Q_OBJECT

public:
    explicit TZelPanel(QWidget* parent = nullptr);
};
