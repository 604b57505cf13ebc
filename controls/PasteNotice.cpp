/*
 * Gathers what one paste left out into a single static report and, when the outermost TPaste scope
 * ends, says it once through the Reported signal. Nested TPaste objects find the report open and
 * neither reset nor close it. Cut, Refused, Left and LinesLeft change nothing while no report is
 * open.
 */
#include "PasteNotice.h"

#include <QPointer>
#include <QWidget>

namespace {

struct TReport
{
    bool open = false;
    QPointer<QWidget> field;
    int limit = 0;
    int cut = 0;
    bool refused = false;
    QString left;
    int lines = 0;
};

TReport& Current()
{
    static TReport report;
    return report;
}

} // namespace

TPasteNotice& TPasteNotice::Instance()
{
    static TPasteNotice notice;
    return notice;
}

TPasteNotice::TPaste::TPaste(QWidget* field, int limit) : outer_(!Current().open)
{
    // Only the scope that finds no report open starts a fresh one for its field and limit.
    if (outer_)
        Current() = TReport{true, field, limit, 0, false, QString(), 0};
}

TPasteNotice::TPaste::~TPaste()
{
    if (!outer_)
        return;
    const TReport report = Current();
    // Reset before emitting, so a slot that pastes again opens its own report.
    Current() = TReport();
    const QString text =
        Text(report.cut, report.refused, report.limit, report.left, report.lines);
    // The QPointer is null if the field was destroyed during the paste, and then nothing is said.
    if (!text.isEmpty() && report.field)
        emit Instance().Reported(report.field, text);
}

void TPasteNotice::Cut(int count)
{
    if (Current().open)
        Current().cut += count;
}

void TPasteNotice::Refused(int count)
{
    if (Current().open) {
        // A refusal replaces any earlier cut count instead of adding to it.
        Current().cut = count;
        Current().refused = true;
    }
}

void TPasteNotice::Left(const QString& chars)
{
    if (Current().open)
        Current().left += chars;
}

void TPasteNotice::LinesLeft(int count)
{
    if (Current().open)
        Current().lines += count;
}

QString TPasteNotice::Text(int cut, bool refused, int limit, const QString& left, int lines)
{
    QStringList parts;
    if (lines > 0) {
        parts.append((lines == 1 ? QStringLiteral("Das Feld nimmt nur eine Zeile: %1 weitere "
                                                  "Zeile wurde nicht übernommen")
                                 : QStringLiteral("Das Feld nimmt nur eine Zeile: %1 weitere "
                                                  "Zeilen wurden nicht übernommen"))
                         .arg(lines));
    }
    // The limit is named only when the field has one; e.g. limit 40 appends " (höchstens 40
    // Zeichen)".
    const QString most =
        limit > 0 ? QStringLiteral(" (höchstens %1 Zeichen)").arg(limit) : QString();
    if (refused) {
        parts.append(QStringLiteral("Der eingefügte Text (%1 Zeichen) ist länger, als das Feld "
                                    "erlaubt%2, und wurde nicht übernommen")
                         .arg(cut)
                         .arg(most));
    } else if (cut > 0) {
        parts.append((cut == 1 ? QStringLiteral("%1 Zeichen passte nicht in das Feld%2")
                               : QStringLiteral("%1 Zeichen passten nicht in das Feld%2"))
                         .arg(cut)
                         .arg(most));
    }
    // Counted and listed by character, also beyond the basic plane.
    const QList<uint> chars = left.toUcs4();
    if (!chars.isEmpty()) {
        // Works on code points, so a character outside the basic plane counts once; e.g. left
        // "ää€" gives count 3 and the list "ä €", in order of first appearance.
        QStringList distinct;
        for (const uint c : chars) {
            const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
            if (!distinct.contains(one))
                distinct.append(one);
        }
        parts.append((chars.size() == 1
                          ? QStringLiteral("%1 Zeichen (%2) ist im Formular nicht möglich")
                          : QStringLiteral("%1 Zeichen (%2) sind im Formular nicht möglich"))
                         .arg(chars.size())
                         .arg(distinct.join(u' ')));
    }
    // Parts follow in the order lines, length, characters; an empty list gives an empty text,
    // which the destructor takes as nothing to say.
    return parts.join(QStringLiteral("; "));
}
