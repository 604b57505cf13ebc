// bench_start_page_bare: what a start of the window cannot do with less. A main window of
// 792 x 567 built like ovix-Skizze's first page, with plain Qt widgets and no logic: the menu bar
// with its four menus and their items, the tool bar with four buttons, the three tabs, on the
// first one as many labels, line edits, text areas and combo boxes as the real page (in two
// framed panels and a summary), the side panel with a list, and two status fields. It quits on
// the event-loop turn after its first paint.
//
// OVIX_START_COUNT=1 prints the count of each kind of widget on the first page, to compare
// with the window's (bench_start_window prints its own).
#include "StartProbe.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The first page's widgets, counted on the window's first page (StartProbe::CountWidgets).
constexpr int Labels = 32;
constexpr int LineEdits = 15;
constexpr int TextAreas = 2;
constexpr int ComboBoxes = 1;

void AddMenus(QMainWindow& window)
{
    const QList<QPair<const char*, QStringList>> menus = {
        {"&Datei",
         {"&Neu...", "Ö&ffnen", "&Zuletzt geöffnet", "-", "&Speichern", "Speichern &unter...",
          "-", "&Drucken...", "Seiten&einstellung", "-", "&Beenden"}},
        {"&Bearbeiten",
         {"&Rückgängig", "&Wiederherstellen", "-", "A&usschneiden", "&Kopieren", "E&infügen",
          "-", "&Rechtschreibprüfung"}},
        {"Ansi&cht", {"Was fehlt noch?"}},
        {"&Hilfe",
         {"&ovix-Skizze Hilfe", "-", "&Quickinfo Anzeigen", "E&röffnungsfenster anzeigen",
          "&Startfenster anzeigen", "Inf&o"}}};
    for (const auto& [title, items] : menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        for (const QString& item : items) {
            if (item == QStringLiteral("-"))
                menu->addSeparator();
            else
                menu->addAction(item);
        }
    }
}

QWidget* ToolBar()
{
    auto* bar = new QFrame;
    bar->setFixedHeight(29);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 1, 2, 1);
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton,
          QStyle::SP_FileDialogDetailedView}) {
        auto* button = new QToolButton;
        button->setIcon(QApplication::style()->standardIcon(icon));
        button->setAutoRaise(true);
        button->setFixedSize(25, 25);
        layout->addWidget(button);
    }
    layout->addStretch();
    return bar;
}

// The first page: the same kinds and counts of widgets in framed panels of a grid each.
QWidget* FirstPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    int labels = 0, lines = 0, areas = 0, combos = 0;
    const auto panel = [&](int rows) {
        auto* frame = new QFrame;
        frame->setFrameShape(QFrame::StyledPanel);
        auto* grid = new QGridLayout(frame);
        for (int row = 0; row < rows; ++row) {
            for (int pair = 0; pair < 2; ++pair) {
                if (labels < Labels) {
                    grid->addWidget(new QLabel(QStringLiteral("Bezeichnung %1").arg(labels)), row,
                                    pair * 2);
                    ++labels;
                }
                QWidget* field = nullptr;
                if (combos < ComboBoxes) {
                    field = new QComboBox;
                    ++combos;
                } else if (areas < TextAreas) {
                    field = new QPlainTextEdit;
                    field->setFixedHeight(40);
                    ++areas;
                } else if (lines < LineEdits) {
                    field = new QLineEdit;
                    ++lines;
                }
                if (field)
                    grid->addWidget(field, row, pair * 2 + 1);
            }
        }
        column->addWidget(frame);
    };
    panel(5);
    panel(4);
    // The rest of the labels (numbers of the fields, units) and line edits in a third panel.
    panel(0);
    auto* rest = static_cast<QFrame*>(column->itemAt(2)->widget());
    auto* grid = static_cast<QGridLayout*>(rest->layout());
    int cell = 0;
    while (labels < Labels || lines < LineEdits) {
        if (labels < Labels) {
            grid->addWidget(new QLabel(QStringLiteral("%1").arg(labels)), cell / 8, cell % 8);
            ++labels;
            ++cell;
        }
        if (lines < LineEdits) {
            grid->addWidget(new QLineEdit, cell / 8, cell % 8);
            ++lines;
            ++cell;
        }
    }
    column->addStretch();
    return page;
}

} // namespace

int main(int argc, char* argv[])
{
    TStartProbe::Stage("main");
    int result = 0;
    {
        QApplication app(argc, argv);
        TStartProbe::Stage("application");
        QMainWindow window;
        AddMenus(window);
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(ToolBar());
        auto* tabs = new QTabWidget;
        QWidget* first = FirstPage();
        tabs->addTab(first, QStringLiteral("Basis-&Daten"));
        tabs->addTab(new QWidget, QStringLiteral("&Projektbeschreibung"));
        tabs->addTab(new QWidget, QStringLiteral("&Finanzdaten und Partner"));
        layout->addWidget(tabs, 1);
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(new QLabel, 1);
        bottom->addWidget(new QLabel(QStringLiteral("Was fehlt noch?")));
        layout->addLayout(bottom);
        window.setCentralWidget(central);
        auto* dock = new QDockWidget(QStringLiteral("Was fehlt noch?"));
        auto* list = new QListWidget;
        list->addItem(QStringLiteral("Angabe"));
        dock->setWidget(list);
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        window.resize(792 + dock->sizeHint().width(), 567);
        TStartProbe::CountWidgets(first);
        TStartProbe probe(window);
        window.show();
        TStartProbe::Stage("shown");
        result = app.exec();
    }
    TStartProbe::Stage("ended");
    TStartProbe::ReportPeakMemory();
    return result;
}
