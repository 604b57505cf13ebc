/*
 * Turns the form's check lines into the dock's list: Points pairs each non-blank line with the
 * control it names, and Show draws those pairs, bold and unselectable when a pair has no control.
 * Entries keep their control under ControlRole, so a click or activation goes through Chosen and
 * emits FieldChosen with that name. count_ counts only entries with a control.
 */
#include "OpenPointsDock.h"

#include "FieldTable.h"

#include <QFont>
#include <QListWidget>

namespace {

// Only entries with a field store their control name here; headings store nothing, which is how
// Chosen tells them apart.
constexpr int ControlRole = Qt::UserRole;

} // namespace

TOpenPointsDock::TOpenPointsDock(QWidget* parent) : QDockWidget(Title, parent)
{
    setObjectName(QStringLiteral("OpenPointsDock"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    toggleViewAction()->setText(QStringLiteral("&Was fehlt noch?"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("OpenPointsList"));
    list_->setAccessibleName(Title);
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setMinimumWidth(220);
    setWidget(list_);
    connect(list_, &QListWidget::itemClicked, this, &TOpenPointsDock::Chosen);
    connect(list_, &QListWidget::itemActivated, this, &TOpenPointsDock::Chosen);
}

QList<TOpenPointsDock::TPoint> TOpenPointsDock::Points(const TSketchForm& form)
{
    // Line for line the final version's check, each entry with the field it names.
    QList<TPoint> points;
    for (const QString& line : TFieldTable::CheckLines(TFieldTable::MissingFields(form))) {
        if (line.trimmed().isEmpty())
            continue; // the blank line between the lists
        const QString title = TFieldTable::CheckLineTitle(line);
        // With a line " Projektbeginn " and title "T" the text is "Projektbeginn – T"; with an
        // empty title it is just the trimmed line.
        points.append(
            {line.trimmed() + (title.isEmpty() ? QString() : QStringLiteral(" – ") + title),
             TFieldTable::CheckLineControl(line)});
    }
    return points;
}

QString TOpenPointsDock::CountText(int count)
{
    if (count == 0)
        return Ready;
    return count == 1 ? QStringLiteral("1 Angabe fehlt noch")
                      : QStringLiteral("%1 Angaben fehlen noch").arg(count);
}

void TOpenPointsDock::Show(const TSketchForm& form)
{
    const QList<TPoint> points = Points(form);
    // count_ starts at -1, so the first call always draws, even when there are no points and
    // shown_ is still empty.
    if (points == shown_ && count_ >= 0)
        return;
    shown_ = points;
    count_ = 0;
    list_->clear();
    for (const TPoint& point : points) {
        auto* item = new QListWidgetItem(point.text, list_);
        if (point.control.isEmpty()) {
            // A heading: bold, and not an entry to choose.
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setFlags(Qt::ItemIsEnabled);
        } else {
            item->setData(ControlRole, point.control);
            item->setToolTip(QStringLiteral("Klicken, um das Feld auszufüllen"));
            ++count_;
        }
    }
    // No entry with a field (only headings or nothing at all): an unselectable Ready line is shown
    // and count_ stays 0.
    if (count_ == 0) {
        auto* item = new QListWidgetItem(Ready, list_);
        item->setFlags(Qt::ItemIsEnabled);
    }
}

void TOpenPointsDock::Chosen(QListWidgetItem* item)
{
    // A null item or a heading gives an empty control, so nothing is emitted.
    const QString control = item ? item->data(ControlRole).toString() : QString();
    if (!control.isEmpty())
        emit FieldChosen(control);
}
