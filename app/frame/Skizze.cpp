#include "Skizze.h"

#include "AboutBox.h"
#include "Accessibility.h"
#include "AgencyTable.h"
#include "EroffnungDlg.h"
#include "FirstPaint.h"
#include "FormFollowUp.h"
#include "HelpKey.h"
#include "MemoEdit.h"
#include "OpenPointsDock.h"
#include "Ovixcmp.h"
#include "PageBasisDaten.h"
#include "PageFinanzdaten.h"
#include "PageProjektbeschreibung.h"
#include "PasteNotice.h"
#include "PrintMainDlg.h"
#include "PrintTarget.h"
#include "PrinterCorrectionDlg.h"
#include "QtPrintCanvas.h"
#include "SpellCheck.h"
#include "StartDialog.h"
#include "Strings.h"
#include "ToolIcons.h"
#include "VersandDlg.h"
#include "WaitCursor.h"
#include "ZelCmp.h"
#include "ZelIni.h"
#include "ZelStringGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <utility>

namespace {

QWidget* NewTabSheet(const char* name)
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    return sheet;
}

// Whether the focused control takes typed or pasted text.
bool TakesInput(const QWidget* control)
{
    if (!control || !control->isEnabled())
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return !text->isReadOnly();
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation

TSkizze::TSkizze(TDialogs& dialogs, const QStringList& args, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs),
      session_(dialogs, QCoreApplication::applicationDirPath()), args_(args)
{
    setObjectName(QStringLiteral("Skizze"));
    setProperty("HelpContext", HelpContext);
    Accessibility::InstallAids();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    session_.SetOwner(this);
    session_.SetPrintOutputs(&TPrintTarget::Choose);
    session_.DefaultPrinter = [] { return QPrinterInfo::defaultPrinterName(); };
    // The first picture comes first: settings changed until then are written after it, and
    // the measure of the printed texts waits for it too.
    TZelIniFile::HoldWrites();
    holdingWrites_ = true;
    firstPaint_ = TFirstPaint::Of(this);
    connect(firstPaint_, &TFirstPaint::Painted, this, &TSkizze::FirstPainted);

    OpenPoints = new TOpenPointsDock(this);
    addDockWidget(Qt::RightDockWidgetArea, OpenPoints);
    BuildMenu();
    // Spelling of the free-text fields, with its switch in the Bearbeiten menu.
    TSpellCheck* spelling = TSpellCheck::Install(this, Edit1, dialogs_, IniName());
    for (auto signal : {&TSpellCheck::Correcting, &TSpellCheck::Corrected})
        connect(spelling, signal, this, [this] { session_.History().Seal(); });
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolBar();
    layout->addWidget(SpeedButton2->parentWidget());
    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages sit in the window before they are filled, so that they take the window's font
    // once, when they are made.
    TabSheet1 = NewTabSheet("TabSheet1");
    TabSheet2 = NewTabSheet("TabSheet2");
    TabSheet3 = NewTabSheet("TabSheet3");
    // F1 in a page opens the help on that page.
    THelpKey::SetContext(TabSheet1, TDialogs::HelpPage1);
    THelpKey::SetContext(TabSheet2, TDialogs::HelpPage2);
    THelpKey::SetContext(TabSheet3, TDialogs::HelpPage3);
    // "Ba&sis-Daten": Alt+D opens the Datei menu.
    PageControl1->addTab(TabSheet1, QStringLiteral("Ba&sis-Daten"));
    PageControl1->addTab(TabSheet2, QStringLiteral("&Projektbeschreibung"));
    PageControl1->addTab(TabSheet3, QStringLiteral("&Finanzdaten und Partner"));
    layout->addWidget(PageControl1, 1);
    StatusBar = new TZelPanel(central);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setAccessibleName(QStringLiteral("Hinweis zum Eingabefeld"));
    StatusBar->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A message longer than the line goes on in a second line (and more), all of it shown.
    StatusBar->SetWordWrap(true);
    StatusBar->setMinimumHeight(StatusBar->sizeHint().height() + 4);
    OpenPointsPanel = new TZelPanel(central);
    OpenPointsPanel->setObjectName(QStringLiteral("OpenPointsPanel"));
    OpenPointsPanel->setAccessibleName(TOpenPointsDock::Title);
    OpenPointsPanel->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    OpenPointsPanel->setFixedHeight(StatusBar->minimumHeight());
    OpenPointsPanel->setFixedWidth(
        OpenPointsPanel->fontMetrics().horizontalAdvance(TOpenPointsDock::Ready) + 16);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->addWidget(StatusBar, 1);
    bottom->addWidget(OpenPointsPanel, 0, Qt::AlignTop);
    layout->addLayout(bottom);
    setCentralWidget(central);
    followUp_ = new TFormFollowUp(session_, *OpenPoints, *OpenPointsPanel,
                                  [this] { return BuiltPages(); }, this);
    Page(0);

    connect(PageControl1, &QTabWidget::currentChanged, this, &TSkizze::PageChanged);
    // A page chosen by its accelerator or a click starts in its first field; one chosen with
    // the arrow keys on the tabs leaves the focus there, so that the next page is one key away.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (!PageControl1->tabBar()->hasFocus())
            QTimer::singleShot(0, this, [this, index] {
                if (PageControl1->currentIndex() == index)
                    FocusFirstField();
            });
    });
    connect(StatusBar, &TZelPanel::OnChange, this, &TSkizze::StatusBarChange);
    // What a paste into one of the window's fields left out is said on the status line.
    connect(&TPasteNotice::Instance(), &TPasteNotice::Reported, this,
            [this](QWidget* field, const QString& text) {
                if (field->window() == this)
                    StatusBar->SetCaption(text);
            });
    PageControl1->tabBar()->installEventFilter(this);

    // The panel of open points, as the user left it when the window last closed.
    const bool openPoints =
        TZelIniFile(IniName()).ReadBool(TZelIniFile::Section, TZelIniFile::ShowOpenPointsKey, true);
    OpenPoints->setVisible(openPoints);
    connect(OpenPoints, &TOpenPointsDock::FieldChosen, this, &TSkizze::FocusField);

    // The pages keep their width beside the panel.
    const int panel = OpenPoints->sizeHint().width() +
                      style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    resize(792 + (openPoints ? panel : 0), 567);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The document store exists with the window; the form starts as a new sketch.
    session_.SetView(this);
    // (the first page has just been built from the new form and needs no second filling)
    shownEditable_ = session_.Editable();
    StateChanged();
    setAcceptDrops(true);
    FillRecentMenu();
    qApp->installEventFilter(this);
}

TSkizze::~TSkizze()
{
    qApp->removeEventFilter(this);
    // Before the session goes: the follow-up hands back the measure it lent the session.
    delete std::exchange(followUp_, nullptr);
    session_.SetView(nullptr);
    ReleaseWrites();
}

void TSkizze::ReleaseWrites()
{
    if (std::exchange(holdingWrites_, false))
        TZelIniFile::ReleaseWrites();
}

void TSkizze::BuildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    Neu1 = file->addAction(QStringLiteral("&Neu..."), this, &TSkizze::Neu1Click);
    ffnen1 = file->addAction(QStringLiteral("Ö&ffnen"), this, &TSkizze::ffnen1Click);
    RecentMenu = file->addMenu(QStringLiteral("&Zuletzt geöffnet"));
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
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
    ffnen1->setShortcut(QKeySequence::Open);
    Speichern1->setShortcut(QKeySequence::Save);
    Drucken1->setShortcut(QKeySequence::Print);

    Edit1 = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Undo1 = Edit1->addAction(QStringLiteral("&Rückgängig"));
    Undo1->setShortcut(QKeySequence::Undo);
    Redo1 = Edit1->addAction(QStringLiteral("&Wiederherstellen"));
    Redo1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Edit1->addSeparator();
    Cut1 = Edit1->addAction(QStringLiteral("A&usschneiden"));
    Copy1 = Edit1->addAction(QStringLiteral("&Kopieren"));
    Paste1 = Edit1->addAction(QStringLiteral("E&infügen"));
    connect(Edit1, &QMenu::aboutToShow, this, &TSkizze::Edit1Click);
    connect(Cut1, &QAction::triggered, this, [this] { EditCommand(Qt::Key_X); });
    connect(Copy1, &QAction::triggered, this, [this] { EditCommand(Qt::Key_C); });
    connect(Paste1, &QAction::triggered, this, [this] { EditCommand(Qt::Key_V); });
    connect(Undo1, &QAction::triggered, &session_, &TSketchSession::Undo);
    connect(Redo1, &QAction::triggered, &session_, &TSketchSession::Redo);
    QUndoStack& history = session_.History().Stack();
    connect(&history, &QUndoStack::canUndoChanged, this, &TSkizze::UpdateUndoCommands);
    connect(&history, &QUndoStack::canRedoChanged, this, &TSkizze::UpdateUndoCommands);

    View1 = menuBar()->addMenu(QStringLiteral("Ansi&cht"));
    View1->setObjectName(QStringLiteral("View1"));
    View1->addAction(OpenPoints->toggleViewAction());

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    OVIXSkizzeHilfe =
        help->addAction(QStringLiteral("&ovix-Skizze Hilfe"), this, &TSkizze::HilfeClick);
    help->addSeparator();
    HintsOnOff =
        help->addAction(QStringLiteral("&Quickinfo Anzeigen"), this, &TSkizze::HintsOnOffClick);
    HintsOnOff->setCheckable(true);
    HintsOnOff->setChecked(true);
    Erffnungsfenster = help->addAction(QStringLiteral("E&röffnungsfenster anzeigen"), this,
                                       &TSkizze::ErffnungsfensterClick);
    Erffnungsfenster->setCheckable(true);
    Startfensteranzeigen = help->addAction(QStringLiteral("&Startfenster anzeigen"), this,
                                           &TSkizze::StartfensteranzeigenClick);
    Startfensteranzeigen->setCheckable(true);
    // "&Info": the "o" belongs to "&ovix-Skizze Hilfe".
    Info1 = help->addAction(QStringLiteral("&Info"), this, &TSkizze::Info1Click);

    const QList<QPair<QAction*, const char*>> names = {
        {Neu1, "Neu1"},
        {ffnen1, "ffnen1"},
        {Speichern1, "Speichern1"},
        {Speichernunter1, "Speichernunter1"},
        {Drucken1, "Drucken1"},
        {DruckerKalibration1, "DruckerKalibration1"},
        {Beenden1, "Beenden1"},
        {Undo1, "Undo1"},
        {Redo1, "Redo1"},
        {Cut1, "Cut1"},
        {Copy1, "Copy1"},
        {Paste1, "Paste1"},
        {OVIXSkizzeHilfe, "OVIXSkizzeHilfe"},
        {HintsOnOff, "HintsOnOff"},
        {Erffnungsfenster, "Erffnungsfenster"},
        {Startfensteranzeigen, "Startfensteranzeigen"},
        {Info1, "Info1"}};
    for (const auto& [action, name] : names)
        action->setObjectName(QString::fromLatin1(name));
}

void TSkizze::BuildToolBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setFixedHeight(29);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    const auto button = [&](const char* name, const char* accessible, ToolIcons::TKind icon,
                            void (TSkizze::*slot)()) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(QString::fromUtf8(accessible));
        b->setIcon(ToolIcons::Icon(icon));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(25, 25);
        connect(b, &QToolButton::clicked, this, slot);
        layout->addWidget(b);
        return b;
    };
    SpeedButton2 = button("SpeedButton2", "Antrag Neu", ToolIcons::TKind::New, &TSkizze::Neu1Click);
    SBtnOpen = button("SBtnOpen", "Öffnen", ToolIcons::TKind::Open, &TSkizze::ffnen1Click);
    BtnSpeichern =
        button("BtnSpeichern", "Speichern", ToolIcons::TKind::Save, &TSkizze::Speichern1Click);
    SpeedButton1 =
        button("SpeedButton1", "Drucken", ToolIcons::TKind::Print, &TSkizze::Drucken1Click);
    SBtnOpen->setStatusTip(QStringLiteral("Öffnen Antrag"));
    layout->addStretch();
    ApplyHints(true);
}

// ---------------------------------------------------------------------------------------------
// Pages

TFormPage* TSkizze::Page(int index)
{
    switch (index) {
    case 0:
        if (!page1_) {
            page1_ = new TPageBasisDaten(session_, TabSheet1);
            PageBuilt(page1_);
        }
        return page1_;
    case 1:
        if (!page2_) {
            page2_ = new TPageProjektbeschreibung(session_, TabSheet2);
            PageBuilt(page2_);
        }
        return page2_;
    case 2:
        if (!page3_) {
            page3_ = new TPageFinanzdaten(session_, TabSheet3);
            connect(page3_, &TPageFinanzdaten::InputRefused, StatusBar, &TZelPanel::SetCaption);
            PageBuilt(page3_);
        }
        return page3_;
    default:
        return nullptr;
    }
}

void TSkizze::PageBuilt(TFormPage* page)
{
    // Each page scrolls where the window is too small for it (large fonts, a small screen).
    QWidget* sheet = page->parentWidget();
    auto* scroll = new QScrollArea(sheet);
    scroll->setObjectName(sheet->objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(page);
    sheet->layout()->addWidget(scroll);
    page->SetEditable(session_.Editable());
    page->Refresh();
    followUp_->PageBuilt();
}

TPageProjektbeschreibung* TSkizze::Page2()
{
    Page(1);
    return page2_;
}

TPageFinanzdaten* TSkizze::Page3()
{
    Page(2);
    return page3_;
}

QWidget* TSkizze::Control(const QString& name)
{
    const TField* field = TFieldTable::ByControl(name);
    return field ? Page(field->Page)->Control(name) : nullptr;
}

QList<TFormPage*> TSkizze::BuiltPages() const
{
    QList<TFormPage*> pages;
    for (TFormPage* page : std::initializer_list<TFormPage*>{page1_, page2_, page3_}) {
        if (page)
            pages.append(page);
    }
    return pages;
}

QString TSkizze::StatusText(const QWidget* control)
{
    const TField* field = control ? TFieldTable::ByControl(control->objectName()) : nullptr;
    return field ? field->StatusText() : QString();
}

void TSkizze::PageChanged(int index)
{
    if (revertingPage_)
        return;
    Page(index);
    if (pageIndex_ != 0 || index == 0 || updating_ || session_.MayLeavePageOne()) {
        StatusBar->SetCaption(QString());
        pageIndex_ = index;
    } else {
        ShowPage(0);
    }
    // A question that the change raised may have asked for a field: now it can have it.
    if (!pendingFocus_.isEmpty())
        FocusField(std::exchange(pendingFocus_, QString()));
}

void TSkizze::ShowPage(int index)
{
    TFlagScope scope(revertingPage_);
    PageControl1->setCurrentIndex(index);
    pageIndex_ = index;
    // The tab and the page shown are one: after a change of the tabs that a question
    // interrupted, the page of the tab is the one shown.
    if (auto* stack = PageControl1->findChild<QStackedWidget*>(); stack && stack->currentIndex() != index)
        stack->setCurrentIndex(index);
}

void TSkizze::StatusBarChange()
{
    const QString text = StatusBar->Caption();
    bool required = false;
    for (const QString* marker :
         {&Strings::S115, &Strings::S130, &Strings::S131, &Strings::S133, &Strings::S132})
        required = required || text.contains(*marker);
    StatusBar->SetColor(required ? QColor(255, 255, 0)
                                 : QApplication::palette().color(QPalette::Button));
}

// ---------------------------------------------------------------------------------------------
// What the session asks of the window

void TSkizze::CommitPendingEdits()
{
    for (TFormPage* page : BuiltPages())
        page->CommitPendingEdits();
}

void TSkizze::FormReplaced()
{
    TFlagScope scope(updating_);
    // The controls show the new form first: a control that loses the focus afterwards (the
    // page changes, a panel is disabled) hands over the new value, not a stale edit.
    shownEditable_ = session_.Editable();
    for (TFormPage* page : BuiltPages()) {
        page->Refresh();
        page->SetEditable(shownEditable_);
    }
    ShowPage(0);
    StateChanged();
    followUp_->ShowOpenPoints();
    followUp_->Settle();
    // The sketch starts in its first field, unless a command put the focus on another.
    QTimer::singleShot(0, this, &TSkizze::FocusFirstField);
}

void TSkizze::FocusFirstField()
{
    const auto* page = PageControl1->currentWidget()->findChild<TFormPage*>();
    if (!page || (QApplication::focusWidget() && page->isAncestorOf(QApplication::focusWidget())))
        return;
    for (const TField& field : TFieldTable::Fields()) {
        QWidget* control = page->Control(field.Control);
        if (control && control->isEnabled() && control->isVisibleTo(page) &&
            (control->focusPolicy() & Qt::TabFocus)) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TSkizze::StateChanged()
{
    // The desktop marks unsaved changes in the title ("[*]" after the name).
    setWindowTitle(TDialogs::Cut(session_.Caption()) + QStringLiteral("[*]"));
    setWindowModified(session_.Modified());
    // The file shown (the printer selection proposes its PDF beside it).
    setWindowFilePath(session_.Untitled() ? QString() : session_.FileName());
    BtnSpeichern->setEnabled(session_.Modified());
    Speichern1->setEnabled(session_.Modified());
    UpdateUndoCommands();
    if (shownEditable_ != session_.Editable()) {
        TFlagScope scope(updating_);
        shownEditable_ = session_.Editable();
        for (TFormPage* page : BuiltPages())
            page->SetEditable(shownEditable_);
    }
}

void TSkizze::FormChanged(const QString& control)
{
    {
        TFlagScope scope(updating_);
        for (TFormPage* page : BuiltPages())
            page->Refresh();
    }
    followUp_->ShowOpenPoints();
    followUp_->Settle();
    FocusField(control);
    // The caret goes where the change is, once the focus has arrived.
    const TFormHistory::TSpot spot = session_.History().AppliedSpot();
    if (spot == TFormHistory::TSpot())
        return;
    QWidget* widget = Control(control);
    if (!widget)
        return;
    ShowSpot(widget, spot);
    QTimer::singleShot(0, widget, [widget, spot] { ShowSpot(widget, spot); });
}

void TSkizze::ShowSpot(QWidget* widget, const TFormHistory::TSpot& spot)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        if (spot.Position >= 0)
            line->setCursorPosition(spot.Position);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        if (spot.Position >= 0) {
            QTextCursor cursor = text->textCursor();
            cursor.setPosition(qMin(spot.Position, text->document()->characterCount() - 1));
            text->setTextCursor(cursor);
            text->ensureCursorVisible();
        }
    } else if (auto* grid = qobject_cast<TZelStringGrid*>(widget)) {
        if (spot.Col >= 0 && spot.Row >= 0 && spot.Col < grid->ColCount() &&
            spot.Row < grid->RowCount())
            grid->SetCurrentCell(spot.Col, spot.Row);
    }
}

void TSkizze::FormUpdated(int areas, const QString& notice)
{
    {
        TFlagScope scope(updating_);
        if (areas & TSketchSession::AreaFinance) {
            page1_->RefreshFinance();
            if (page3_)
                page3_->RefreshFinance();
        }
        if (page3_ && (areas & TSketchSession::AreaYears))
            page3_->RefreshYears();
        if (page3_ && (areas & TSketchSession::AreaPartners))
            page3_->RefreshPartners();
        if (page2_ && (areas & TSketchSession::AreaChoices))
            page2_->ShowChoices();
        if (areas & TSketchSession::AreaPeriod)
            StatusBar->SetCaption(QString());
    }
    // After the focus change under way, whose new field would show its hint over it.
    if (!notice.isEmpty())
        QMetaObject::invokeMethod(
            StatusBar, [this, notice] { StatusBar->SetCaption(notice); }, Qt::QueuedConnection);
}

void TSkizze::UpdateUndoCommands()
{
    const bool editable = session_.Editable();
    Undo1->setEnabled(editable && session_.History().CanUndo());
    Redo1->setEnabled(editable && session_.History().CanRedo());
}

void TSkizze::FocusField(const QString& control)
{
    const TField* field = TFieldTable::ByControl(control);
    if (!field)
        return;
    TFormPage* page = Page(field->Page);
    QWidget* widget = page->Control(field->Control);
    if (!widget)
        return;
    if (pageIndex_ != PageControl1->currentIndex() && !revertingPage_) {
        // Asked while the tabs change (by a question that the change raised, such as a date
        // left in the wrong order): the field's page is shown once the change has ended, never
        // in the middle of it, where the tab and the page shown would part ways.
        pendingFocus_ = control;
        QTimer::singleShot(0, this, [this] {
            if (!pendingFocus_.isEmpty())
                FocusField(std::exchange(pendingFocus_, QString()));
        });
        return;
    }
    if (PageControl1->currentIndex() != field->Page ||
        PageControl1->currentWidget() != PageControl1->widget(field->Page))
        ShowPage(field->Page);
    widget->setFocus();
    // Again once the focus change under way (a date edit being left) has ended.
    QTimer::singleShot(0, widget, qOverload<>(&QWidget::setFocus));
}

// ---------------------------------------------------------------------------------------------
// Commands

void TSkizze::Neu1Click()
{
    session_.New();
}

void TSkizze::ffnen1Click()
{
    session_.Open();
}

void TSkizze::Speichern1Click()
{
    TWaitCursor wait;
    session_.Save();
}

void TSkizze::Speichernunter1Click()
{
    session_.SaveAs();
}

void TSkizze::Drucken1Click()
{
    if (session_.MayPrint())
        RunPrintDialog();
}

void TSkizze::OpenRecentFile(const QString& path)
{
    session_.OpenRecentFile(path);
    FillRecentMenu();
}

void TSkizze::FillRecentMenu()
{
    RecentMenu->clear();
    const QStringList files = session_.RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        // (an ampersand of the name is shown, not taken as the mark of a key)
        QAction* action = RecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(files[i]).replace(u'&', QStringLiteral("&&"))));
        const QString path = files[i];
        connect(action, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    RecentMenu->setEnabled(!files.isEmpty());
}

void TSkizze::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.constFirst().isLocalFile())
        event->acceptProposedAction();
}

void TSkizze::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.constFirst().toLocalFile();
    // After the drop has finished, so that the source is not kept waiting by a question.
    QTimer::singleShot(0, this, [this, path] { OpenFromDesktop(path); });
}

void TSkizze::Edit1Click()
{
    QWidget* focused = QApplication::focusWidget();
    bool selection = false;
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        selection = line->hasSelectedText();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(focused))
        selection = text->textCursor().hasSelection();
    Cut1->setEnabled(selection && TakesInput(focused));
    Copy1->setEnabled(selection);
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    Paste1->setEnabled(clipboard && clipboard->hasText() && TakesInput(focused));
}

void TSkizze::EditCommand(int key)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != this)
        return;
    // The key of the standard command: the control answers it with its own handler, which
    // keeps its length and character limits and its read-only state.
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(focused, &press);
    QCoreApplication::sendEvent(focused, &release);
}

void TSkizze::HilfeClick()
{
    dialogs_.ShowHelp(HelpContext);
}

void TSkizze::ApplyHints(bool on)
{
    SpeedButton2->setToolTip(on ? QStringLiteral("Antrag Neu ") : QString());
    SBtnOpen->setToolTip(on ? QStringLiteral("Öffnen") : QString());
    BtnSpeichern->setToolTip(on ? QStringLiteral("Speichern") : QString());
    SpeedButton1->setToolTip(on ? QStringLiteral("Drucken") : QString());
}

void TSkizze::HintsOnOffClick()
{
    // The check item has already switched its mark.
    ApplyHints(HintsOnOff->isChecked());
    TZelIniFile(IniName()).WriteBool(TZelIniFile::Section, TZelIniFile::ShowHintsKey,
                                     HintsOnOff->isChecked());
}

void TSkizze::ErffnungsfensterClick()
{
    TZelIniFile(IniName()).WriteBool(TZelIniFile::Section, TZelIniFile::ShowEroffnungDialogKey,
                                     Erffnungsfenster->isChecked());
}

void TSkizze::StartfensteranzeigenClick()
{
    TZelIniFile(IniName()).WriteBool(TZelIniFile::Section, TZelIniFile::ShowStartDialogKey,
                                     Startfensteranzeigen->isChecked());
    // Switched on, the start dialog (and with it the sample) need not wait for the next start.
    if (Startfensteranzeigen->isChecked() &&
        dialogs_.MessageBox(this, ShowStartDialogNow, Startfensteranzeigen->text().remove(u'&'),
                            TMsgButtons::YesNo, TMsgIcon::Question) == TDlgResult::Yes) {
        RunStartDialog();
        Startfensteranzeigen->setChecked(TZelIniFile(IniName()).ReadBool(
            TZelIniFile::Section, TZelIniFile::ShowStartDialogKey, true));
    }
}

void TSkizze::RestoreAndFocus()
{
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
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // The sketch named on the command line is part of the first picture; the greeting
        // dialogs follow it (FirstPainted).
        QTimer::singleShot(0, this, [this] {
            if (StartFile())
                session_.OpenStartFile(args_.constFirst());
            startFileTaken_ = true;
            if (firstPaint_->Done())
                AfterFirstPaint();
        });
    }
}

bool TSkizze::StartFile() const
{
    return !args_.isEmpty() && !args_.constFirst().isEmpty();
}

void TSkizze::FirstPainted()
{
    // (a paint while a question about the start file waits: after the question)
    if (startFileTaken_)
        AfterFirstPaint();
}

void TSkizze::AfterFirstPaint()
{
    if (std::exchange(afterFirstPaint_, true))
        return;
    ReleaseWrites();
    followUp_->Begin();
    FormShow();
}

void TSkizze::BeginFollowUp()
{
    followUp_->Begin();
}

void TSkizze::FormShow()
{
    const QString& section = TZelIniFile::Section;
    {
        const TZelIniFile ini(IniName());
        const bool hints = ini.ReadBool(section, TZelIniFile::ShowHintsKey, true);
        HintsOnOff->setChecked(hints);
        ApplyHints(hints);
    }
    if (TZelIniFile(IniName()).ReadBool(section, TZelIniFile::ShowEroffnungDialogKey, true))
        RunOpeningNotice();
    Erffnungsfenster->setChecked(
        TZelIniFile(IniName()).ReadBool(section, TZelIniFile::ShowEroffnungDialogKey, true));
    // A file named on the command line is what the user wants to do: no start dialog asks.
    if (!StartFile() &&
        TZelIniFile(IniName()).ReadBool(section, TZelIniFile::ShowStartDialogKey, true))
        RunStartDialog();
    Startfensteranzeigen->setChecked(
        TZelIniFile(IniName()).ReadBool(section, TZelIniFile::ShowStartDialogKey, true));

    // The version reminder, at most once in three months.
    {
        TZelIniFile ini(IniName());
        const QDate today = session_.Clock().date();
        const QDate last = ini.ReadDate(section, TZelIniFile::VersionDateKey);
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
            if (std::tuple(today.year(), today.month(), today.day()) >= due) {
                dialogs_.MessageBox(this, Strings::S16, Strings::Warnung, TMsgButtons::Ok,
                                    TMsgIcon::Exclamation);
                ini.WriteDate(section, TZelIniFile::VersionDateKey, today);
            }
        }
    }

    session_.OfferRecovery();
}

void TSkizze::closeEvent(QCloseEvent* event)
{
    if (!session_.Close()) {
        event->ignore();
        return;
    }
    dialogs_.QuitHelp();
    // The panel of open points is shown again next time as the user leaves it now.
    TZelIniFile(IniName()).WriteBool(TZelIniFile::Section, TZelIniFile::ShowOpenPointsKey,
                                     !OpenPoints->isHidden());
    event->accept();
}

bool TSkizze::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Rückgängig and Wiederherstellen take back edits of the whole sketch, in order: the
        // text controls' own undo of their last few keys does not answer these keys.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* command : {Undo1, Redo1}) {
            if (command->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
        }
    } else if (event->type() == QEvent::WindowActivate && watched == this && !activated_) {
        // The first time the window is active, the focus is in the first field (not in the
        // side panel or on the tabs), unless it is in the page already.
        activated_ = true;
        QTimer::singleShot(0, this, &TSkizze::FocusFirstField);
    } else if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        // An edit in the field the focus comes to is a step of its own.
        session_.History().Seal();
        // A list that takes typed letters and has lost the focus shows its chosen entry again.
        for (TFormPage* page : BuiltPages())
            page->SettleTypedLists(static_cast<QWidget*>(watched));
        for (QWidget* w = static_cast<QWidget*>(watched); w && w != this; w = w->parentWidget()) {
            if (const TField* field = TFieldTable::ByControl(w->objectName())) {
                if (w->window() == this)
                    StatusBar->SetCaption(field->StatusText());
                break;
            }
        }
    } else if (event->type() == QEvent::KeyPress && watched == PageControl1->tabBar()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && !key->isAutoRepeat() &&
            !(key->modifiers() & Qt::AltModifier) && PageControl1->tabBar()->hasFocus()) {
            PageControl1->setCurrentIndex(key->key() == Qt::Key_Home ? 0 : 2);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TSkizze::focusNextPrevChild(bool next)
{
    QWidget* focused = QApplication::focusWidget();
    QWidget* page = PageControl1->currentWidget();
    if (next && focused && page && page->isAncestorOf(focused)) {
        // The control Tab would go to, as Qt finds it.
        QWidget* candidate = focused->nextInFocusChain();
        while (candidate != focused &&
               !((candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                 candidate->isVisible() && candidate->isEnabled() && candidate->window() == this &&
                 !candidate->focusProxy()))
            candidate = candidate->nextInFocusChain();
        if (candidate == focused || !page->isAncestorOf(candidate)) {
            PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QMainWindow::focusNextPrevChild(next);
}

// ---------------------------------------------------------------------------------------------
// Dialogs of the workflows

void TSkizze::RunPrintDialog()
{
    TPrintMainDlg dialog(*this);
    dialogs_.Exec(dialog);
}

void TSkizze::RunOpeningNotice()
{
    TEroffnungDlg dialog(*this);
    dialogs_.Exec(dialog);
}

void TSkizze::RunStartDialog()
{
    TStartDialog dialog(this, dialogs_, IniName());
    switch (TDlgResult(dialogs_.Exec(dialog))) {
    case TDlgResult::Ok:
        page1_->EditStartDatum->setFocus();
        break;
    case TDlgResult::Yes:
        // Once the window is idle, after the start dialog has gone.
        QMetaObject::invokeMethod(
            this, [this] { session_.OpenSampleSketch(); }, Qt::QueuedConnection);
        break;
    case TDlgResult::No:
        dialogs_.ShowHelp(TDialogs::HelpIntroduction);
        break;
    default:
        break;
    }
}

void TSkizze::DruckerKalibration1Click()
{
    TPrinterCorrectionDlg dialog(this, dialogs_, IniName());
    dialogs_.Exec(dialog);
}

void TSkizze::Info1Click()
{
    TAboutBox dialog(this);
    dialogs_.Exec(dialog);
}

void TSkizze::CreateFinalVersion()
{
    followUp_->MakePrintMeasure();
    QString correct;
    session_.CreateFinalVersion(CompletenessCheck(correct));
    // The field the user went back to correct has the focus once the dialogs are gone.
    if (!correct.isEmpty())
        FocusField(correct);
}

std::function<bool(const TMissingFields&)> TSkizze::CompletenessCheck(QString& correct)
{
    return [this, &correct](const TMissingFields&) {
        TVersandDlg check(*this);
        if (check.CheckFields() || dialogs_.Exec(check) == QDialog::Accepted)
            return true;
        correct = check.ControlToCorrect();
        return false;
    };
}

TPrintOutcome TSkizze::PrintSketch(TPrintRequest request)
{
    followUp_->MakePrintMeasure();
    QString correct;
    request.confirmMissing = CompletenessCheck(correct);
    const TPrintOutcome outcome = session_.Print(request);
    if (!correct.isEmpty())
        FocusField(correct);
    return outcome;
}
