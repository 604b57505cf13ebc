// What a paste left out: characters beyond the field's length limit, and characters a sketch
// file cannot hold. The controls report them while they paste; whoever shows the field (the
// main window's status line) hears of it once per paste, in one sentence.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

class TPasteNotice : public QObject
{
    Q_OBJECT

public:
    static TPasteNotice& Instance();

    // One paste into a field with a length limit (0: none). What is reported until the
    // outermost scope ends is said once, and only when something was left out.
    class TPaste
    {
    public:
        TPaste(QWidget* field, int limit);
        ~TPaste();
        TPaste(const TPaste&) = delete;
        TPaste& operator=(const TPaste&) = delete;

    private:
        bool outer_;
    };

    // Characters of the paste that did not fit behind the length limit.
    static void Cut(int count);
    // The whole paste was refused, being longer than the field takes.
    static void Refused(int count);
    // Characters left out because the form cannot hold them (each as often as it was left out).
    static void Left(const QString& chars);
    // Lines of text after the first, left out by a field of one line.
    static void LinesLeft(int count);

    // The sentence for a paste; empty when nothing was left out.
    static QString Text(int cut, bool refused, int limit, const QString& left, int lines = 0);

signals:
    void Reported(QWidget* field, const QString& text);
};
