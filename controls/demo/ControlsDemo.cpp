// Shows every input control in one window, filled with sample values.
//   controls_demo                    interactive
//   controls_demo --screenshot FILE  saves a picture of the window and ends
#include "Cp1252Filter.h"
#include "DateText.h"
#include "DateValue.h"
#include "Ovixcmp.h"
#include "ZelCmp.h"
#include "ZelStringGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds a grid with one header row, no fixed column and one sample row plus a spare row below it.
// Every column is type 1, shown as #,###,##0.00, and columns 0, 1 and 3 are read-only. The grid is
// returned without a parent and gets one when main adds it to a layout.
TZelStringGrid* MakeFinanceGrid()
{
    auto* grid = new TZelStringGrid;
    // Counts are set before any cell is written, so that SetCells and the per-column setters find
    // the cells and columns in range.
    grid->SetColCount(5);
    grid->SetRowCount(3);
    grid->SetFixedCols(0);
    grid->SetFixedRows(1);
    grid->SetEditing(true);
    const char* headers[] = {"Selbstkosten", "Eigenmittel", "Drittmittel/Einnahmen", "Fördermittel",
                             "Förderquote"};
    // Measured with the grid's own font, so the widths fit the text that the grid will actually
    // draw.
    const QFontMetrics metrics(grid->font());
    for (int col = 0; col < 5; ++col) {
        const QString header = QString::fromUtf8(headers[col]);
        // Wide enough for the header with the font at hand.
        grid->SetColWidths(col, qMax(128, metrics.horizontalAdvance(header) + 12));
        grid->SetCells(col, 0, header);
        grid->SetColType(col, 1);
        grid->SetColAlignment(col, 2);
        // The last column allows 6 characters and the others allow 15.
        grid->SetColMaxLength(col, col == 4 ? 6 : 15);
    }
    // The grid has no focus yet, so these calls only set the flag and leave the Tab stops as they
    // are.
    grid->SetColReadOnly(0, true);
    grid->SetColReadOnly(1, true);
    grid->SetColReadOnly(3, true);
    grid->SetColor(QApplication::palette().color(QPalette::Button));
    // Sample amounts: the first is the sum of the next three (40000 + 10000 + 50000 = 100000), and
    // the last is the fourth as a percentage of the first (50000 / 100000 = 50).
    const char* row[] = {"100000", "40000", "10000", "50000", "50"};
    for (int col = 0; col < 5; ++col)
        grid->SetCells(col, 1, row[col]);
    // SetCells does not go through FilterKey, so a text that the type-1 key filter would refuse
    // can still reach the cell.
    grid->SetCells(0, 2, "abc"); // shown as 0,00
    // This runs after the loop's alignment 2, so it overrides that alignment for column 4 only.
    grid->SetColAlignment(4, 1); // code 1: this column shows no text
    grid->setFixedHeight(100);
    return grid;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Set before any control is built, so anything that formats through the default QLocale uses
    // the German separators.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList args = app.arguments();
    // indexOf gives -1 when the flag is absent, and that case starts the interactive run.
    const qsizetype shot = args.indexOf("--screenshot");

    QWidget window;
    window.setWindowTitle("ovix-Skizze: Eingabeelemente");
    auto* outer = new QVBoxLayout(&window);
    auto* form = new QFormLayout;
    outer->addLayout(form);

    auto* intEdit = new TIntEdit;
    // The value 42 lies within ValMax, so the control shows an accepted value.
    intEdit->SetValMax(100);
    intEdit->SetValue(42);
    form->addRow("TIntEdit (ValMax 100)", intEdit);

    auto* decEdit = new TDecEdit;
    decEdit->SetValue(1234567.891);
    form->addRow("TDecEdit", decEdit);

    auto* koefEdit = new TDecEdit;
    koefEdit->SetDisplKoef(1000);
    koefEdit->SetValue(2.5);
    form->addRow("TDecEdit (DisplKoef 1000)", koefEdit);

    auto* zeroEdit = new TDecEdit;
    zeroEdit->SetShowZeros(false);
    zeroEdit->Clear();
    form->addRow("TDecEdit (ShowZeros aus)", zeroEdit);

    auto* dateEdit = new TDateEdit;
    dateEdit->SetDate(DateValue::FromDate(QDate(2008, 3, 7)));
    form->addRow("TDateEdit", dateEdit);

    auto* zeroDate = new TDateEdit;
    zeroDate->SetShowTextWhenZero(true);
    zeroDate->SetZeroText("offen");
    // A date of 0 with ShowTextWhenZero set shows the ZeroText case.
    zeroDate->SetDate(0);
    form->addRow("TDateEdit (ZeroText)", zeroDate);

    auto* plz = new TPLZEdit;
    plz->SetMaxLength(5);
    plz->setText("01067");
    form->addRow("TPLZEdit", plz);

    auto* tel = new TTelFaxEdit;
    tel->SetMaxLength(25);
    tel->setText("030/1234-56");
    form->addRow("TTelFaxEdit", tel);

    auto* text = new QLineEdit(QString::fromUtf8("Grüße aus Dresden"));
    // The sample text has umlauts and ß, which all exist in Windows-1252, so the filter has
    // nothing to reject.
    TCp1252Filter::Attach(text);
    form->addRow("Text (Windows-1252)", text);

    auto* boxes = new QHBoxLayout;
    auto* draft = new TRCheckBox;
    draft->setText("&Entwurf drucken");
    auto* final = new TRCheckBox;
    final->setText("E&ndfassung drucken");
    final->SetAlignment(Qt::AlignLeft);
    // The two boxes exclude each other: a click on one unchecks the other. The lambdas capture raw
    // pointers, which stay valid because both boxes live as long as the window.
    QObject::connect(draft, &TCustomRCheckBox::OnClick, [final] { final->SetChecked(false); });
    QObject::connect(final, &TCustomRCheckBox::OnClick, [draft] { draft->SetChecked(false); });
    draft->SetChecked(true);
    boxes->addWidget(draft);
    boxes->addWidget(final);
    boxes->addStretch();
    form->addRow("TRCheckBox", boxes);

    outer->addWidget(new QLabel("TZelStringGrid (Spalte 5: Ausrichtung 1, kein Text)"));
    outer->addWidget(MakeFinanceGrid());

    auto* status = new TZelPanel;
    status->SetAlignment(Qt::AlignLeft);
    status->SetColor(Qt::yellow);
    status->SetCaption(" Postleitzahl  Pflichtfeld");
    // The panel's height is fixed to its size hint, so the stretch below takes any extra height.
    status->setFixedHeight(status->sizeHint().height());
    outer->addWidget(status);
    outer->addStretch();

    window.resize(700, 560);
    window.show();
    // Without --screenshot, the event loop runs until the user closes the window.
    if (shot < 0)
        return app.exec();
    // For "--screenshot out.png" the file is out.png. A flag given last, with no name after it,
    // saves to controls.png.
    const QString file = shot + 1 < args.size() ? args[shot + 1] : QString("controls.png");
    // The 200 ms delay lets the shown window lay out and paint before grab. Capturing by reference
    // is fine because window, file and app outlive the second exec, which quit ends.
    QTimer::singleShot(200, [&] {
        window.grab().save(file);
        app.quit();
    });
    return app.exec();
}
