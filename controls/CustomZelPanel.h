// Panel with a caption that reports every change of it (the main window's status line).
#pragma once

#include <QColor>
#include <QFrame>

class TCustomZelPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)

public:
    explicit TCustomZelPanel(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    // A new caption raises OnChange and then repaints; the same caption does nothing.
    void SetCaption(const QString& caption);

    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment alignment);

    QColor Color() const;
    void SetColor(const QColor& color);

    QSize sizeHint() const override;

signals:
    void OnChange(TCustomZelPanel* sender);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FCaption;
    Qt::Alignment FAlignment = Qt::AlignCenter;
};
