// TOpenPointsDock: "Was fehlt noch?", the side panel that lists, while the user fills the
// sketch, line for line what the final version's check lists (TFieldTable::MissingFields: the
// required and the recommended fields, a project period in the wrong order, partner rows
// without a name, the amounts beyond their limits). A click on an entry asks for its field; the
// panel only shows, it never blocks.
#pragma once

#include "FieldTable.h"
#include "SketchForm.h"

#include <QDockWidget>
#include <QList>
#include <QString>

class QListWidget;
class QListWidgetItem;

class TOpenPointsDock : public QDockWidget
{
    Q_OBJECT

public:
    inline static const QString Title = QStringLiteral("Was fehlt noch?");
    inline static const QString LimitsHeading = TFieldTable::LimitsHeading;
    inline static const QString Ready = QStringLiteral("Die Skizze ist bereit für die Endfassung.");

    // One line of the panel: its text and the control of its field (empty for a heading).
    struct TPoint
    {
        QString text;
        QString control;

        bool operator==(const TPoint&) const = default;
    };

    explicit TOpenPointsDock(QWidget* parent = nullptr);

    // The lines for a form: the check's headings and lines.
    static QList<TPoint> Points(const TSketchForm& form);
    // The count on the status line: "3 Angaben fehlen noch", or that the sketch is ready.
    static QString CountText(int count);

    // Shows the open points of the form (nothing is redrawn when they are the same).
    void Show(const TSketchForm& form);
    // How many fields and amounts the panel lists.
    int Count() const { return count_; }
    QListWidget* List() const { return list_; }

signals:
    // The user chose the entry of a field.
    void FieldChosen(const QString& control);

private:
    void Chosen(QListWidgetItem* item);

    QListWidget* list_;
    QList<TPoint> shown_;
    int count_ = -1;
};
