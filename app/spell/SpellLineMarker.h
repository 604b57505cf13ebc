// TSpellLineMarker: the red wavy underline under misspelled words in a one-line field. A line
// edit has no character formats of its own, so the marker watches the field's paint events:
// it lets the field paint itself and then draws the underlines over it, clipped to the
// field's text area. Each character's place comes from a text layout of the field's text in
// the field's font, shifted by where the field shows its caret; that takes the frame, the
// text margins and the scrolling of a text longer than the field into account.
#pragma once

#include "SpellChecker.h"

#include <QLine>
#include <QList>
#include <QObject>

#include <functional>

class QLineEdit;

class TSpellLineMarker : public QObject
{
    Q_OBJECT

public:
    // What to underline in the field's text (empty while the check is off).
    using TFinder = std::function<QList<TSpellSpan>(const QString&)>;

    // The marker watches the field; it is a child of parent (or of the field).
    TSpellLineMarker(QLineEdit* edit, TFinder finder, QObject* parent = nullptr);

    // Where the underlines of the spans lie in the field, in its coordinates: from the left
    // edge of a word's first character to the right edge of its last, at the height of the
    // underline (the line the wave runs along).
    static QList<QLine> Underlines(const QLineEdit* edit, const QList<TSpellSpan>& spans);
    // How many times the marker drew over the field.
    qint64 Paints() const { return paints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint();

    QLineEdit* edit_;
    TFinder finder_;
    qint64 paints_ = 0;
};
