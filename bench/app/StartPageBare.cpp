// bench_start_page_bare: what a start of the window cannot do with less. A main window of
// 792 x 567 built like ovix-Skizze's first page, with plain Qt widgets and no logic: the menu bar
// with its four menus and their items, the tool bar with four buttons, the three tabs, on the
// first one as many labels, line edits, text areas and combo boxes as the real page (in two
// framed panels and a summary), the side panel with a list, and two status fields. It quits on
// the event-loop turn after its first paint. It has the window's font (Arial, 12 pixels), its
// labels' texts and its small tool-bar pictures.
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
        // (the 16-pixel picture, as the window's buttons have it)
        button->setIcon(QIcon(QApplication::style()->standardPixmap(icon)));
        button->setAutoRaise(true);
        button->setFixedSize(25, 25);
        layout->addWidget(button);
    }
    layout->addStretch();
    return bar;
}

// The first page: the same widgets with the same texts in three framed panels, as the window
// has them (OVIX_START_COUNT=texts lists the window's labels).
QWidget* FirstPage()
{
    const QStringList labels = {
        "Projektträger", "0001", "für das im folgenden beschriebene Vorhaben für den "
        "Planzeitraum  vom", "bis", "Thema", "0100", "", "Name der Institution", "0110", "",
        "Straße", "0120", "Postfach", "0130", "Postleitzahl", "0150", "Ort", "0160",
        "Projektleitung Name", "0260", "Vorname", "akad. Grad", "Telefon (mit Vorwahl-Nr.)",
        "0270", "E-Mail-Adresse der Projektleitung", "0280", "Fax  (mit Vorwahl-Nr.)", "0281",
        "Betrag der geplanten Fördermittel ", "EUR", "%             der Gesamtmittel von",
        "EUR"};
    static_assert(TextAreas == 2 && ComboBoxes == 1);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    int label = 0, lines = 0;
    const auto panel = [&](int labelCount, int lineCount, bool withAreas) {
        auto* frame = new QFrame;
        frame->setFrameShape(QFrame::StyledPanel);
        auto* grid = new QGridLayout(frame);
        int row = 0;
        if (withAreas) {
            grid->addWidget(new QComboBox, row++, 2, 1, 4);
            for (int i = 0; i < TextAreas; ++i) {
                auto* area = new QPlainTextEdit;
                area->setFixedHeight(40);
                grid->addWidget(area, row++, 2, 1, 4);
            }
        }
        for (int i = 0; i < labelCount; ++i, ++label)
            grid->addWidget(new QLabel(labels.value(label)), row + i / 6, i % 6);
        row += labelCount / 6 + 1;
        for (int i = 0; i < lineCount; ++i, ++lines)
            grid->addWidget(new QLineEdit, row + i / 3, 1 + 2 * (i % 3));
        column->addWidget(frame);
    };
    panel(18, 6, true);
    panel(10, 6, false);
    panel(Labels - 28, LineEdits - 12, false);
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
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(12);
        window.setFont(font);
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
