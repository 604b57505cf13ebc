// Number masks of the layout language: up to three sections "positive;negative;zero" with
// "0" and "#" digit places, a "." decimal point and "," for thousands grouping. The output
// uses the separators of the given locale.
#pragma once

#include <QByteArrayView>
#include <QLocale>
#include <QString>

namespace NumberMask {

QString Format(double value, QByteArrayView mask, const QLocale& locale = QLocale());

} // namespace NumberMask
