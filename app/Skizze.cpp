/*
 * The main window of a sketch editor. It builds three tab pages of fields, tables and a funding
 * summary, and binds each control to a field of the form model form_. A user's edit travels from a
 * control's signal through a handler that writes form_ and calls WasChange, which marks the window
 * modified and starts the recovery timer. FormToControls and the Refresh methods push form_ back
 * into the controls under the updating_ flag, so the signals this causes are not taken for user
 * edits. Every load and save first goes through a separate TFileProcessor, and fileProcessor_
 * adopts its table only on success, so a failure leaves the open sketch as it was. The editable,
 * read-only and final-version states decide which panels take input and what the caption shows.
 */
#include "Skizze.h"

#include "AboutBox.h"
#include "AgencyTable.h"
#include "AppResources.h"
#include "Cp1252Filter.h"
#include "DateValue.h"
#include "EroffnungDlg.h"
#include "HelpKey.h"
#include "MemoEdit.h"
#include "Ovixcmp.h"
#include "PrintMainDlg.h"
#include "PrinterCorrectionDlg.h"
#include "SketchHeader.h"
#include "SketchTransfer.h"
#include "StartDialog.h"
#include "StorageError.h"
#include "Strings.h"
#include "VersandDlg.h"
#include "WaitCursor.h"
#include "ZelCmp.h"
#include "ZelIni.h"
#include "ZelStringGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QStorageInfo>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cerrno>

namespace {

// The write bits of owner, group and others. A file counts as write-protected when none of them is
// set, and MakeWriteProtected clears all of them at once.
constexpr QFileDevice::Permissions WriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// Whether a file operation failed for want of space (the disk, or the user's quota).
bool DiskFull(int systemError)
{
#ifdef EDQUOT
    // Only where the platform defines EDQUOT: an exceeded quota is reported the same way as a full
    // disk.
    if (systemError == EDQUOT)
        return true;
#endif
    // Any other code, including 0 for no error, gives false; ReportSaveFailure still checks the
    // free bytes of the folder on its own.
    return systemError == ENOSPC;
}

// Sets a flag for the duration of a scope and restores its old value on every way out.
class TFlagScope
{
public:
    // The old value is saved before the flag is set, so nested scopes on one flag unwind
    // correctly: an inner scope finds true and puts true back, and only the outermost scope
    // restores the original false.
    explicit TFlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    // Runs on a normal return, an early return and an exception alike, so a handler that leaves in
    // the middle still clears updating_ or revertingPage_.
    ~TFlagScope() { flag_ = old_; }
    // Copying is deleted because two copies would each restore the flag, and the later one would
    // undo the other's restore.
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    // Held by reference, so the flag must outlive the scope; here it is always a member of the
    // window.
    bool& flag_;
    bool old_;
};

// A raised, styled frame with an object name, owned by parent; the caller gives it a layout and
// adds it to the page.
QFrame* NewPanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

// The form's field number beside a label, in dark blue; it has no parent until a layout adds it to
// a widget.
QLabel* NumberLabel(const char* number)
{
    auto* label = new QLabel(QString::fromLatin1(number));
    label->setStyleSheet(QStringLiteral("color: #000080"));
    return label;
}

// Sets the object name and hands back the same pointer, so a widget can be created and named in
// one expression; name is read as Latin-1.
template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A one-line edit limited to maxLength characters, with the filter attached that cleans input of
// characters Windows-1252 cannot hold (see Connect).
TZelLineEdit* TextEdit(const char* name, int maxLength)
{
    auto* edit = Named(new TZelLineEdit, name);
    edit->SetMaxLength(maxLength);
    TCp1252Filter::Attach(edit);
    return edit;
}

// The height is fixed at lines text lines plus 10 pixels: with a 15-pixel line spacing, 3 lines
// give 55 pixels. Memos of more than two lines always show the vertical scroll bar, smaller ones
// only when their text needs it.
TMemoEdit* MemoEdit(const char* name, int maxLength, int lines)
{
    auto* memo = Named(new TMemoEdit, name);
    memo->SetMaxLength(maxLength);
    TCp1252Filter::Attach(memo);
    const int lineHeight = memo->fontMetrics().lineSpacing();
    memo->setFixedHeight(lineHeight * lines + 10);
    memo->setVerticalScrollBarPolicy(lines > 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    return memo;
}

// A read-only, unfocusable, right-aligned number display with two decimals, up to 15 characters
// and a range of ±1e15; RefreshFinance fills it, or clears it for a zero.
TDecEdit* AmountDisplay(const char* name)
{
    auto* edit = Named(new TDecEdit, name);
    edit->SetMaxLength(15);
    edit->SetFracPart(2);
    edit->SetShowZeros(false);
    edit->SetValMin(-1e15);
    edit->SetValMax(1e15);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Entries "1" and "2" and no selection at first (index -1). The page labels explain 1 as Ja and 2
// as Nein, and ApplyChoiceState treats only "1" as on.
QComboBox* YesNoList(const char* name)
{
    auto* list = Named(new QComboBox, name);
    list->addItems({QStringLiteral("1"), QStringLiteral("2")});
    list->setCurrentIndex(-1);
    list->setFixedWidth(48);
    return list;
}

// Selects the entry whose text equals text, ignoring case; no selection when none does.
void SelectText(QComboBox* list, const QString& text)
{
    // For an empty text the loop condition fails before the first item, so found stays -1 and the
    // selection is cleared rather than matched to an empty entry.
    int found = -1;
    for (int i = 0; i < list->count() && !text.isEmpty(); ++i) {
        if (list->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    // An index of -1 also emits currentIndexChanged; FormToControls calls this under updating_, so
    // the bound handlers ignore it.
    list->setCurrentIndex(found);
}

// The button colour of the application palette, read on the first call and kept for the rest of
// the run. It is the background of disabled and read-only inputs and of the status bar without a
// marker.
const QColor& ButtonFace()
{
    static const QColor colour = QApplication::palette().color(QPalette::Button);
    return colour;
}

// A tool-bar icon. On a screen without scaling the buttons show the 16-pixel picture alone: a
// standard icon would decode every size it has (up to 128 pixels) while the window is built.
QIcon ToolIcon(const QStyle* style, QStyle::StandardPixmap icon, const QWidget* widget)
{
    // A device pixel ratio of at most 1.0 means an unscaled screen; when the style has no pixmap
    // for the icon, the full icon below is used instead.
    if (widget->devicePixelRatioF() <= 1.0) {
        const QPixmap pixmap = style->standardPixmap(icon, nullptr, widget);
        if (!pixmap.isNull())
            return QIcon(pixmap);
    }
    // On a scaled screen the full icon is kept, so a sharper size can be drawn for the higher
    // ratio.
    return style->standardIcon(icon, nullptr, widget);
}

// Changes only the Base role, the background of text inputs, on a copy of the control's palette;
// other roles stay as they were.
void SetBackground(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation (FormCreate)

TSkizze::TSkizze(TDialogs& dialogs, const QStringList& args, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), args_(args)
{
    // The HelpContext property carries the window's help context on the widget itself; HilfeClick
    // passes the same constant to ShowHelp.
    setObjectName(QStringLiteral("Skizze"));
    setProperty("HelpContext", HelpContext);
    // Set before any child exists, so every control made afterwards inherits Arial at 12 pixels
    // (see the comment before the pages).
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    // programDir_ always ends in a slash; SamplePath searches it after the current folder, and
    // SetProgramDir keeps the same form.
    programDir_ = QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/';

    // The menu comes first: SetModified, called below through ClearForm, enables and disables
    // Speichern1, and NameControls needs the tool buttons of BuildToolBar.
    BuildMenu();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // BuildToolBar makes its frame as a child of the window; the frame is reached through
    // SpeedButton2's parent and moved into the central layout above the pages.
    BuildToolBar();
    layout->addWidget(SpeedButton2->parentWidget());
    // The tab widget takes the stretch factor 1 below, so it gets all the height the tool bar and
    // status bar leave.
    PageControl1 = Named(new QTabWidget(central), "PageControl1");
    // The pages sit in the window before they are filled, and the lists and tables are made
    // in their panels: they take the window's font once, when they are made. A combo box that
    // gets a new font later builds its popup list at once.
    TabSheet1 = Named(new QWidget, "TabSheet1");
    TabSheet2 = Named(new QWidget, "TabSheet2");
    TabSheet3 = Named(new QWidget, "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("Basis-&Daten"));
    PageControl1->addTab(TabSheet2, QStringLiteral("&Projektbeschreibung"));
    PageControl1->addTab(TabSheet3, QStringLiteral("&Finanzdaten und Partner"));
    // BuildPage3 must run before the tab orders below, which use DecEditPersonal, DecEditSach and
    // FinanzGrid from that page.
    BuildPage1();
    BuildPage2();
    BuildPage3();
    layout->addWidget(PageControl1, 1);
    // DecEditSach sits in the table's header after SetUpFinanzGrid rather than in a layout, so the
    // order from the personnel amount to it and on into the table is set by hand.
    QWidget::setTabOrder(DecEditPersonal, DecEditSach);
    QWidget::setTabOrder(DecEditSach, FinanzGrid);
    // The status bar shows the hint of the focused control (see eventFilter); its height is 4
    // pixels above its size hint.
    StatusBar = Named(new TZelPanel(central), "StatusBar");
    StatusBar->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StatusBar->setFixedHeight(StatusBar->sizeHint().height() + 4);
    layout->addWidget(StatusBar);
    // NameControls needs every control including the tool buttons and the status bar, so it runs
    // after all of them exist.
    NameControls();
    setCentralWidget(central);
    // Bindings come after all controls are built; any signal emitted while building reaches no
    // handler and marks nothing modified.
    Connect();

    // A fixed starting size, centred on the primary screen's available area; without a primary
    // screen the window keeps its default position.
    resize(792, 567);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The recovery timer is single-shot and WasChange starts it only when it is not running, so
    // recovery is written RecoveryDelayMs after the first change of a series, not after the last.
    recovery_ = std::make_unique<TRecovery>();
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    recoveryTimer_->setInterval(RecoveryDelayMs);
    connect(recoveryTimer_, &QTimer::timeout, this, &TSkizze::WriteRecovery);

    // FormCreate: the document store exists with the window; the form starts as a new sketch.
    ClearForm();
    // untitled_ must be set before SetCaption, which uses it to decide whether the window shows a
    // file path.
    untitled_ = true;
    SetCaption(Strings::S12);
    // Disables the save button and menu item for the empty new sketch.
    SetModified(false);
    setAcceptDrops(true);
    // The submenu is also rebuilt each time it opens; this first call sets whether it starts
    // enabled.
    FillRecentMenu();
    // An application-wide filter, so eventFilter sees the focus changes of every widget for the
    // status hints and the key presses inside the partner table.
    qApp->installEventFilter(this);
}

TSkizze::~TSkizze()
{
    // qApp outlives the window, so the filter must be removed before the window's members are
    // gone.
    qApp->removeEventFilter(this);
}

void TSkizze::BuildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    Neu1 = file->addAction(QStringLiteral("&Neu..."), this, &TSkizze::Neu1Click);
    // The action names stand as they are; the object names set at the end of this method repeat
    // them.
    ffnen1 = file->addAction(QStringLiteral("Ö&ffnen"), this, &TSkizze::ffnen1Click);
    RecentMenu = file->addMenu(QStringLiteral("&Zuletzt geöffnet"));
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    // Each opening of the submenu reads the stored list again and rebuilds its entries.
    connect(RecentMenu, &QMenu::aboutToShow, this, &TSkizze::FillRecentMenu);
    file->addSeparator();
    Speichern1 = file->addAction(QStringLiteral("&Speichern"), this, &TSkizze::Speichern1Click);
    Speichernunter1 = file->addAction(QStringLiteral("Speichern &unter..."), this,
                                      &TSkizze::Speichernunter1Click);
    file->addSeparator();
    Drucken1 = file->addAction(QStringLiteral("&Drucken..."), this, &TSkizze::Drucken1Click);
    DruckerKalibration1 = file->addAction(QStringLiteral("Seiten&einstellung"), this,
                                          &TSkizze::DruckerKalibration1Click);
    file->addSeparator();
    Beenden1 = file->addAction(QStringLiteral("&Beenden"), this, &TSkizze::Beenden1Click);
    // The keys a desktop user expects beside the menu's accelerators.
    Neu1->setShortcut(QKeySequence::New);
    // Standard keys of the platform beside the accelerators of the menu texts.
    ffnen1->setShortcut(QKeySequence::Open);
    Speichern1->setShortcut(QKeySequence::Save);
    Drucken1->setShortcut(QKeySequence::Print);

    // Kept as a member because Edit1Click is connected to its aboutToShow.
    Edit1 = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Cut1 = Edit1->addAction(QStringLiteral("A&usschneiden"));
    Copy1 = Edit1->addAction(QStringLiteral("&Kopieren"));
    Paste1 = Edit1->addAction(QStringLiteral("E&infügen"));
    // Before the menu shows, Edit1Click enables Cut and Copy by the focused widget's selection and
    // Paste by the clipboard.
    connect(Edit1, &QMenu::aboutToShow, this, &TSkizze::Edit1Click);
    // Builds a slot that calls the named method on the widget that has the focus when the action
    // fires; a widget without such an invokable method makes invokeMethod fail, and nothing
    // happens.
    const auto forward = [](const char* method) {
        return [method] {
            // No focused widget at all: the action does nothing.
            if (QWidget* focused = QApplication::focusWidget())
                QMetaObject::invokeMethod(focused, method);
        };
    };
    connect(Cut1, &QAction::triggered, this, forward("cut"));
    connect(Copy1, &QAction::triggered, this, forward("copy"));
    connect(Paste1, &QAction::triggered, this, forward("paste"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    OVIXSkizzeHilfe =
        help->addAction(QStringLiteral("&ovix-Skizze Hilfe"), this, &TSkizze::HilfeClick);
    help->addSeparator();
    HintsOnOff =
        help->addAction(QStringLiteral("&Quickinfo Anzeigen"), this, &TSkizze::HintsOnOffClick);
    // Checked by default; FormShow replaces the mark with the stored setting.
    HintsOnOff->setCheckable(true);
    HintsOnOff->setChecked(true);
    Erffnungsfenster = help->addAction(QStringLiteral("E&röffnungsfenster anzeigen"), this,
                                       &TSkizze::ErffnungsfensterClick);
    Erffnungsfenster->setCheckable(true);
    Startfensteranzeigen = help->addAction(QStringLiteral("&Startfenster anzeigen"), this,
                                           &TSkizze::StartfensteranzeigenClick);
    Startfensteranzeigen->setCheckable(true);
    Info1 = help->addAction(QStringLiteral("Inf&o"), this, &TSkizze::Info1Click);

    // Object names equal to the member names, set on every action in one loop.
    const QList<QPair<QAction*, const char*>> names = {
        {Neu1, "Neu1"},
        {ffnen1, "ffnen1"},
        {Speichern1, "Speichern1"},
        {Speichernunter1, "Speichernunter1"},
        {Drucken1, "Drucken1"},
        {DruckerKalibration1, "DruckerKalibration1"},
        {Beenden1, "Beenden1"},
        {Cut1, "Cut1"},
        {Copy1, "Copy1"},
        {Paste1, "Paste1"},
        {OVIXSkizzeHilfe, "OVIXSkizzeHilfe"},
        {HintsOnOff, "HintsOnOff"},
        {Erffnungsfenster, "Erffnungsfenster"},
        {Startfensteranzeigen, "Startfensteranzeigen"},
        {Info1, "Info1"}};
    // Names are Latin-1, as for the widgets made through Named.
    for (const auto& [action, name] : names)
        action->setObjectName(QString::fromLatin1(name));
}

void TSkizze::BuildToolBar()
{
    // 29 pixels high: 25-pixel buttons with 1-pixel margins above and below and room for the
    // frame.
    auto* bar = Named(new QFrame(this), "ToolBar");
    bar->setFixedHeight(29);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    // Each button gets its icon through ToolIcon, no keyboard focus, so a click leaves the focus
    // and its status hint in the field being edited, and a fixed 25 by 25 size.
    const auto button = [&](const char* name, QStyle::StandardPixmap icon,
                            void (TSkizze::*slot)()) {
        auto* b = Named(new QToolButton(bar), name);
        b->setIcon(ToolIcon(style(), icon, this));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(25, 25);
        connect(b, &QToolButton::clicked, this, slot);
        layout->addWidget(b);
        return b;
    };
    // The buttons call the same slots as the menu commands New, Open, Save and Print.
    SpeedButton2 = button("SpeedButton2", QStyle::SP_FileIcon, &TSkizze::Neu1Click);
    SBtnOpen = button("SBtnOpen", QStyle::SP_DialogOpenButton, &TSkizze::ffnen1Click);
    BtnSpeichern = button("BtnSpeichern", QStyle::SP_DialogSaveButton, &TSkizze::Speichern1Click);
    SpeedButton1 =
        button("SpeedButton1", QStyle::SP_FileDialogDetailedView, &TSkizze::Drucken1Click);
    // Only the open button gets a status tip.
    SBtnOpen->setStatusTip(QStringLiteral("Öffnen Antrag"));
    layout->addStretch();
    // Tool tips are on while the window is built; FormShow applies the stored setting.
    ApplyHints(true);
}

void TSkizze::BuildPage1()
{
    // Margins of 4 and spacing of 4 pixels between the panels of the page.
    auto* page = new QVBoxLayout(TabSheet1);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);

    Panel1_1 = NewPanel(TabSheet1, "Panel1_1");
    auto* g = new QGridLayout(Panel1_1);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    // The entries come from AgencyTable::DisplayNames, the same list FillForm receives when a
    // sketch is loaded.
    CmbPT = Named(new QComboBox(Panel1_1), "CmbPT");
    CmbPT->addItems(AgencyTable::DisplayNames());
    // No agency selected: the bound handler stores an empty Agency for index -1.
    CmbPT->setCurrentIndex(-1);
    CmbPT->setMaxVisibleItems(20);
    // Sized by a length rather than by its longest entry: measuring every agency name (and
    // laying out the popup list) would cost more than a tenth of the start-up.
    CmbPT->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CmbPT->setMinimumContentsLength(30);
    // Row 0: label, field number, then the combo box over seven of the nine columns.
    g->addWidget(new QLabel(QStringLiteral("Projektträger")), 0, 0);
    g->addWidget(NumberLabel("0001"), 0, 1);
    g->addWidget(CmbPT, 0, 2, 1, 7);

    // Both date edits share one row layout spanning all nine columns.
    EditStartDatum = Named(new TDateEdit, "EditStartDatum");
    EditEndDatum = Named(new TDateEdit, "EditEndDatum");
    for (TDateEdit* date : {EditStartDatum, EditEndDatum})
        date->setFixedWidth(90);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(
        QStringLiteral("für das im folgenden beschriebene Vorhaben für den Planzeitraum  vom")));
    period->addWidget(EditStartDatum);
    period->addWidget(new QLabel(QStringLiteral("bis")));
    period->addWidget(EditEndDatum);
    period->addStretch();
    g->addLayout(period, 1, 0, 1, 9);

    // The topic memo holds up to 240 characters in three lines, the institution below it 160 in
    // two.
    Edit0100 = MemoEdit("Edit0100", 240, 3);
    g->addWidget(new QLabel(QStringLiteral("Thema")), 2, 0, Qt::AlignTop);
    g->addWidget(NumberLabel("0100"), 2, 1, Qt::AlignTop);
    g->addWidget(Edit0100, 2, 2, 1, 7);
    Edit0110 = MemoEdit("Edit0110", 160, 2);
    g->addWidget(new QLabel(QStringLiteral("Name der Institution")), 3, 0, Qt::AlignTop);
    g->addWidget(NumberLabel("0110"), 3, 1, Qt::AlignTop);
    g->addWidget(Edit0110, 3, 2, 1, 7);

    // Street spans columns 2 to 5, and the post box sits in column 8 of the same row.
    Edit0120 = TextEdit("Edit0120", 80);
    Edit0130 = Named(new TPLZEdit, "Edit0130");
    Edit0130->SetMaxLength(12);
    g->addWidget(new QLabel(QStringLiteral("Straße")), 4, 0);
    g->addWidget(NumberLabel("0120"), 4, 1);
    g->addWidget(Edit0120, 4, 2, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Postfach")), 4, 6);
    g->addWidget(NumberLabel("0130"), 4, 7);
    g->addWidget(Edit0130, 4, 8);
    // The postcode edit holds at most 5 characters at 60 pixels.
    Edit150a = Named(new TPLZEdit, "Edit150a");
    Edit150a->SetMaxLength(5);
    Edit150a->setFixedWidth(60);
    Edit160a = TextEdit("Edit160a", 30);
    g->addWidget(new QLabel(QStringLiteral("Postleitzahl")), 5, 0);
    g->addWidget(NumberLabel("0150"), 5, 1);
    g->addWidget(Edit150a, 5, 2);
    g->addWidget(new QLabel(QStringLiteral("Ort")), 5, 3, Qt::AlignRight);
    g->addWidget(NumberLabel("0160"), 5, 4);
    g->addWidget(Edit160a, 5, 5, 1, 4);
    // Column 5 stretches, which widens the town field and the end of the street field.
    g->setColumnStretch(5, 1);
    page->addWidget(Panel1_1);

    // The panel of the project leader's name, phone, mail and fax.
    Panel1_2 = NewPanel(TabSheet1, "Panel1_2");
    auto* h = new QGridLayout(Panel1_2);
    h->setContentsMargins(6, 6, 6, 6);
    h->setHorizontalSpacing(6);
    h->setVerticalSpacing(4);
    // Name, first name and title of the project leader with 30, 20 and 20 characters.
    Edit0260n = TextEdit("Edit0260n", 30);
    Edit0260v = TextEdit("Edit0260v", 20);
    Edit0260g = TextEdit("Edit0260g", 20);
    h->addWidget(new QLabel(QStringLiteral("Projektleitung Name")), 0, 0);
    h->addWidget(NumberLabel("0260"), 0, 1);
    h->addWidget(Edit0260n, 0, 2);
    h->addWidget(new QLabel(QStringLiteral("Vorname")), 0, 3, Qt::AlignRight);
    h->addWidget(Edit0260v, 0, 4);
    h->addWidget(new QLabel(QStringLiteral("akad. Grad")), 0, 5, Qt::AlignRight);
    h->addWidget(Edit0260g, 0, 6);
    // Phone and fax edits hold up to 25 characters.
    Edit0270 = Named(new TTelFaxEdit, "Edit0270");
    Edit0270->SetMaxLength(25);
    EditMail = TextEdit("EditMail", 50);
    h->addWidget(new QLabel(QStringLiteral("Telefon (mit Vorwahl-Nr.)")), 1, 0);
    h->addWidget(NumberLabel("0270"), 1, 1);
    h->addWidget(Edit0270, 1, 2);
    h->addWidget(new QLabel(QStringLiteral("E-Mail-Adresse der Projektleitung")), 1, 3, 1, 2,
                 Qt::AlignRight);
    h->addWidget(NumberLabel("0280"), 1, 5, Qt::AlignRight);
    h->addWidget(EditMail, 1, 6);
    EditFax = Named(new TTelFaxEdit, "EditFax");
    EditFax->SetMaxLength(25);
    h->addWidget(new QLabel(QStringLiteral("Fax  (mit Vorwahl-Nr.)")), 2, 0);
    h->addWidget(NumberLabel("0281"), 2, 1);
    h->addWidget(EditFax, 2, 2);
    // Columns 2 and 6 share the extra width: name, phone and fax on the left, title and mail on
    // the right.
    h->setColumnStretch(2, 1);
    h->setColumnStretch(6, 1);
    page->addWidget(Panel1_2);

    // The computed funding summary (read-only) and the hidden currency boxes.
    auto* summary = NewPanel(TabSheet1, "PanelSumme");
    // The summary panel of computed amounts; none of its controls takes input.
    auto* s = new QGridLayout(summary);
    s->setContentsMargins(6, 6, 6, 6);
    // These three displays show DisplayFunding, DisplayQuota and DisplayTotal of the form (see
    // RefreshFinance).
    DecEdit0090 = AmountDisplay("DecEdit0090");
    DecEdit1_1 = AmountDisplay("DecEdit1_1");
    DecEdit1_2 = AmountDisplay("DecEdit1_2");
    // The quota display is narrow at 70 pixels; the two amounts get 130.
    DecEdit1_1->setFixedWidth(70);
    for (TDecEdit* display : {DecEdit0090, DecEdit1_2})
        display->setFixedWidth(130);
    // Both labels are overwritten with form_.Currency by RefreshCurrency.
    LblDMEU1_1 = Named(new QLabel(QStringLiteral("EUR")), "LblDMEU1_1");
    LblDMEU1_2 = Named(new QLabel(QStringLiteral("EUR")), "LblDMEU1_2");
    s->addWidget(new QLabel(QStringLiteral("Betrag der geplanten Fördermittel ")), 0, 0);
    s->addWidget(DecEdit0090, 0, 1);
    s->addWidget(LblDMEU1_1, 0, 2);
    auto* quota = new QHBoxLayout;
    quota->addWidget(DecEdit1_1);
    quota->addWidget(new QLabel(QStringLiteral("%             der Gesamtmittel von")));
    quota->addWidget(DecEdit1_2);
    quota->addWidget(LblDMEU1_2);
    quota->addStretch();
    s->addLayout(quota, 1, 0, 1, 4);
    s->setColumnStretch(3, 1);
    // The two currency boxes are hidden but still connected to CurrencyClick in Connect, and
    // RefreshCurrency keeps their checks.
    RCBoxDM = Named(new TRCheckBox(summary), "RCBoxDM");
    RCBoxDM->setText(QStringLiteral("DM"));
    RCBoxEUR = Named(new TRCheckBox(summary), "RCBoxEUR");
    RCBoxEUR->setText(QStringLiteral("EUR"));
    RCBoxDM->hide();
    RCBoxEUR->hide();
    // The whole summary panel is disabled, and SetEditable does not list it, so its displays never
    // take input.
    summary->setEnabled(false);
    page->addWidget(summary);
    page->addStretch();

    // Each hint plus its marker goes into hints_; the markers S115, S130, S131, S132 and S133
    // colour the status bar yellow (see StatusBarChange).
    SetHint(CmbPT, QStringLiteral("Projektträger"), Strings::S115);
    // One text serves both dates of the period.
    const QString periodHint = QStringLiteral(
        "Laufzeit für das geplante Vorhaben. Ohne Eintrag in diesem Feld können Sie in der "
        "Kalkulation (Skizze4) keine Eingaben machen. ");
    SetHint(EditStartDatum, periodHint, Strings::S115);
    SetHint(EditEndDatum, periodHint, Strings::S115);
    SetHint(Edit0100, QStringLiteral(" Vorhaben (Thema, max. 240 Zeichen) "), Strings::S115);
    SetHint(Edit0110, QStringLiteral(" Rechtsverbindlicher Name des/der Antragsteller(s)/(in)"),
            Strings::S115);
    SetHint(Edit0120, QStringLiteral(" Straße"), Strings::S115);
    SetHint(Edit0130, QStringLiteral(" Postfach"), Strings::S130);
    SetHint(Edit150a, QStringLiteral(" Postleitzahl"), Strings::S115);
    SetHint(Edit160a, QStringLiteral(" Ort"), Strings::S115);
    SetHint(Edit0260n, QStringLiteral(" Name des Projektleiters"), Strings::S115);
    SetHint(Edit0260v, QStringLiteral(" Vorname des Projektleiters"), Strings::S115);
    // An empty marker: the hint is shown alone and the status bar keeps the button colour.
    SetHint(Edit0260g, QStringLiteral(" akad. Grad des Projektleiters"), QString());
    // SetHint keeps only the part before the first '|', so the second text here never reaches the
    // status bar.
    SetHint(Edit0270,
            QStringLiteral(" Vorwahl/Hauptanschluß-Nebenstelle  z.B. 0228/3821-0|"
                           "Telefonnummer des Projektleiters"),
            Strings::S115);
    SetHint(EditMail, QStringLiteral(" E-Mail-Adresse der Projektleitung"), QString());
    SetHint(EditFax,
            QStringLiteral(" Vorwahl/Hauptanschluß-Nebenstelle  z.B. 0228/3821-99|"
                           "Faxnummer des Projektleiters"),
            QString());
}

void TSkizze::BuildPage2()
{
    // Page 2 holds one panel with the two yes-or-no questions, the short description, the
    // enclosure check and the privacy note.
    auto* page = new QVBoxLayout(TabSheet2);
    page->setContentsMargins(4, 4, 4, 4);
    Panel2 = NewPanel(TabSheet2, "Panel2");
    auto* v = new QVBoxLayout(Panel2);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);

    Panel2_1 = NewPanel(Panel2, "Panel2_1");
    auto* g = new QGridLayout(Panel2_1);
    g->setContentsMargins(6, 6, 6, 6);
    g->setVerticalSpacing(4);
    // Each question has a yes-or-no list and a title edit of 80 characters; ApplyChoiceState
    // enables the title only for "1".
    CmbBekanntmachung = YesNoList("CmbBekanntmachung");
    EditBekanntmachung = TextEdit("EditBekanntmachung", 80);
    CmbVLProjektes = YesNoList("CmbVLProjektes");
    EditVLProjektes = TextEdit("EditVLProjektes", 80);
    g->addWidget(
        new QLabel(QStringLiteral("Skizze wird aufgrund einer Bekanntmachung eingereicht:")), 0, 0);
    g->addWidget(CmbBekanntmachung, 0, 1);
    // The legend spans two rows in column 2 beside each list.
    g->addWidget(new QLabel(QStringLiteral("1 = Ja\n2 = Nein")), 0, 2, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Bezeichnung der Bekanntmachung")), 1, 0);
    g->addWidget(EditBekanntmachung, 2, 0, 1, 4);
    g->addWidget(
        new QLabel(QStringLiteral("Skizze ist Teil eines geplanten Verbund-/Leit-Projektes:")), 3,
        0);
    g->addWidget(CmbVLProjektes, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("1 = Ja\n2 = Nein")), 3, 2, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Bezeichnung des Verbund-/Leit-Projektes:")), 4, 0);
    g->addWidget(EditVLProjektes, 5, 0, 1, 4);
    g->setColumnStretch(3, 1);
    v->addWidget(Panel2_1);

    v->addWidget(new QLabel(QStringLiteral("Kurzbeschreibung (max. 2000 Zeichen)")));
    // MemoEdit fixes the height to ten lines; the two calls below lift that fix to a 120-pixel
    // minimum and no maximum, and the stretch factor 1 gives the memo the page's spare height.
    Memo0900 = MemoEdit("Memo0900", 2000, 10);
    Memo0900->setMinimumHeight(120);
    Memo0900->setMaximumHeight(QWIDGETSIZE_MAX);
    v->addWidget(Memo0900, 1);

    Panel2_2 = NewPanel(Panel2, "Panel2_2");
    auto* e = new QHBoxLayout(Panel2_2);
    e->setContentsMargins(6, 4, 6, 4);
    // Bound in Connect to form_.Enclosures.
    CheckBoxUnterlagen =
        Named(new QCheckBox(QStringLiteral("Zusätzliche Unterlagen zur Beschreibung des Vorhabens "
                                           "sind beigefügt")),
              "CheckBoxUnterlagen");
    e->addWidget(CheckBoxUnterlagen);
    v->addWidget(Panel2_2);

    // Heading and plain text: a rich-text label would lay its document out again and again
    // while the pages are measured.
    auto* privacyHeading = new QLabel(QStringLiteral("Datenschutzhinweise:"), Panel2);
    // A bold copy of the label's own font, so size and family stay those of the window.
    QFont headingFont = privacyHeading->font();
    headingFont.setBold(true);
    privacyHeading->setFont(headingFont);
    auto* privacy = new QLabel(
        QStringLiteral(
            "Die in der Projekt-Skizze enthaltenen personenbezogenen Daten und sonstigen "
            "Angaben werden von der bearbeitenden Stelle im Rahmen ihrer Zuständigkeit "
            "erhoben, verarbeitet und genutzt.\nEine Weitergabe dieser Daten an andere "
            "Stellen richtet sich nach dem Bundesdatenschutzgesetz (BDSG) bzw. diesem "
            "vorgehenden Rechtsvorschriften (§ 1 Satz 4 BDSG)."),
        Panel2);
    // Plain text that wraps to the panel's width.
    privacy->setTextFormat(Qt::PlainText);
    privacy->setWordWrap(true);
    auto* privacyNote = new QVBoxLayout;
    privacyNote->setSpacing(0);
    privacyNote->addWidget(privacyHeading);
    privacyNote->addWidget(privacy);
    v->addLayout(privacyNote);
    page->addWidget(Panel2);

    // Hints for the two titles and the description, each with the S115 marker.
    SetHint(EditBekanntmachung, QStringLiteral(" Bezeichnung der Bekanntmachung"), Strings::S115);
    SetHint(EditVLProjektes, QStringLiteral(" Bezeichnung des Verbund-/Leit-Projektes:"),
            Strings::S115);
    SetHint(Memo0900, QStringLiteral(" Kurzbeschreibung"), Strings::S115);
}

void TSkizze::BuildPage3()
{
    auto* page = new QVBoxLayout(TabSheet3);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);

    Panel3_1 = NewPanel(TabSheet3, "Panel3_1");
    auto* v = new QVBoxLayout(Panel3_1);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(3);
    // A frame without margins inside the panel, holding the amounts and the finance table.
    Panel3_1_1 = Named(new QFrame(Panel3_1), "Panel3_1_1");
    auto* f = new QGridLayout(Panel3_1_1);
    f->setContentsMargins(0, 0, 0, 0);
    f->setHorizontalSpacing(6);
    f->setVerticalSpacing(2);
    auto* heading = new QLabel(QStringLiteral("Fin&anzierungsübersicht"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // Both amounts hold two decimals, 15 characters and a range of ±MaxAmount of the form.
    DecEditPersonal = Named(new TDecEdit, "DecEditPersonal");
    DecEditSach = Named(new TDecEdit, "DecEditSach");
    for (TDecEdit* amount : {DecEditPersonal, DecEditSach}) {
        amount->SetMaxLength(15);
        amount->SetFracPart(2);
        amount->SetValMin(-TSketchForm::MaxAmount);
        amount->SetValMax(TSketchForm::MaxAmount);
        amount->setAlignment(Qt::AlignRight);
        amount->setFixedWidth(120);
    }
    // The accelerator of the heading moves the focus to the personnel amount.
    heading->setBuddy(DecEditPersonal);
    LblDMEU3_1 = Named(new QLabel(QStringLiteral("EUR")), "LblDMEU3_1");
    f->addWidget(heading, 0, 0);
    f->addWidget(LblDMEU3_1, 0, 1, Qt::AlignHCenter);
    f->addWidget(new QLabel(QStringLiteral("Personalmittel")), 1, 0);
    f->addWidget(DecEditPersonal, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("Sachmittel")), 2, 0);
    // The table spans rows 2 and 3 and columns 1 and 2; DecEditSach is not in the layout,
    // SetUpFinanzGrid places it in the table's header.
    FinanzGrid = Named(new TZelStringGrid(Panel3_1_1), "FinanzGrid");
    SetUpFinanzGrid();
    f->addWidget(new QLabel(QStringLiteral("Gesamtmittel")), 3, 0, Qt::AlignBottom);
    f->addWidget(FinanzGrid, 2, 1, 2, 2, Qt::AlignLeft | Qt::AlignTop);
    f->setColumnStretch(2, 1);
    v->addWidget(Panel3_1_1);

    auto* yearsLabel = new QLabel(QStringLiteral("V&erteilung der Fördermittel auf die Jahre"));
    // Starts with MinYearColumns columns; RefreshYears sets the count from the form's year
    // headings.
    ZuwendungGrid = Named(new TZelStringGrid(Panel3_1), "ZuwendungGrid");
    yearsLabel->setBuddy(ZuwendungGrid);
    ZuwendungGrid->SetColCount(TSketchForm::MinYearColumns);
    ZuwendungGrid->SetRowCount(2);
    ZuwendungGrid->SetFixedCols(0);
    ZuwendungGrid->SetFixedRows(1);
    ZuwendungGrid->SetDefaultColWidth(120);
    ZuwendungGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ZuwendungGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 53 pixels fit the header row and one data row; RefreshYears switches to 70 when more columns
    // need the horizontal scroll bar.
    ZuwendungGrid->setFixedHeight(53);
    // Room for five 120-pixel columns plus 4 pixels of frame; further columns scroll.
    ZuwendungGrid->setFixedWidth(5 * 120 + 4);
    v->addWidget(yearsLabel);
    v->addWidget(ZuwendungGrid);
    page->addWidget(Panel3_1);

    Panel3_2 = NewPanel(TabSheet3, "Panel3_2");
    auto* p = new QVBoxLayout(Panel3_2);
    p->setContentsMargins(6, 4, 6, 4);
    p->setSpacing(3);
    auto* partnerLabel =
        new QLabel(QStringLiteral("Bei &Verbund-/Leitprojekten: Projektpartner(innen)"));
    // The partner table takes the stretch of its panel and of the page, so it grows with the
    // window.
    PartnerGrid = Named(new TZelStringGrid(Panel3_2), "PartnerGrid");
    partnerLabel->setBuddy(PartnerGrid);
    SetUpPartnerGrid();
    p->addWidget(partnerLabel);
    p->addWidget(PartnerGrid, 1);
    page->addWidget(Panel3_2, 1);

    Panel3_3 = NewPanel(TabSheet3, "Panel3_3");
    auto* o = new QHBoxLayout(Panel3_3);
    o->setContentsMargins(6, 4, 6, 4);
    // Place and date of signing, bound to Place and SignDate of the form.
    EditOrt = TextEdit("EditOrt", 50);
    DateEdit_Date = Named(new TDateEdit, "DateEdit_Date");
    DateEdit_Date->setFixedWidth(90);
    auto* placeLabel = new QLabel(QStringLiteral("&Ort"));
    placeLabel->setBuddy(EditOrt);
    auto* dateLabel = new QLabel(QStringLiteral("Da&tum"));
    dateLabel->setBuddy(DateEdit_Date);
    o->addWidget(placeLabel);
    o->addWidget(EditOrt, 1);
    o->addWidget(dateLabel);
    o->addWidget(DateEdit_Date);
    // The note wraps and shares the row's stretch with the place edit.
    auto* sign = new QLabel(
        QStringLiteral("Bitte vergessen Sie nicht, auf der Seite 3 des Papierausdrucks zu "
                       "unterschreiben!"));
    sign->setWordWrap(true);
    QFont signFont = sign->font();
    signFont.setBold(true);
    sign->setFont(signFont);
    o->addWidget(sign, 1);
    page->addWidget(Panel3_3);

    // DecEditPersonal and DecEditSach carry S131, the finance table S133 and the years table S132,
    // so each of them colours the status bar.
    SetHint(EditOrt, QStringLiteral(" Ort"), Strings::S115);
    SetHint(DateEdit_Date, QStringLiteral(" Datum"), Strings::S115);
    SetHint(DecEditPersonal, QStringLiteral(" Personalmittel"), Strings::S131);
    SetHint(DecEditSach, QStringLiteral(" Sachmittel"), Strings::S131);
    SetHint(FinanzGrid, QStringLiteral(" Finanzierung des Vorhabens"), Strings::S133);
    SetHint(ZuwendungGrid, QStringLiteral(" Verteilung der Fördermittel auf die Jahre"),
            Strings::S132);
    SetHint(PartnerGrid, QStringLiteral(" Projektpartner(innen) bei Verbund-/Leitprojekten"),
            QString());
}

// The accessible names are read as UTF-8 because they contain umlauts, unlike the Latin-1 object
// names.
void TSkizze::NameControls()
{
    // What a screen reader announces: the control's label (and the form's field number).
    const QList<QPair<QWidget*, const char*>> names = {
        {CmbPT, "Projektträger (0001)"},
        {EditStartDatum, "Planzeitraum vom"},
        {EditEndDatum, "Planzeitraum bis"},
        {Edit0100, "Thema (0100)"},
        {Edit0110, "Name der Institution (0110)"},
        {Edit0120, "Straße (0120)"},
        {Edit0130, "Postfach (0130)"},
        {Edit150a, "Postleitzahl (0150)"},
        {Edit160a, "Ort (0160)"},
        {Edit0260n, "Projektleitung Name (0260)"},
        {Edit0260v, "Vorname"},
        {Edit0260g, "akad. Grad"},
        {Edit0270, "Telefon (mit Vorwahl-Nr.) (0270)"},
        {EditMail, "E-Mail-Adresse der Projektleitung (0280)"},
        {EditFax, "Fax (mit Vorwahl-Nr.) (0281)"},
        {DecEdit0090, "Betrag der geplanten Fördermittel"},
        {DecEdit1_1, "Förderquote in Prozent"},
        {DecEdit1_2, "Gesamtmittel"},
        {CmbBekanntmachung, "Skizze wird aufgrund einer Bekanntmachung eingereicht (1 = Ja, "
                            "2 = Nein)"},
        {EditBekanntmachung, "Bezeichnung der Bekanntmachung"},
        {CmbVLProjektes, "Skizze ist Teil eines geplanten Verbund-/Leit-Projektes (1 = Ja, "
                         "2 = Nein)"},
        {EditVLProjektes, "Bezeichnung des Verbund-/Leit-Projektes"},
        {Memo0900, "Kurzbeschreibung (max. 2000 Zeichen)"},
        {DecEditPersonal, "Personalmittel"},
        {DecEditSach, "Sachmittel"},
        {FinanzGrid, "Finanzierungsübersicht: Gesamtmittel, Eigenmittel, "
                     "Drittmittel/Einnahmen, Fördermittel, Förderquote"},
        {ZuwendungGrid, "Verteilung der Fördermittel auf die Jahre"},
        {PartnerGrid, "Bei Verbund-/Leitprojekten: Projektpartner(innen)"},
        {EditOrt, "Ort"},
        {DateEdit_Date, "Datum"},
        {SpeedButton2, "Antrag Neu"},
        {SBtnOpen, "Öffnen"},
        {BtnSpeichern, "Speichern"},
        {SpeedButton1, "Drucken"},
        {StatusBar, "Hinweis zum Eingabefeld"}};
    // Every control in the list gets its name in one loop; controls not listed keep none.
    for (const auto& [control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));
}

void TSkizze::SetUpFinanzGrid()
{
    TZelStringGrid* g = FinanzGrid;
    // One header row and one data row; only row 1 takes entries (see FinanzGridSetEditText).
    g->SetColCount(TSketchForm::FinanceColumnCount);
    g->SetRowCount(2);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    // The frame takes 4 pixels; with the five widths listed the table is 4+120+120+128+120+120 =
    // 612 pixels wide and needs no horizontal scroll bar.
    const int widths[] = {120, 120, 128, 120, 120};
    int total = 4;
    for (int col = 0; col < TSketchForm::FinanceColumnCount; ++col) {
        g->SetColWidths(col, widths[col]);
        g->SetColType(col, 1);
        g->SetColAlignment(col, 2);
        // The quota column holds 6 characters, every amount column 15, the length of the amount
        // edits.
        g->SetColMaxLength(col, col == TSketchForm::ColQuota ? 6 : 15);
        total += widths[col];
    }
    // Header texts for two columns; the other header cells are covered by the three check boxes
    // and by DecEditSach.
    g->SetCells(0, 0, QStringLiteral("Selbstkosten"));
    g->SetCells(2, 0, QStringLiteral("Drittmittel/Einnahmen"));
    g->SetTabs(true);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFixedWidth(total);
    // A 22-pixel header, one 22-pixel row and 4 pixels of frame: 48 pixels.
    g->setFixedHeight(2 * 22 + 4);
    g->horizontalHeader()->setFixedHeight(22);

    // The material costs sit on the header cell of the total, the three choices of the
    // entered figure in the header cells of their columns.
    DecEditSach->setParent(g->horizontalHeader());
    DecEditSach->show();
    // The three check boxes are children of the header and move with its sections.
    CheckBoxE = Named(new TRCheckBox(g->horizontalHeader()), "CheckBoxE");
    CheckBoxE->setText(QStringLiteral("Eige&nmittel"));
    CheckBoxZ = Named(new TRCheckBox(g->horizontalHeader()), "CheckBoxZ");
    CheckBoxZ->setText(QStringLiteral("Förder&mittel"));
    CheckBoxF = Named(new TRCheckBox(g->horizontalHeader()), "CheckBoxF");
    CheckBoxF->setText(QStringLiteral("Förder&quote"));
    // Each box sits 4 pixels inside its section's left edge, is 6 pixels narrower and 2 pixels
    // shorter than the header; a section at 240 with width 120 gives a box at 244 with width 114.
    // DecEditSach covers the whole section of the total.
    const auto place = [g, this] {
        QHeaderView* header = g->horizontalHeader();
        const QList<QPair<TRCheckBox*, int>> boxes = {{CheckBoxE, TSketchForm::ColOwn},
                                                      {CheckBoxZ, TSketchForm::ColFunding},
                                                      {CheckBoxF, TSketchForm::ColQuota}};
        for (const auto& [box, col] : boxes) {
            box->setGeometry(header->sectionViewportPosition(col) + 4, 1,
                             header->sectionSize(col) - 6, header->height() - 2);
            // A filled background hides the header text beneath the box.
            box->setAutoFillBackground(true);
        }
        DecEditSach->setGeometry(header->sectionViewportPosition(TSketchForm::ColTotal), 0,
                                 header->sectionSize(TSketchForm::ColTotal), header->height());
    };
    // Placed again whenever a section is resized or the header's geometry changes.
    connect(g->horizontalHeader(), &QHeaderView::sectionResized, this, place);
    connect(g->horizontalHeader(), &QHeaderView::geometriesChanged, this, place);
    // Once more after the event loop has turned, when the layout has given the header its final
    // size; the direct call sets the first positions at once.
    QTimer::singleShot(0, this, place);
    place();
}

void TSkizze::SetUpPartnerGrid()
{
    TZelStringGrid* g = PartnerGrid;
    // Three text columns, one header row and one data row; RefreshPartners adds a row for each
    // partner.
    g->SetColCount(3);
    g->SetRowCount(2);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    // 275+279+163 = 717 pixels of columns; the fixed width of 724 leaves the frame, and
    // RefreshPartners widens it to 741 for the vertical scroll bar.
    const int widths[] = {275, 279, 163};
    const int lengths[] = {30, 30, 25};
    const char* headers[] = {"Name", "Institution", "Ort"};
    // Each column gets its width, maximum length (30, 30 and 25 characters) and header text in one
    // pass.
    for (int col = 0; col < 3; ++col) {
        g->SetColWidths(col, widths[col]);
        g->SetColType(col, 0);
        g->SetColAlignment(col, 0);
        g->SetColMaxLength(col, lengths[col]);
        g->SetCells(col, 0, QString::fromLatin1(headers[col]));
    }
    g->SetTabs(true);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->setFixedWidth(724);
}

void TSkizze::SetHint(QWidget* control, const QString& hint, const QString& marker)
{
    // The text before the first '|', or the whole hint when there is none; " Postfach" with marker
    // S130 becomes " Postfach " followed by S130. A second call for the same control replaces its
    // hint.
    QString text = hint.section(u'|', 0, 0);
    if (!marker.isEmpty())
        text += u' ' + marker;
    hints_.insert(control, text);
}

QString TSkizze::StatusText(QWidget* control) const
{
    // An empty string for a control that has no hint.
    return hints_.value(control);
}

// ---------------------------------------------------------------------------------------------
// Bindings

void TSkizze::Connect()
{
    // Binds a line edit to a QString member of the form through a pointer to member, so one lambda
    // serves every field.
    const auto line = [this](QLineEdit* edit, QString TSketchForm::*field) {
        // The field's text as it stands: when a paste is cleaned of characters Windows-1252
        // cannot hold, the signal with the pasted text arrives after the one with the cleaned.
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit, field] { TextEdited(form_.*field, edit->text()); });
    };
    // Thirteen line edits bound this way; each change goes through TextEdited.
    line(Edit0120, &TSketchForm::Street);
    line(Edit0130, &TSketchForm::PostBox);
    line(Edit150a, &TSketchForm::Postcode);
    line(Edit160a, &TSketchForm::Town);
    line(Edit0260n, &TSketchForm::LeaderName);
    line(Edit0260v, &TSketchForm::LeaderFirstName);
    line(Edit0260g, &TSketchForm::LeaderTitle);
    line(Edit0270, &TSketchForm::Phone);
    line(EditMail, &TSketchForm::Email);
    line(EditFax, &TSketchForm::Fax);
    line(EditBekanntmachung, &TSketchForm::CallTitle);
    line(EditVLProjektes, &TSketchForm::JointTitle);
    line(EditOrt, &TSketchForm::Place);
    // QPlainTextEdit's textChanged carries no text, so the memo's Text() is read when the signal
    // arrives.
    const auto memo = [this](TMemoEdit* edit, QString TSketchForm::*field) {
        connect(edit, &QPlainTextEdit::textChanged, this,
                [this, edit, field] { TextEdited(form_.*field, edit->Text()); });
    };
    memo(Edit0100, &TSketchForm::Topic);
    memo(Edit0110, &TSketchForm::Institution);
    memo(Memo0900, &TSketchForm::Description);

    // Index -1 stores an empty agency, any other the entry's text; SelectText finds it again on
    // load, ignoring case.
    connect(CmbPT, &QComboBox::currentIndexChanged, this, [this](int index) {
        TextEdited(form_.Agency, index < 0 ? QString() : CmbPT->itemText(index));
    });
    // A date's change is stored at once; the check of the period against the form waits for the
    // edit's exit (EditStartDatumExit).
    connect(EditStartDatum, &TDateEdit::OnChange, this,
            [this] { DateChanged(form_.StartDate, EditStartDatum->Date()); });
    connect(EditEndDatum, &TDateEdit::OnChange, this,
            [this] { DateChanged(form_.EndDate, EditEndDatum->Date()); });
    connect(DateEdit_Date, &TDateEdit::OnChange, this,
            [this] { DateChanged(form_.SignDate, DateEdit_Date->Date()); });
    connect(EditStartDatum, &TDateEdit::OnExit, this, &TSkizze::EditStartDatumExit);
    connect(EditEndDatum, &TDateEdit::OnExit, this, &TSkizze::EditEndDatumExit);
    // These handlers also clear titles and partners when the answer is no longer "1".
    connect(CmbBekanntmachung, &QComboBox::currentIndexChanged, this,
            &TSkizze::CmbBekanntmachungChange);
    connect(CmbVLProjektes, &QComboBox::currentIndexChanged, this, &TSkizze::CmbVLProjektesChange);
    // The check is compared first, so setting the same state again marks nothing.
    connect(CheckBoxUnterlagen, &QCheckBox::toggled, this, [this](bool on) {
        if (updating_ || form_.Enclosures == on)
            return;
        form_.Enclosures = on;
        WasChange();
    });

    // A change of either amount recomputes at once; leaving the edit finishes the pending edit and
    // spreads it to the years.
    connect(DecEditPersonal, &TDecEdit::OnChange, this, &TSkizze::DecEditPersonalChange);
    connect(DecEditSach, &TDecEdit::OnChange, this, &TSkizze::DecEditSachChange);
    connect(DecEditPersonal, &TDecEdit::OnExit, this, &TSkizze::FinanzGridEditDone);
    connect(DecEditSach, &TDecEdit::OnExit, this, &TSkizze::FinanzGridEditDone);
    // The grid pointer of the signal is dropped, since each table has a handler of its own.
    connect(FinanzGrid, &TZelStringGrid::OnSetEditText, this,
            [this](TZelStringGrid*, int col, int row, const QString& text) {
                FinanzGridSetEditText(col, row, text);
            });
    connect(FinanzGrid, &TZelStringGrid::OnEditDone, this, &TSkizze::FinanzGridEditDone);
    connect(ZuwendungGrid, &TZelStringGrid::OnSetEditText, this,
            [this](TZelStringGrid*, int col, int row, const QString& text) {
                ZuwendungGridSetEditText(col, row, text);
            });
    connect(PartnerGrid, &TZelStringGrid::OnSetEditText, this,
            [this](TZelStringGrid*, int col, int row, const QString& text) {
                PartnerGridSetEditText(col, row, text);
            });
    // Key release in the partner table; the matching key press is watched in eventFilter.
    connect(PartnerGrid, &TZelStringGrid::OnKeyUp, this,
            [this](TZelStringGrid*, int key, Qt::KeyboardModifiers) { PartnerGridKeyUp(key); });
    // Each box sets which figure of the finance table the user enters.
    connect(CheckBoxE, &TRCheckBox::OnClick, this, [this] { CheckBoxClick(TEntered::OwnFunds); });
    connect(CheckBoxZ, &TRCheckBox::OnClick, this, [this] { CheckBoxClick(TEntered::Funding); });
    connect(CheckBoxF, &TRCheckBox::OnClick, this, [this] { CheckBoxClick(TEntered::Quota); });
    connect(RCBoxDM, &TRCheckBox::OnClick, this, [this] { CurrencyClick(TSketchForm::Dm); });
    connect(RCBoxEUR, &TRCheckBox::OnClick, this, [this] { CurrencyClick(TSketchForm::Eur); });

    // PageChanged may refuse leaving the first page.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TSkizze::PageChanged);
    // The status bar's colour follows each new caption.
    connect(StatusBar, &TZelPanel::OnChange, this, &TSkizze::StatusBarChange);
    // So eventFilter also receives the key presses of the tab bar for Home and End.
    PageControl1->tabBar()->installEventFilter(this);
}

int TSkizze::AgencyIndex() const
{
    // -1 when no agency is selected.
    return CmbPT->currentIndex();
}

void TSkizze::TextEdited(QString& field, const QString& text)
{
    // Ignored while controls are filled from the form and when the text is unchanged, so a
    // programmatic setText or a repeated signal marks nothing modified.
    if (updating_ || field == text)
        return;
    field = text;
    WasChange();
}

void TSkizze::DateChanged(double& field, double date)
{
    // Dates are held as numbers; the same rule as for texts: no change while updating and none for
    // an equal value.
    if (updating_ || field == date)
        return;
    field = date;
    WasChange();
}

void TSkizze::EditStartDatumExit()
{
    if (updating_)
        return;
    // The form checks the new start date; a refused date brings a warning and the focus goes back
    // to the edit.
    if (!form_.SetStartDate(EditStartDatum->Date())) {
        dialogs_.MessageBox(this, Strings::S203, Strings::Warnung, TMsgButtons::Ok,
                            TMsgIcon::Exclamation);
        // Queued, so the focus returns after the focus change that caused the exit has finished.
        QTimer::singleShot(0, EditStartDatum, qOverload<>(&QWidget::setFocus));
        return;
    }
    // An accepted date can change the years, so the years table is rebuilt and the status bar
    // cleared.
    RefreshYears();
    StatusBar->SetCaption(QString());
}

void TSkizze::EditEndDatumExit()
{
    if (updating_)
        return;
    // The end date follows the same way with its own warning.
    if (!form_.SetEndDate(EditEndDatum->Date())) {
        dialogs_.MessageBox(this, Strings::S204, Strings::Warnung, TMsgButtons::Ok,
                            TMsgIcon::Exclamation);
        QTimer::singleShot(0, EditEndDatum, qOverload<>(&QWidget::setFocus));
        return;
    }
    RefreshYears();
    StatusBar->SetCaption(QString());
}

void TSkizze::CmbBekanntmachungChange()
{
    if (updating_)
        return;
    // The selected text: "1", "2" or empty for no selection.
    form_.CallChoice = CmbBekanntmachung->currentText();
    // The user's own change of the selection empties a title that no longer applies.
    if (form_.CallChoice != u'1' && editable_)
        form_.CallTitle.clear();
    // Shows the cleared title and sets the edit's state for the new answer.
    ApplyChoiceState();
    WasChange();
}

void TSkizze::CmbVLProjektesChange()
{
    if (updating_)
        return;
    form_.JointChoice = CmbVLProjektes->currentText();
    // For any answer but "1" the partner list goes back to a single empty row, whatever editable_
    // says, while the title is cleared only on an editable sketch.
    if (form_.JointChoice != u'1') {
        if (editable_)
            form_.JointTitle.clear();
        form_.Partners = {TPartnerRow{}};
    }
    ApplyChoiceState();
    WasChange();
}

void TSkizze::ApplyChoiceState()
{
    // Under updating_, so the setText calls below emit textChanged that TextEdited ignores.
    TFlagScope scope(updating_);
    const auto apply = [this](TZelLineEdit* edit, const QString& choice, const QString& title) {
        // Only the answer "1" enables the title; it is white only when also editable, otherwise in
        // the button colour.
        const bool on = choice == u'1';
        edit->setEnabled(on);
        SetBackground(edit, on && editable_ ? QColor(Qt::white) : ButtonFace());
        // setText only on a difference, so an unchanged field keeps its cursor and sends no
        // signal.
        if (edit->text() != title)
            edit->setText(title);
    };
    apply(EditBekanntmachung, form_.CallChoice, form_.CallTitle);
    apply(EditVLProjektes, form_.JointChoice, form_.JointTitle);
    // The form decides from the answers and editable_ whether the partner table takes input.
    PartnerGrid->SetEditing(form_.PartnerGridEditable(editable_));
    RefreshPartners();
}

void TSkizze::PageChanged(int index)
{
    // The switch back to page 0 below re-enters here and must not ask again.
    if (revertingPage_)
        return;
    // Leaving page 0 while a date of the period is unset (a value of 0 or less) asks first;
    // changes made while updating_, as by ClearForm, ask nothing.
    if (pageIndex_ == 0 && index != 0 && !updating_ &&
        (EditStartDatum->Date() <= 0 || EditEndDatum->Date() <= 0)) {
        const TDlgResult answer = dialogs_.MessageBox(this, Strings::S128, Strings::Warnung,
                                                      TMsgButtons::OkCancel, TMsgIcon::Stop);
        // Any answer but Ok returns to page 0 and puts the focus on the missing date, the start
        // date before the end date.
        if (answer != TDlgResult::Ok) {
            {
                TFlagScope scope(revertingPage_);
                PageControl1->setCurrentIndex(0);
            }
            if (EditStartDatum->Date() <= 0)
                EditStartDatum->setFocus();
            else
                EditEndDatum->setFocus();
            return;
        }
    }
    StatusBar->SetCaption(QString());
    // Recorded only when the change is kept, so the next change knows which page is being left.
    pageIndex_ = index;
}

void TSkizze::StatusBarChange()
{
    // Yellow when the caption contains any of the five markers, the button colour otherwise, and
    // so also for an empty caption.
    const QString text = StatusBar->Caption();
    bool required = false;
    for (const QString* marker :
         {&Strings::S115, &Strings::S130, &Strings::S131, &Strings::S133, &Strings::S132})
        required = required || text.contains(*marker);
    StatusBar->SetColor(required ? QColor(255, 255, 0) : ButtonFace());
}

void TSkizze::DecEditPersonalChange()
{
    if (updating_)
        return;
    // An unchanged value does nothing, so a second signal for the same amount is not a second
    // edit.
    const double value = DecEditPersonal->Value();
    if (value == form_.Personnel)
        return;
    // The form recomputes the table; the pending edit is recorded on the total column, so
    // FinanzGridEditDone spreads it when the edit is left.
    form_.DecEditPersonalChange(value);
    financeEditPending_ = true;
    financeEditColumn_ = TSketchForm::ColTotal;
    RefreshFinance();
    WasChange();
}

void TSkizze::DecEditSachChange()
{
    if (updating_)
        return;
    // The material amount follows the same steps as the personnel amount.
    const double value = DecEditSach->Value();
    if (value == form_.Material)
        return;
    form_.DecEditSachChange(value);
    financeEditPending_ = true;
    financeEditColumn_ = TSketchForm::ColTotal;
    RefreshFinance();
    WasChange();
}

void TSkizze::FinanzGridSetEditText(int col, int row, const QString& text)
{
    // Only row 1 holds entries; the header row is ignored.
    if (updating_ || row != 1)
        return;
    WasChange();
    form_.FinanzGridSetEditText(col, text);
    financeEditPending_ = true;
    // The column is kept for FinanzGridEditDone, which finishes the edit after the cell is left.
    financeEditColumn_ = col;
    RefreshFinance();
}

void TSkizze::FinanzGridEditDone()
{
    // Runs once per pending edit; it is called when a cell edit ends, when an amount edit is left
    // and by CommitPendingEdits.
    if (!financeEditPending_)
        return;
    financeEditPending_ = false;
    // The years table is rebuilt only when finishing the edit changed the year amounts.
    const QStringList before = form_.YearAmounts;
    form_.FinanzGridEditDone(financeEditColumn_);
    if (form_.YearAmounts != before)
        RefreshYears();
}

void TSkizze::ZuwendungGridSetEditText(int col, int row, const QString& text)
{
    // Only row 1 of the years table holds amounts.
    if (updating_ || row != 1)
        return;
    WasChange();
    form_.ZuwendungGridSetEditText(col, text);
    RefreshYears();
}

void TSkizze::PartnerGridSetEditText(int col, int row, const QString& text)
{
    // Grid row 1 is partner 0: the header row has no partner.
    if (updating_ || row < 1)
        return;
    WasChange();
    form_.PartnerGridSetEditText(col, row - 1, text);
    RefreshPartners();
}

void TSkizze::PartnerGridKeyUp(int key)
{
    // Only Delete or Backspace while the table is editing.
    if ((key != Qt::Key_Delete && key != Qt::Key_Backspace) || !PartnerGrid->Editing())
        return;
    // Grid row to partner index: grid row 3 is partner 2.
    const int row = PartnerGrid->Row() - 1;
    // Only a key pressed on a name that was already empty: the key that erases the last
    // character of a name asks nothing yet.
    if (!form_.PartnerRowDeletable(row) || !partnerRowEmptyAtPress_)
        return;
    // Reset before asking, so one press asks once.
    partnerRowEmptyAtPress_ = false;
    if (dialogs_.MessageBox(this, Strings::S1023, Strings::Warnung, TMsgButtons::YesNo,
                            TMsgIcon::None) != TDlgResult::Yes)
        return;
    // The cell editor is closed before its row is removed.
    PartnerGrid->SetEditorMode(false);
    form_.DeletePartnerRow(row);
    RefreshPartners();
    WasChange();
}

void TSkizze::CheckBoxClick(TEntered entered)
{
    if (updating_)
        return;
    // The form recomputes the other columns and which of them are editable.
    form_.SetEntered(entered);
    RefreshFinance();
    WasChange();
}

void TSkizze::CurrencyClick(const QString& currency)
{
    if (updating_)
        return;
    // Every amount is converted; the finance table, the years and the currency labels are shown
    // again.
    form_.ConvertCurrency(currency, true);
    RefreshFinance();
    RefreshYears();
    RefreshCurrency();
    WasChange();
}

// ---------------------------------------------------------------------------------------------
// Form model to controls

void TSkizze::FormToControls()
{
    // The whole transfer runs under updating_, so none of the bound signals writes back or marks
    // the sketch modified.
    TFlagScope scope(updating_);
    SelectText(CmbPT, form_.Agency);
    EditStartDatum->SetDate(form_.StartDate);
    EditEndDatum->SetDate(form_.EndDate);
    Edit0100->SetText(form_.Topic);
    Edit0110->SetText(form_.Institution);
    // Pairs of line edit and form field; each edit is set only when its text differs.
    const QList<QPair<QLineEdit*, const QString*>> lines = {
        {Edit0120, &form_.Street},       {Edit0130, &form_.PostBox},
        {Edit150a, &form_.Postcode},     {Edit160a, &form_.Town},
        {Edit0260n, &form_.LeaderName},  {Edit0260v, &form_.LeaderFirstName},
        {Edit0260g, &form_.LeaderTitle}, {Edit0270, &form_.Phone},
        {EditMail, &form_.Email},        {EditFax, &form_.Fax},
        {EditOrt, &form_.Place}};
    for (const auto& [edit, text] : lines) {
        if (edit->text() != *text)
            edit->setText(*text);
    }
    SelectText(CmbBekanntmachung, form_.CallChoice);
    SelectText(CmbVLProjektes, form_.JointChoice);
    Memo0900->SetText(form_.Description);
    CheckBoxUnterlagen->setChecked(form_.Enclosures);
    DateEdit_Date->SetDate(form_.SignDate);
    // A zero amount is shown as a cleared edit, any other as its value.
    for (const auto& [edit, value] :
         {std::pair{DecEditPersonal, form_.Personnel}, std::pair{DecEditSach, form_.Material}}) {
        if (value == 0)
            edit->Clear();
        else
            edit->SetValue(value);
    }
    // Finance, years and currency first; ApplyChoiceState last, which also fills the partner
    // table.
    RefreshFinance();
    RefreshYears();
    RefreshCurrency();
    ApplyChoiceState();
}

void TSkizze::RefreshFinance()
{
    // Under updating_, so the cells set here do not come back through OnSetEditText as edits.
    TFlagScope scope(updating_);
    for (int col = 0; col < TSketchForm::FinanceColumnCount; ++col) {
        // Row 1 of each column gets the form's text, and the column is read-only unless the form
        // lets it be edited.
        if (FinanzGrid->Cells(col, 1) != form_.Finance[col])
            FinanzGrid->SetCells(col, 1, form_.Finance[col]);
        FinanzGrid->SetColReadOnly(col, !form_.FinanceColumnEditable(col));
    }
    // Exactly the box of the figure being entered is checked.
    CheckBoxE->SetChecked(form_.Entered == TEntered::OwnFunds);
    CheckBoxZ->SetChecked(form_.Entered == TEntered::Funding);
    CheckBoxF->SetChecked(form_.Entered == TEntered::Quota);
    // Zero shows an empty display, any other value its number.
    const auto show = [](TDecEdit* display, double value) {
        if (value == 0)
            display->Clear();
        else
            display->SetValue(value);
    };
    show(DecEdit0090, form_.DisplayFunding);
    show(DecEdit1_1, form_.DisplayQuota);
    show(DecEdit1_2, form_.DisplayTotal);
    // Repaints the table, so the check boxes and cells drawn on it follow.
    FinanzGrid->viewport()->update();
}

void TSkizze::RefreshYears()
{
    TFlagScope scope(updating_);
    // One column per year heading of the form.
    const int columns = int(form_.YearHeadings.size());
    if (ZuwendungGrid->ColCount() != columns) {
        // An open editor is closed before the count changes, so no editor sits on a removed
        // column.
        ZuwendungGrid->SetEditorMode(false);
        ZuwendungGrid->SetColCount(columns);
    }
    for (int col = 0; col < columns; ++col) {
        // Every column's settings are set again, which also covers newly added columns.
        ZuwendungGrid->SetColWidths(col, 120);
        ZuwendungGrid->SetColType(col, 1);
        ZuwendungGrid->SetColAlignment(col, 2);
        ZuwendungGrid->SetColMaxLength(col, 15);
        // Each year column is read-only unless the form allows it.
        ZuwendungGrid->SetColReadOnly(col, !form_.YearColumnEditable(col));
        if (ZuwendungGrid->Cells(col, 0) != form_.YearHeadings[col])
            ZuwendungGrid->SetCells(col, 0, form_.YearHeadings[col]);
        if (ZuwendungGrid->Cells(col, 1) != form_.YearAmounts[col])
            ZuwendungGrid->SetCells(col, 1, form_.YearAmounts[col]);
    }
    // The taller table leaves room for the scroll bar.
    ZuwendungGrid->setFixedHeight(columns > TSketchForm::MinYearColumns ? 70 : 53);
    // Repaints the table after the changes.
    ZuwendungGrid->viewport()->update();
}

void TSkizze::RefreshPartners()
{
    TFlagScope scope(updating_);
    // One header row plus one row per partner: three partners give four rows.
    const int rows = int(form_.Partners.size()) + 1;
    if (PartnerGrid->RowCount() != rows)
        PartnerGrid->SetRowCount(rows);
    // Cells are set only where they differ from the form.
    for (int row = 1; row < rows; ++row) {
        const TPartnerRow& partner = form_.Partners[row - 1];
        const QString* cells[] = {&partner.Name, &partner.Inst, &partner.Ort};
        for (int col = 0; col < 3; ++col) {
            if (PartnerGrid->Cells(col, row) != *cells[col])
                PartnerGrid->SetCells(col, row, *cells[col]);
        }
    }
    // Wider while the rows need the vertical scroll bar, so that it covers no column.
    const int rowHeight = PartnerGrid->rowHeight(0) > 0 ? PartnerGrid->rowHeight(0) : 22;
    // Room for rows below the header, less 4 pixels of frame; a 200-pixel table with a 22-pixel
    // header leaves 174, and eight 22-pixel rows need 176, so the table widens to 741.
    const int room = PartnerGrid->height() - PartnerGrid->horizontalHeader()->height() - 4;
    PartnerGrid->setFixedWidth((rows - 1) * rowHeight > room ? 741 : 724);
    PartnerGrid->viewport()->update();
}

void TSkizze::RefreshCurrency()
{
    TFlagScope scope(updating_);
    // All three currency labels show the form's currency text.
    for (QLabel* label : {LblDMEU1_1, LblDMEU1_2, LblDMEU3_1})
        label->setText(form_.Currency);
    // The hidden boxes keep the form's currency.
    RCBoxEUR->SetChecked(form_.Currency == TSketchForm::Eur);
    RCBoxDM->SetChecked(form_.Currency == TSketchForm::Dm);
}

// ---------------------------------------------------------------------------------------------
// State

void TSkizze::WasChange()
{
    // Modified only on an editable sketch outside updating_; a call made while updating_ or on a
    // non-editable sketch sets modified to false.
    SetModified(editable_ && !updating_);
    // The first change starts the countdown; later changes leave the running timer as it is.
    if (modified_ && !recoveryTimer_->isActive())
        recoveryTimer_->start();
}

void TSkizze::SetModified(bool modified)
{
    // The save button and the menu item are enabled exactly while the sketch is modified.
    modified_ = modified;
    BtnSpeichern->setEnabled(modified);
    Speichern1->setEnabled(modified);
}

void TSkizze::SetEditable(bool flag)
{
    // Under updating_, so colour and state changes send nothing to the bound handlers.
    TFlagScope scope(updating_);
    editable_ = flag;
    // The panels of the entry fields are enabled or disabled as a whole.
    for (QFrame* panel : {Panel1_1, Panel1_2, Panel2_1, Panel2_2, Panel3_1_1, Panel3_3})
        panel->setEnabled(flag);
    const QColor input = flag ? QColor(Qt::white) : ButtonFace();
    // Input fields are white when editable, in the button colour otherwise.
    for (QWidget* control : std::initializer_list<QWidget*>{
             CmbPT, EditStartDatum, EditEndDatum, Edit0100, Edit0110, Edit0120, Edit0130, Edit150a,
             Edit160a, Edit0260n, Edit0260v, Edit0260g, Edit0270, EditMail, EditFax, Memo0900,
             DecEditPersonal, DecEditSach})
        SetBackground(control, input);
    // Place and date of signing use the palette's Base colour when editable.
    const QColor window = flag ? QApplication::palette().color(QPalette::Base) : ButtonFace();
    SetBackground(EditOrt, window);
    SetBackground(DateEdit_Date, window);
    Memo0900->setReadOnly(!flag);
    // Only these two tables here; the partner table's editing is decided by ApplyChoiceState.
    FinanzGrid->SetEditing(flag);
    ZuwendungGrid->SetEditing(flag);
    for (TZelStringGrid* grid : {FinanzGrid, ZuwendungGrid, PartnerGrid})
        grid->SetColor(flag ? QColor(Qt::white) : ButtonFace());
    // The summary displays always keep the button colour.
    for (TDecEdit* display : {DecEdit0090, DecEdit1_1, DecEdit1_2})
        SetBackground(display, ButtonFace());
    // The title edits and the partner table depend on editable_, so they follow last.
    ApplyChoiceState();
}

void TSkizze::ClearForm()
{
    TFlagScope scope(updating_);
    // A number from 0 to 9 from the milliseconds of the clock: 437 milliseconds give 7.
    // CollectForm receives it on each save.
    nameSeed_ = quint16(Clock().time().msec() % 10);
    finalVersion_ = false;
    {
        // revertingPage_ makes PageChanged return at once, so returning to page 0 asks nothing.
        TFlagScope page(revertingPage_);
        PageControl1->setCurrentIndex(0);
        pageIndex_ = 0;
    }
    SetModified(false);
    // Open cell editors are closed, so no pending text is written into the cleared form.
    for (TZelStringGrid* grid : {FinanzGrid, ZuwendungGrid, PartnerGrid})
        grid->SetEditorMode(false);
    financeEditPending_ = false;
    // The number format comes from the default locale, which main sets before the window exists.
    form_.Format = TNumberFormat::FromLocale(QLocale());
    form_.Clear();
    // The cleared form is shown, then every field is made editable.
    FormToControls();
    SetEditable(true);
}

void TSkizze::SetCaption(const QString& caption)
{
    // TDialogs::Cut shortens the caption before it becomes the title.
    setWindowTitle(TDialogs::Cut(caption));
    // The file shown (the printer selection proposes its PDF beside it).
    setWindowFilePath(untitled_ ? QString() : fileName_);
}

QString TSkizze::CaptionName(const QString& path) const
{
    // The file name up to its first dot: "antrag.v2.ski" gives "antrag", and a name without a dot
    // gives an empty string.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? QString() : name.left(dot);
}

QString TSkizze::FinalCaption(const QString& name)
{
    double dispatched = 0;
    // The dispatch date and the bar code are read from the open document and set into S15 with the
    // name.
    fileProcessor_.GetDate(SketchHeader::DispatchName, &dispatched);
    QByteArray barCode;
    fileProcessor_.GetValue(SketchHeader::BarCodeName, &barCode);
    return Strings::S15.arg(name, DateValue::ToText(dispatched), QString::fromLatin1(barCode));
}

bool TSkizze::WriteProtected(const QString& path) const
{
    // No write bit of owner, group or others is set.
    return !(QFileInfo(path).permissions() & WriteBits);
}

void TSkizze::MakeWriteProtected(const QString& path) const
{
    // WriteUser stands for the owner's bit when the permissions are set.
    QFile::setPermissions(path, QFile::permissions(path) & ~(WriteBits | QFileDevice::WriteUser));
}

void TSkizze::ResetToNew()
{
    // The recovery of the old sketch goes first; then the document, its name and the form are
    // cleared and the caption says new.
    ForgetRecovery();
    TFlagScope scope(updating_);
    fileProcessor_.Clear();
    fileName_.clear();
    untitled_ = true;
    readOnlyFile_ = false;
    SetCaption(Strings::S12);
    ClearForm();
}

// ---------------------------------------------------------------------------------------------
// Opening and saving

void TSkizze::OpenSketchFile(const QString& path)
{
    // The wait cursor lasts for the whole load.
    TWaitCursor wait;
    {
        TFlagScope scope(updating_);
        const QFileInfo file(path);
        // A file that is gone is ignored; a link that leads nowhere is reported below.
        if (!file.exists() && !file.isSymLink())
            return;
        // The sample file is made write-protected before it is read, so it opens read-only even
        // when its copy was writable.
        if (file.fileName().compare(SampleName, Qt::CaseInsensitive) == 0)
            MakeWriteProtected(path);
        // The protection is read before the file is loaded.
        const bool writeProtected = WriteProtected(path);

        // Read into a table of its own first: a file that cannot be read leaves the open sketch
        // as it is.
        TFileProcessor scratch;
        bool intact = false;
        try {
            // False means the file was read but is not intact: a warning follows and the load goes
            // on. An exception reports why the file cannot be opened and leaves the open sketch
            // untouched.
            intact = scratch.LoadFromFile(path);
        } catch (const TStorageError& error) {
            ReportOpenFailure(path);
            return;
        }
        if (!intact)
            dialogs_.MessageBox(nullptr, TVarTab::IntegrityMessage(), QStringLiteral("Warning"),
                                TMsgButtons::Ok, TMsgIcon::Stop);
        const SketchHeader::Info header = SketchHeader::Classify(scratch);
        // A file that is no sketch, or of the wrong version, brings a message and then a new empty
        // sketch in place of the open one.
        if (header.kind == SketchHeader::Kind::NotSketch ||
            header.kind == SketchHeader::Kind::WrongVersion) {
            dialogs_.MessageBox(nullptr,
                                header.kind == SketchHeader::Kind::NotSketch ? Strings::S104
                                                                             : Strings::S129,
                                Strings::S103, TMsgButtons::Ok, TMsgIcon::Stop);
            ResetToNew();
            return;
        }

        // The old sketch's recovery is dropped only now, once the new file is known to be a
        // sketch.
        ForgetRecovery();
        // The table is adopted, the form cleared, then FillForm reads the adopted table into
        // form_.
        fileProcessor_.Table.LoadFromStream(scratch.Data());
        ClearForm();
        const SketchTransfer::TFillResult filled =
            SketchTransfer::FillForm(fileProcessor_, form_, &AgencyTable::DisplayNames());
        FormToControls();
        untitled_ = false;
        fileName_ = QFileInfo(path).absoluteFilePath();
        // Read-only when the file is write-protected or the sketch was dispatched.
        readOnlyFile_ = writeProtected || header.Dispatched();
        // A final version only when it was dispatched and classified as one; its caption shows
        // dispatch date and bar code.
        finalVersion_ = header.Dispatched() && header.kind == SketchHeader::Kind::FinalVersion;
        if (finalVersion_)
            SetCaption(FinalCaption(CaptionName(path)));
        else if (readOnlyFile_)
            SetCaption(Strings::S10.arg(CaptionName(path)));
        else
            SetCaption(Strings::S11.arg(CaptionName(path)));
        SetModified(false);
        // Editable only when it is neither read-only nor final.
        SetEditable(!readOnlyFile_ && !finalVersion_);
        // A sketch in DM has been converted: it differs from its file.
        if (filled.Converted && editable_)
            SetModified(true);
        // The absolute path moves to the front of the recent list.
        RememberFile(fileName_);
    }
}

void TSkizze::SetProgramDir(const QString& folder)
{
    // Always ends in a slash, as in the constructor.
    programDir_ = QDir(folder).absolutePath() + u'/';
}

QString TSkizze::SamplePath() const
{
    // The current folder first; a program started from elsewhere (the desktop's menu) finds
    // the one delivered beside it or in its installed data folder.
    QStringList folders = {QDir::currentPath(), programDir_};
#ifdef OVIX_DATA_DIR_FROM_BIN
    folders.append(QDir(programDir_).filePath(QStringLiteral(OVIX_DATA_DIR_FROM_BIN)));
#endif
    // The first folder that has the sample file wins.
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(SampleName);
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    // Without a sample anywhere, a path in the current folder, so opening it reports the missing
    // file.
    return QDir::current().filePath(SampleName);
}

void TSkizze::OpenSampleSketch()
{
    // The sample always opens read-only and not editable, and it is not added to the recent list.
    const QString path = SamplePath();
    TWaitCursor wait;
    TFlagScope scope(updating_);
    // The sample is write-protected before every load.
    MakeWriteProtected(path);
    TFileProcessor scratch;
    try {
        if (!scratch.LoadFromFile(path))
            dialogs_.MessageBox(nullptr, TVarTab::IntegrityMessage(), QStringLiteral("Warning"),
                                TMsgButtons::Ok, TMsgIcon::Stop);
    } catch (const TStorageError&) {
        ReportOpenFailure(path);
        return;
    }
    const SketchHeader::Info header = SketchHeader::Classify(scratch);
    // Any sketch that is not valid brings a message and a new empty sketch.
    if (!header.IsValidSketch()) {
        dialogs_.MessageBox(nullptr, Strings::S104, Strings::S103, TMsgButtons::Ok, TMsgIcon::Stop);
        ResetToNew();
        return;
    }
    fileProcessor_.Table.LoadFromStream(scratch.Data());
    ClearForm();
    SketchTransfer::FillForm(fileProcessor_, form_, &AgencyTable::DisplayNames());
    FormToControls();
    untitled_ = false;
    fileName_ = QFileInfo(path).absoluteFilePath();
    readOnlyFile_ = true;
    finalVersion_ = header.kind == SketchHeader::Kind::FinalVersion;
    // A final sample shows its full file name with its extension; otherwise the name before the
    // first dot.
    SetCaption(finalVersion_ ? FinalCaption(QFileInfo(path).fileName())
                             : Strings::S10.arg(CaptionName(path)));
    SetModified(false);
    SetEditable(false);
}

void TSkizze::ReportOpenFailure(const QString& path)
{
    // The reason is chosen in order: a link that leads nowhere, a missing file, a folder, some
    // other kind of entry, and otherwise a file that cannot be read.
    const QFileInfo file(path);
    QString reason;
    if (file.isSymLink() && !file.exists())
        reason = QStringLiteral("Die Verknüpfung führt zu keiner Datei.");
    else if (!file.exists())
        reason = QStringLiteral("Die Datei ist nicht vorhanden.");
    else if (file.isDir())
        reason = QStringLiteral("Unter diesem Namen besteht ein Ordner.");
    else if (!file.isFile())
        reason = QStringLiteral("Dies ist keine gewöhnliche Datei.");
    else
        reason = QStringLiteral("Die Datei kann nicht gelesen werden (fehlende Berechtigung oder "
                                "von einem anderen Programm gesperrt).");
    dialogs_.MessageBox(this,
                        QStringLiteral("Die Datei kann nicht geöffnet werden:\n%1\n\n%2")
                            .arg(QDir::toNativeSeparators(path), reason),
                        Strings::S103, TMsgButtons::Ok, TMsgIcon::Stop);
}

void TSkizze::ReportSaveFailure(const QString& path, int systemError)
{
    // The reason is chosen in order: missing folder, a folder of that name, a protected file, a
    // folder without write bits, too little space, otherwise a general failure.
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    QString reason;
    if (!folder.exists() || !folder.isDir())
        reason = QStringLiteral("Der Ordner %1 ist nicht vorhanden.")
                     .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    else if (file.isDir())
        reason = QStringLiteral("Unter diesem Namen besteht bereits ein Ordner.");
    else if (file.exists() && WriteProtected(path))
        reason = QStringLiteral("Die Datei ist schreibgeschützt.");
    else if (!(folder.permissions() & WriteBits))
        reason = QStringLiteral("In diesem Ordner dürfen keine Dateien angelegt werden.");
    else if (DiskFull(systemError) ||
             QStorageInfo(folder.absoluteFilePath()).bytesAvailable() < 64 * 1024)
        reason = QStringLiteral("Auf dem Datenträger ist nicht genügend Platz.");
    else
        reason = QStringLiteral("Die Datei konnte nicht geschrieben werden.");
    dialogs_.MessageBox(this,
                        QStringLiteral("Die Skizze konnte nicht gespeichert werden:\n%1\n\n%2\n\n"
                                       "Ihre Eingaben sind erhalten. Bitte speichern Sie die "
                                       "Skizze an einem anderen Ort.")
                            .arg(QDir::toNativeSeparators(path), reason),
                        Strings::S103, TMsgButtons::Ok, TMsgIcon::Stop);
}

bool TSkizze::SaveInto(TFileProcessor& scratch, const QString& path)
{
    try {
        // The header is written into the table before the file.
        scratch.WriteHeader();
        // Write protection holds for every user, the owner of all files included.
        if (QFileInfo::exists(path) && WriteProtected(path))
            throw TStorageError::CannotCreate(path);
        // Any storage error, including the refusal above, is reported with its system error code,
        // and false tells the caller nothing was adopted.
        scratch.SaveToFile(path);
    } catch (const TStorageError& error) {
        ReportSaveFailure(path, error.SystemError());
        return false;
    }
    return true;
}

bool TSkizze::SaveSketch(bool ask)
{
    // emptyFirst true: the file holds only what CollectForm writes, not the other variables of the
    // open document.
    return Save(ask, true, false);
}

bool TSkizze::Save(bool ask, bool emptyFirst, bool leaveFinal)
{
    // Open cell editors and a date edit with the focus reach the form before it is collected.
    CommitPendingEdits();
    QString path = fileName_;
    // A name is asked for on Speichern unter and for a sketch that has none; cancelling or an
    // empty name returns false.
    if (ask || untitled_) {
        const std::optional<QString> chosen = dialogs_.SaveFileName(
            this, Strings::S101, untitled_ ? QString() : fileName_, QStringLiteral("dat"));
        if (!chosen || chosen->isEmpty())
            return false;
        path = QFileInfo(*chosen).absoluteFilePath();
        if (!ask) {
            // Speichern of a new sketch always makes a sketch file.
            const QFileInfo file(path);
            // "/x/antrag.dat" becomes "/x/antrag.ski", and "a.b.dat" becomes "a.b.ski" since only
            // the last suffix goes.
            path = file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral(".ski");
        }
    }

    // The file is written from a table of its own; the document adopts it once it is on disk.
    TFileProcessor scratch;
    // Otherwise the file starts from the open document's table and keeps its other variables.
    if (!emptyFirst)
        scratch.Table.LoadFromStream(fileProcessor_.Data());
    try {
        // Collected as a draft with this sketch's name seed; a text that cannot be stored throws.
        SketchTransfer::CollectForm(form_, scratch, {false, nameSeed_, {}});
        // Clears the dispatch date, so the copy of a final version is saved as a draft.
        if (leaveFinal)
            scratch.SetDate(SketchHeader::DispatchName, 0);
    } catch (const TStorageError& error) {
        dialogs_.MessageBox(
            this,
            QStringLiteral("Die Skizze kann so nicht gespeichert werden:\n%1").arg(error.Text()),
            Strings::S103, TMsgButtons::Ok, TMsgIcon::Stop);
        return false;
    }
    // A failed write leaves the document and its modified state as they were.
    if (!SaveInto(scratch, path))
        return false;

    // Once the file is on disk: recovery dropped, table adopted, name set, editable, unmodified
    // and remembered.
    ForgetRecovery();
    TFlagScope scope(updating_);
    fileProcessor_.Table.LoadFromStream(scratch.Data());
    fileName_ = path;
    untitled_ = false;
    readOnlyFile_ = false;
    finalVersion_ = false;
    SetEditable(true);
    SetCaption(Strings::S11.arg(CaptionName(path)));
    SetModified(false);
    RememberFile(path);
    return true;
}

bool TSkizze::AskSave(TMsgIcon icon)
{
    // An unmodified sketch goes on without a question.
    if (!modified_)
        return true;
    // No goes on without saving, Yes goes on only if the save succeeds, and Cancel or closing the
    // box stops.
    switch (dialogs_.MessageBox(this, Strings::S106, Strings::Warnung, TMsgButtons::YesNoCancel,
                                icon)) {
    case TDlgResult::No:
        return true;
    case TDlgResult::Yes:
        // The command goes on only when the sketch is safe on disk.
        return Save(false, false, false);
    default:
        return false;
    }
}

void TSkizze::CommitPendingEdits()
{
    // Each open cell editor is closed before the form is read.
    for (TZelStringGrid* grid : {FinanzGrid, ZuwendungGrid, PartnerGrid}) {
        if (grid->EditorMode())
            grid->SetEditorMode(false);
    }
    // Spreads a finance edit still pending.
    FinanzGridEditDone();
    // A date edit that still has the focus: its date counts as entered.
    QWidget* focused = QApplication::focusWidget();
    if (focused == EditStartDatum || focused == EditEndDatum) {
        // Both dates are taken as the period, and the years follow.
        form_.SetPeriod(EditStartDatum->Date(), EditEndDatum->Date());
        RefreshYears();
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

void TSkizze::Neu1Click()
{
    // Edits still open reach the form before the question about saving.
    CommitPendingEdits();
    {
        TFlagScope scope(updating_);
        // Asks only for a modified, editable sketch; Cancel or a failed save keeps the sketch.
        if (modified_ && editable_ && !AskSave(TMsgIcon::Exclamation))
            return;
        ResetToNew();
    }
    // After the scope, so the focus change runs outside updating_.
    EditStartDatum->setFocus();
}

void TSkizze::ffnen1Click()
{
    CommitPendingEdits();
    // The open dialog starts at the current file when the sketch has one.
    if (!AskSave(TMsgIcon::Question))
        return;
    const std::optional<QString> path =
        dialogs_.OpenFileName(this, Strings::S100, untitled_ ? QString() : fileName_);
    if (path && !path->isEmpty())
        OpenSketchFile(*path);
}

QStringList TSkizze::RecentFiles() const
{
    const TZelIniFile ini(IniName());
    QStringList files;
    // RecentFile1 to RecentFileN in order; empty entries and repeated paths are skipped.
    for (int i = 1; i <= MaxRecentFiles; ++i) {
        const QString path =
            ini.ReadString(TZelIniFile::Section, QStringLiteral("RecentFile%1").arg(i), QString());
        if (!path.isEmpty() && !files.contains(path))
            files.append(path);
    }
    return files;
}

void TSkizze::StoreRecentFiles(const QStringList& files)
{
    TZelIniFile ini(IniName());
    // Every key is written, with an empty string for each missing position, so entries beyond the
    // list are cleared.
    for (int i = 1; i <= MaxRecentFiles; ++i)
        ini.WriteString(TZelIniFile::Section, QStringLiteral("RecentFile%1").arg(i),
                        files.value(i - 1));
}

void TSkizze::RememberFile(const QString& path)
{
    // The path moves to the front without a duplicate, and the list is cut to MaxRecentFiles; with
    // a full list the oldest entry drops out.
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    StoreRecentFiles(files.mid(0, MaxRecentFiles));
}

void TSkizze::FillRecentMenu()
{
    RecentMenu->clear();
    const QStringList files = RecentFiles();
    // Entries numbered &1, &2 and so on, with native separators.
    for (int i = 0; i < files.size(); ++i) {
        QAction* action = RecentMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
        // Each action keeps its own copy of the path.
        const QString path = files[i];
        connect(action, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    // Disabled while the list is empty.
    RecentMenu->setEnabled(!files.isEmpty());
}

void TSkizze::OpenRecentFile(const QString& path)
{
    // A missing file is removed from the list and the menu rebuilt before the message.
    if (!QFileInfo(path).isFile()) {
        QStringList files = RecentFiles();
        files.removeAll(path);
        StoreRecentFiles(files);
        FillRecentMenu();
        dialogs_.MessageBox(this,
                            QStringLiteral("Die Datei %1 ist nicht mehr vorhanden.\nSie wird aus "
                                           "der Liste der zuletzt geöffneten Dateien entfernt.")
                                .arg(QDir::toNativeSeparators(path)),
                            Strings::S103, TMsgButtons::Ok, TMsgIcon::Exclamation);
        return;
    }
    OpenFromDesktop(path);
}

void TSkizze::OpenFromDesktop(const QString& path)
{
    // Used by the recent list and by drops: open edits committed, save asked, then the file
    // opened.
    CommitPendingEdits();
    if (!AskSave(TMsgIcon::Question))
        return;
    OpenSketchFile(path);
}

void TSkizze::dragEnterEvent(QDragEnterEvent* event)
{
    // Only a drag of exactly one local file is accepted.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.constFirst().isLocalFile())
        event->acceptProposedAction();
}

void TSkizze::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // The same rule as on entering; anything else is ignored.
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.constFirst().toLocalFile();
    // After the drop has finished, so that the source is not kept waiting by a question.
    QTimer::singleShot(0, this, [this, path] { OpenFromDesktop(path); });
}

void TSkizze::Speichern1Click()
{
    // Save commits pending edits itself and asks a name only for a new sketch.
    TWaitCursor wait;
    SaveSketch(false);
}

void TSkizze::Speichernunter1Click()
{
    CommitPendingEdits();
    // A draft is simply saved under a new name.
    if (!finalVersion_) {
        SaveSketch(true);
        return;
    }
    // A final version asks first, and only Yes goes on.
    if (dialogs_.MessageBox(this, Strings::S109, Strings::Warnung, TMsgButtons::YesNo,
                            TMsgIcon::Exclamation) != TDlgResult::Yes)
        return;
    // The sketch stays a final version until the draft is safely written under its new name.
    Save(true, true, true);
}

void TSkizze::Drucken1Click()
{
    CommitPendingEdits();
    // The recovery is written first; a modified sketch is not printed but brings a warning.
    WriteRecovery();
    if (modified_) {
        dialogs_.MessageBox(this, Strings::S209, Strings::Warnung, TMsgButtons::Ok, TMsgIcon::Stop);
        return;
    }
    RunPrintDialog();
}

void TSkizze::Edit1Click()
{
    // Cut and Copy need a selection in a line edit or a plain text edit; other widgets disable
    // both.
    QWidget* focused = QApplication::focusWidget();
    bool selection = false;
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        selection = line->hasSelectedText();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(focused))
        selection = text->textCursor().hasSelection();
    Cut1->setEnabled(selection);
    Copy1->setEnabled(selection);
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    // Paste needs text on the clipboard.
    Paste1->setEnabled(clipboard && clipboard->hasText());
}

void TSkizze::HilfeClick()
{
    // The same help context the window carries as a property.
    dialogs_.ShowHelp(HelpContext);
}

void TSkizze::ApplyHints(bool on)
{
    // Switched off, every tool tip is emptied.
    SpeedButton2->setToolTip(on ? QStringLiteral("Antrag Neu ") : QString());
    SBtnOpen->setToolTip(on ? QStringLiteral("Öffnen") : QString());
    BtnSpeichern->setToolTip(on ? QStringLiteral("Speichern") : QString());
    SpeedButton1->setToolTip(on ? QStringLiteral("Drucken") : QString());
}

void TSkizze::HintsOnOffClick()
{
    // The check item has already switched its mark.
    ApplyHints(HintsOnOff->isChecked());
    // The new state is stored in the program's ini file.
    TZelIniFile(IniName()).WriteBool(TZelIniFile::Section, TZelIniFile::ShowHintsKey,
                                     HintsOnOff->isChecked());
}

void TSkizze::ErffnungsfensterClick()
{
    // Whether the opening notice appears when the window is first shown.
    TZelIniFile(IniName()).WriteBool(TZelIniFile::Section, TZelIniFile::ShowEroffnungDialogKey,
                                     Erffnungsfenster->isChecked());
}

void TSkizze::StartfensteranzeigenClick()
{
    // Whether the start dialog appears when the window is first shown.
    TZelIniFile(IniName()).WriteBool(TZelIniFile::Section, TZelIniFile::ShowStartDialogKey,
                                     Startfensteranzeigen->isChecked());
}

void TSkizze::RestoreAndFocus()
{
    // Called when TInstanceLink emits Asked (see main); a minimized window is restored first.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TSkizze::showEvent(QShowEvent* event)
{
    // Only the first show schedules FormShow.
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // After the window is on the screen, so that the dialogs have their owner to sit on.
        QTimer::singleShot(0, this, &TSkizze::FormShow);
    }
}

void TSkizze::FormShow()
{
    // Order: tool tips, opening notice, start dialog, version reminder, the file of the command
    // line, then the offer of recovery.
    const QString& section = TZelIniFile::Section;
    {
        const TZelIniFile ini(IniName());
        // Tool tips are on unless the ini file says otherwise.
        const bool hints = ini.ReadBool(section, TZelIniFile::ShowHintsKey, true);
        HintsOnOff->setChecked(hints);
        ApplyHints(hints);
    }
    if (TZelIniFile(IniName()).ReadBool(section, TZelIniFile::ShowEroffnungDialogKey, true))
        RunOpeningNotice();
    // The check mark is read again after the notice has run.
    Erffnungsfenster->setChecked(
        TZelIniFile(IniName()).ReadBool(section, TZelIniFile::ShowEroffnungDialogKey, true));
    if (TZelIniFile(IniName()).ReadBool(section, TZelIniFile::ShowStartDialogKey, true)) {
        // Ok focuses the start date, Yes opens the sample, No shows the introduction help,
        // anything else does nothing.
        switch (RunStartDialog()) {
        case TDlgResult::Ok:
            EditStartDatum->setFocus();
            break;
        case TDlgResult::Yes:
            // Once the window is idle, after the start dialog has gone.
            QMetaObject::invokeMethod(this, &TSkizze::OpenSampleSketch, Qt::QueuedConnection);
            break;
        case TDlgResult::No:
            dialogs_.ShowHelp(TDialogs::HelpIntroduction);
            break;
        default:
            break;
        }
    }
    Startfensteranzeigen->setChecked(
        TZelIniFile(IniName()).ReadBool(section, TZelIniFile::ShowStartDialogKey, true));

    // The version reminder, at most once in three months.
    {
        // Three calendar months after the stored date on the same day: 15.11. is due on 15.02. of
        // the next year.
        TZelIniFile ini(IniName());
        const QDate today = Clock().date();
        const QDate last = ini.ReadDate(section, TZelIniFile::VersionDateKey);
        // The first run stores today and shows nothing.
        if (!last.isValid()) {
            ini.WriteDate(section, TZelIniFile::VersionDateKey, today);
        } else {
            int year = last.year();
            int month = last.month() + 3;
            if (month > 12) {
                month -= 12;
                ++year;
            }
            const auto due = std::tuple(year, month, last.day());
            // The tuples compare year, then month, then day, so a due day beyond the month's end
            // works: from 31.03. the due tuple is June 31, reached on 01.07.
            if (std::tuple(today.year(), today.month(), today.day()) >= due) {
                dialogs_.MessageBox(this, Strings::S16, Strings::Warnung, TMsgButtons::Ok,
                                    TMsgIcon::Exclamation);
                // Shown reminders reset the date to today.
                ini.WriteDate(section, TZelIniFile::VersionDateKey, today);
            }
        }
    }

    // Only the first argument counts, and only when it is not empty; a missing file is reported.
    if (!args_.isEmpty() && !args_.constFirst().isEmpty()) {
        const QString path = args_.constFirst();
        if (QFileInfo::exists(path))
            OpenSketchFile(path);
        else
            ReportOpenFailure(path);
    }
    // Recovery is offered last, so it can replace a file from the command line.
    OfferRecovery();
}

// ---------------------------------------------------------------------------------------------
// Crash recovery

void TSkizze::WriteRecovery()
{
    // Stopped first, so a call before printing does not leave a second write pending.
    recoveryTimer_->stop();
    if (!modified_)
        return;
    // The form is collected into a copy of the document's table, as a save would write it.
    TFileProcessor scratch;
    scratch.Table.LoadFromStream(fileProcessor_.Data());
    try {
        SketchTransfer::CollectForm(form_, scratch, {false, nameSeed_, {}});
        scratch.WriteHeader();
    } catch (const TStorageError&) {
        return; // a text that cannot be stored: the save will say so
    }
    // An untitled sketch is stored with an empty file name.
    recovery_->Write(scratch, untitled_ ? QString() : fileName_);
}

void TSkizze::ForgetRecovery()
{
    // Stops the timer and removes this window's recovery file.
    recoveryTimer_->stop();
    recovery_->Remove();
}

void TSkizze::OfferRecovery()
{
    // For each left-over recovery: restore, discard, or leave it and go to the next.
    for (const TRecovery::TFound& found : recovery_->Orphans()) {
        const QString name = found.FileName.isEmpty()
                                 ? QStringLiteral("(neue, noch nicht gespeicherte Skizze)")
                                 : QDir::toNativeSeparators(found.FileName);
        const QString text =
            QStringLiteral("ovix-Skizze wurde beendet, ohne dass die Änderungen an einer Skizze "
                           "gespeichert wurden.\n\nSkizze: %1\nZuletzt gesichert: %2\n\n"
                           "Möchten Sie diese Skizze wiederherstellen?")
                .arg(name, QLocale().toString(found.Saved, QStringLiteral("dd.MM.yyyy HH:mm")));
        // The index of the chosen button: 0 restores, 1 discards, any other answer keeps the file.
        const int answer = dialogs_.Choose(
            this, text, QStringLiteral("Wiederherstellung"),
            {QStringLiteral("Wiederherstellen"), QStringLiteral("Verwerfen")}, TMsgIcon::Question);
        if (answer == 0) {
            // The open sketch may be saved first; Cancel stops the offer.
            if (!AskSave(TMsgIcon::Question))
                return;
            RestoreRecovery(found);
            return;
        }
        if (answer == 1)
            TRecovery::Discard(found.Path);
    }
}

void TSkizze::RestoreRecovery(const TRecovery::TFound& found)
{
    TFileProcessor stored;
    try {
        // An unreadable file or an invalid sketch ends quietly.
        if (!stored.LoadFromFile(found.Path))
            return;
    } catch (const TStorageError&) {
        return;
    }
    if (!SketchHeader::Classify(stored).IsValidSketch())
        return;
    // The document without the recovery's own variable.
    TFileProcessor content;
    // Every live variable but the recovery's own file name goes into the new table.
    for (const auto& [name, value] : stored.Table.LiveVariables()) {
        if (name != TRecovery::FileNameVariable)
            content.Table.SetVar(name, value);
    }
    {
        TFlagScope scope(updating_);
        ForgetRecovery();
        fileProcessor_.Table.LoadFromStream(content.Data());
        ClearForm();
        SketchTransfer::FillForm(fileProcessor_, form_, &AgencyTable::DisplayNames());
        FormToControls();
        // The sketch's file name comes from the recovery; an empty one makes it untitled.
        fileName_ = found.FileName;
        untitled_ = fileName_.isEmpty();
        readOnlyFile_ = false;
        finalVersion_ = false;
        SetEditable(true);
        SetCaption(untitled_ ? Strings::S12 : Strings::S11.arg(CaptionName(fileName_)));
    }
    // Unsaved, so that the user decides where it goes; the recovery file stays its guard.
    SetModified(true);
    // The recovery file is kept as this window's own.
    recovery_->Adopt(found.Path);
}

void TSkizze::closeEvent(QCloseEvent* event)
{
    // Edits still open reach the form before the question.
    CommitPendingEdits();
    if (modified_) {
        switch (dialogs_.MessageBox(this, Strings::S106, Strings::Warnung, TMsgButtons::YesNoCancel,
                                    TMsgIcon::Question)) {
        case TDlgResult::No:
            break;
        case TDlgResult::Yes:
            if (Save(false, false, false))
                break;
            // Not saved: the window stays open, so that nothing is lost.
            event->ignore();
            return;
        default:
            event->ignore();
            return;
        }
    }
    // Every accepted close removes the recovery and closes the help.
    ForgetRecovery();
    dialogs_.QuitHelp();
    event->accept();
}

bool TSkizze::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        // From the focused widget up to the window, the first one with a hint wins: an editor
        // inside a table cell shows the table's hint.
        for (QWidget* w = static_cast<QWidget*>(watched); w && w != this; w = w->parentWidget()) {
            const auto hint = hints_.constFind(w);
            if (hint != hints_.constEnd()) {
                // The hint is shown only for widgets of this window, not of a dialog.
                if (w->window() == this)
                    StatusBar->SetCaption(*hint);
                break;
            }
        }
    } else if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
               (watched == PartnerGrid ||
                PartnerGrid->isAncestorOf(static_cast<QWidget*>(watched)))) {
        // Records at the press whether the row was deletable, so PartnerGridKeyUp can tell a press
        // on an already empty name.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
            partnerRowEmptyAtPress_ = form_.PartnerRowDeletable(PartnerGrid->Row() - 1);
    } else if (event->type() == QEvent::KeyPress && watched == PageControl1->tabBar()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Home or End on the focused tab bar, without Alt and not repeated, goes to the first or
        // the last page and is consumed.
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && !key->isAutoRepeat() &&
            !(key->modifiers() & Qt::AltModifier) && PageControl1->tabBar()->hasFocus()) {
            PageControl1->setCurrentIndex(key->key() == Qt::Key_Home ? 0 : 2);
            return true;
        }
    }
    // Everything else goes on to the normal handling.
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Dialogs of the workflows

void TSkizze::RunPrintDialog()
{
    // The print dialog works on this window.
    TPrintMainDlg dialog(*this);
    dialogs_.Exec(dialog);
}

void TSkizze::RunOpeningNotice()
{
    // The opening notice works on this window.
    TEroffnungDlg dialog(*this);
    dialogs_.Exec(dialog);
}

TDlgResult TSkizze::RunStartDialog()
{
    TStartDialog dialog(this, dialogs_, IniName());
    // The dialog's result is returned as a TDlgResult for FormShow.
    return TDlgResult(dialogs_.Exec(dialog));
}

void TSkizze::DruckerKalibration1Click()
{
    // The printer correction uses the program's ini file.
    TPrinterCorrectionDlg dialog(this, dialogs_, IniName());
    dialogs_.Exec(dialog);
}

void TSkizze::Info1Click()
{
    // The program's information box.
    TAboutBox dialog(this);
    dialogs_.Exec(dialog);
}

void TSkizze::CreateFinalVersion()
{
    // Open edits reach the form before the notice and the check.
    CommitPendingEdits();
    dialogs_.MessageBox(this, Strings::DispatchNotice(), Strings::Achtung, TMsgButtons::Ok,
                        TMsgIcon::Information);
    {
        TVersandDlg check(*this);
        // When the check of the fields fails, the check dialog is shown, and only its acceptance
        // goes on.
        if (!check.CheckFields() && dialogs_.Exec(check) != QDialog::Accepted)
            return;
    }

    // The final version is written from a table of its own: until it is on disk, the sketch
    // stays the draft it was.
    TFileProcessor scratch;
    // The final version is collected into a copy of the document's table.
    scratch.Table.LoadFromStream(fileProcessor_.Data());
    QByteArray identifier;
    try {
        // Collected as final with the current time; CollectForm returns the identifier that names
        // the file.
        identifier = SketchTransfer::CollectForm(
            form_, scratch, {true, nameSeed_, DateValue::FromDateTime(Clock())});
    } catch (const TStorageError& error) {
        dialogs_.MessageBox(
            this,
            QStringLiteral("Die Skizze kann so nicht gespeichert werden:\n%1").arg(error.Text()),
            Strings::S103, TMsgButtons::Ok, TMsgIcon::Stop);
        return;
    }
    const QString id = QString::fromLatin1(identifier);
    // The suggested name is the identifier with .ski.
    const std::optional<QString> chosen = dialogs_.SaveFileName(
        this, Strings::S101, id + QStringLiteral(".ski"), QStringLiteral("ski"));
    if (!chosen || chosen->isEmpty())
        return;
    const QDate today = Clock().date();
    // The dispatch date is set only once a name was chosen.
    scratch.SetDate(SketchHeader::DispatchName, DateValue::FromDate(today));
    const QFileInfo chosenFile(*chosen);
    // A different name brings a warning, but the file is still written as the identifier's name in
    // the chosen folder: "mein.ski" in /x becomes /x/ABC.ski for the identifier ABC.
    if (chosenFile.fileName().section(u'.', 0, 0) != id)
        dialogs_.MessageBox(this, Strings::S1011, Strings::Warnung, TMsgButtons::Ok,
                            TMsgIcon::None);
    const QString target = chosenFile.absolutePath() + u'/' + id + QStringLiteral(".ski");
    // Another file of the identifier's name, which the user did not choose: ask first.
    if (QFileInfo::exists(target) &&
        QFileInfo(target).canonicalFilePath() != chosenFile.canonicalFilePath() &&
        dialogs_.MessageBox(this,
                            QStringLiteral("Die Datei %1 ist bereits vorhanden.\nSoll sie durch "
                                           "die Endfassung ersetzt werden?")
                                .arg(QDir::toNativeSeparators(target)),
                            Strings::Warnung, TMsgButtons::YesNo,
                            TMsgIcon::Exclamation) != TDlgResult::Yes)
        return;
    // A failed write leaves the draft as it was.
    if (!SaveInto(scratch, target))
        return;

    // After the write the document is the final version: read-only, not editable and unmodified,
    // its caption built from S15 with the identifier as first and third argument.
    TFlagScope scope(updating_);
    fileProcessor_.Table.LoadFromStream(scratch.Data());
    fileName_ = target;
    untitled_ = false;
    SetCaption(Strings::S15.arg(id, DateValue::ToText(DateValue::FromDate(today)), id));
    readOnlyFile_ = true;
    finalVersion_ = true;
    SetEditable(false);
    SetModified(false);
}
