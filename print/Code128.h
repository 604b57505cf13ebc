// Code 128 barcodes in code set B, drawn as filled polygons.
#pragma once

#include "PrintCanvas.h"

#include <QByteArray>

namespace Code128 {

constexpr int StartB = 104;

// Code set B value of a Windows-1252 byte: blank..tilde give 0..94, every other byte 0.
int ValueOf(unsigned char c);

// The check value (0..102) of a text.
int CheckValue(const QByteArray& text);

// Element string: start pattern, one symbol per character, check symbol, stop pattern; a bar
// of w modules is the character '4' + w, a space '/' + w.
QByteArray Encode(const QByteArray& text);

// Width of an element in internal units (0.35 mm per module).
int ElementWidth(char element);

// Number of modules of an element string.
int Modules(const QByteArray& elements);

// Draws the elements from left to right starting at x, top at y; on return x is the
// horizontal centre of the symbol (halves to even).
void DrawPattern(TPrintCanvas& canvas, const QByteArray& elements, int& x, int barHeight, int y);

// Encodes and draws the text.
void DrawBarcode(TPrintCanvas& canvas, const QByteArray& text, int& x, int barHeight, int y);

} // namespace Code128
