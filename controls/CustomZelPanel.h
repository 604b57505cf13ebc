// Panel with a caption that reports every change of it (the main window's status line). With
// WordWrap a caption that does not fit on one line goes on in further lines, and the panel
// asks its layout for the height they need.
#pragma once

#include <QColor>
#include <QFrame>

class TCustomZelPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)

public:
    explicit TCustomZelPanel(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    // A new caption raises OnChange and then repaints; the same caption does nothing.
    void SetCaption(const QString& caption);

    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment alignment);

    QColor Color() const;
    void SetColor(const QColor& color);

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return FWordWrap; }
    int heightForWidth(int width) const override;

signals:
    void OnChange(TCustomZelPanel* sender);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The panel's height around text of the given height (frame and margin).
    int HeightFor(int textHeight) const;

    QString FCaption;
    Qt::Alignment FAlignment = Qt::AlignCenter;
    bool FWordWrap = false;
};
