/*
 * The panel adds only a constructor; all behaviour comes from TCustomZelPanel.
 */
#include "ZelPanel.h"

TZelPanel::TZelPanel(QWidget* parent) : TCustomZelPanel(parent) {}
