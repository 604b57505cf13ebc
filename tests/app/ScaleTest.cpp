// At 200 % (QT_SCALE_FACTOR=2) on a screen of 1280 x 1024 pixels the window fits, and every
// control of every page can be scrolled into view whole, its label beside it uncut.
#include "WindowFixture.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using namespace WindowTest;

namespace {

// The screen in device pixels, and the window's room on it in the program's units.
constexpr QSize Screen(1280, 1024);
constexpr qreal Scale = 2.0;

QString Describe(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

} // namespace

class ScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QuietSettings(); }

    void WindowFitsTheScreen()
    {
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        QCOMPARE(w.devicePixelRatioF(), Scale);
        const QSize minimum = w.minimumSizeHint().expandedTo(w.minimumSize()) * Scale;
        qInfo("minimum window size at 200 %%: %d x %d device pixels", minimum.width(),
              minimum.height());
        // Room for the title bar and a task bar.
        QVERIFY2(minimum.width() <= Screen.width() && minimum.height() <= Screen.height() - 80,
                 qPrintable(QStringLiteral("%1 x %2").arg(minimum.width()).arg(minimum.height())));
    }

    void EveryControlScrollsIntoView_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Basis-Daten") << 0;
        QTest::newRow("Projektbeschreibung") << 1;
        QTest::newRow("Finanzdaten und Partner") << 2;
    }

    void EveryControlScrollsIntoView()
    {
        QFETCH(int, page);
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        w.Page2();
        w.Page3();
        w.resize(QSize(Screen.width(), Screen.height() - 80) / Scale);
        w.PageControl1->setCurrentIndex(page);
        Settle();
        QWidget* sheet = w.PageControl1->widget(page);
        auto* scroll = sheet->findChild<QScrollArea*>();
        QVERIFY(scroll);
        int checked = 0;
        for (QWidget* control : sheet->findChildren<QWidget*>()) {
            const bool shown = control->isVisibleTo(sheet) && !control->isWindow();
            const bool input = control->focusPolicy() & Qt::TabFocus;
            auto* label = qobject_cast<QLabel*>(control);
            if (!shown || (!input && !label) || control->objectName().startsWith(u"qt_") ||
                control == scroll || !scroll->widget()->isAncestorOf(control) ||
                qobject_cast<QAbstractItemView*>(control->parentWidget()))
                continue;
            // Scrolled as the user would: the control in the middle of the view, or its
            // start where it is wider or taller than the view.
            const QPoint at = control->mapTo(scroll->widget(), QPoint(0, 0));
            const QSize room = scroll->viewport()->size();
            scroll->horizontalScrollBar()->setValue(
                at.x() - std::max(0, (room.width() - control->width()) / 2));
            scroll->verticalScrollBar()->setValue(
                at.y() - std::max(0, (room.height() - control->height()) / 2));
            Settle();
            // Whole in the view, or as much of it as the view can hold.
            const QRect inView(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
            const QRect view = scroll->viewport()->rect();
            const QRect seen = view.intersected(inView);
            const QSize wanted = control->size().boundedTo(view.size());
            const QString what = QStringLiteral("%1: %2,%3 %4x%5 in a view of %6x%7, page %8x%9 "
                                                "scroll %10 of %11")
                                     .arg(Describe(control))
                                     .arg(inView.x())
                                     .arg(inView.y())
                                     .arg(inView.width())
                                     .arg(inView.height())
                                     .arg(view.width())
                                     .arg(view.height())
                                     .arg(scroll->widget()->width())
                                     .arg(scroll->widget()->height())
                                     .arg(scroll->horizontalScrollBar()->value())
                                     .arg(scroll->horizontalScrollBar()->maximum());
            QVERIFY2(seen.width() >= wanted.width() && seen.height() >= wanted.height(),
                     qPrintable(what));
            const QRect onWindow(scroll->viewport()->mapTo(&w, seen.topLeft()), seen.size());
            QVERIFY2(w.rect().contains(onWindow), qPrintable(what));
            if (label && !label->wordWrap() && !label->text().isEmpty())
                QVERIFY2(label->width() >= label->minimumSizeHint().width() &&
                             label->height() >= label->minimumSizeHint().height(),
                         qPrintable(label->text()));
            ++checked;
        }
        QVERIFY(checked >= 8);
    }

    // The dark border of a field lies on its outermost pixels, one line on every side, not a
    // second line beside the frame's own.
    void FieldBorderIsOneLineAtTheEdge()
    {
        TFixture f;
        TSkizze& w = f.Open({f.CopySample()});
        QWidget* field = w.Page1()->Edit0120;
        QImage image = field->grab().toImage();
        QCOMPARE(image.devicePixelRatio(), Scale);
        const int width = image.width();
        const int height = image.height();
        const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
        const int midX = width / 2;
        const int midY = height / 2;
        // Outermost two device pixels (one pixel of the program's units) dark, the two inside
        // them not.
        const struct
        {
            const char* side;
            QPoint edge[2];
            QPoint inside[2];
        } sides[] = {
            {"left", {{0, midY}, {1, midY}}, {{2, midY}, {3, midY}}},
            {"right",
             {{width - 1, midY}, {width - 2, midY}},
             {{width - 3, midY}, {width - 4, midY}}},
            {"top", {{midX, 0}, {midX, 1}}, {{midX, 2}, {midX, 3}}},
            {"bottom",
             {{midX, height - 1}, {midX, height - 2}},
             {{midX, height - 3}, {midX, height - 4}}},
        };
        for (const auto& side : sides) {
            for (const QPoint& p : side.edge)
                QVERIFY2(dark(p.x(), p.y()), side.side);
            for (const QPoint& p : side.inside)
                QVERIFY2(!dark(p.x(), p.y()), side.side);
        }
    }
};

int main(int argc, char** argv)
{
    // Before the application exists, as a user's setting would be.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScaleTest.moc"
