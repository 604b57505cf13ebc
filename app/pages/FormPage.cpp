#include "FormPage.h"

#include "Accessibility.h"
#include "AgencyTable.h"
#include "Cp1252Filter.h"
#include "FocusFrame.h"
#include "MemoEdit.h"
#include "Ovixcmp.h"
#include "PrintFitLabel.h"
#include "SketchPrintJob.h"
#include "SketchSession.h"
#include "SpellCheck.h"
#include "ZelCmp.h"
#include "ZelGridEditor.h"
#include "ZelStringGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A list that takes typed letters shows its chosen entry (or nothing), not what was typed.
void ShowChosenEntry(QComboBox* list)
{
    const QString shown =
        list->currentIndex() < 0 ? QString() : list->itemText(list->currentIndex());
    if (list->isEditable() && list->currentText() != shown)
        list->setEditText(shown);
}

// Selects the entry whose text equals text, ignoring case; no selection when none does.
void SelectText(QComboBox* list, const QString& text)
{
    const int found = text.isEmpty() ? -1 : list->findText(text, Qt::MatchFixedString);
    if (list->currentIndex() != found)
        list->setCurrentIndex(found);
    ShowChosenEntry(list);
}

} // namespace

TFormPage::TFormPage(TSketchSession& session, int page, QWidget* parent)
    : QWidget(parent), session_(session), page_(page)
{
    Accessibility::Install();
    TFocusFrame::Install();
}

QWidget* TFormPage::ControlOf(const QByteArray& stored) const
{
    const TField* field = TFieldTable::ByStored(stored);
    return field && field->Page == page_ ? Control(field->Control) : nullptr;
}

void TFormPage::MakeControls()
{
    for (const TField& field : TFieldTable::Fields()) {
        if (field.Page != page_)
            continue;
        QWidget* control = Make(field);
        if (!control)
            continue;
        control->setObjectName(field.Control);
        control->setAccessibleName(field.AccessibleName);
        controls_.insert(field.Control, control);
        Bind(field, control);
        if (field.SpellChecked)
            TSpellCheck::Attach(control);
        if (field.Kind == TFieldKind::Memo) {
            // The text areas are the texts the printout may cut.
            auto* fit = new TPrintFitLabel(this);
            fit->setObjectName(field.Control + QStringLiteral("Fit"));
            fitLabels_.insert(field.Control, fit);
        }
        Describe(field.Control);
    }
}

QLabel* TFormPage::FieldLabel(const QString& control, const QString& text) const
{
    const TField* field = TFieldTable::ByControl(control);
    auto* label = new QLabel(text.isEmpty() && field ? field->Label : text);
    label->setBuddy(Control(control));
    return label;
}

QLabel* TFormPage::FieldNumber(const QString& control) const
{
    const TField* field = TFieldTable::ByControl(control);
    QLabel* label = NumberLabel(field ? field->Number : QString());
    label->setBuddy(Control(control));
    return label;
}

QString TFormPage::Description(const TField& field) const
{
    QStringList parts;
    const QString hint = field.Hint.section(u'|', 0, 0).simplified();
    if (!hint.isEmpty())
        parts.append(hint);
    QString marker = field.Marker.trimmed();
    if (marker.startsWith(u'(') && marker.endsWith(u')'))
        marker = marker.mid(1, marker.size() - 2);
    if (!marker.isEmpty())
        parts.append(marker);
    if (const TPrintFitLabel* fit = FitLabel(field.Control); fit && !fit->text().isEmpty())
        parts.append(fit->text());
    QString text;
    for (const QString& part : std::as_const(parts)) {
        if (!text.isEmpty())
            text += QStringLiteral(". ");
        text += part;
        if (text.endsWith(u'.') || text.endsWith(u'!') || text.endsWith(u'?'))
            text.chop(1);
    }
    return text.isEmpty() ? text : text + u'.';
}

void TFormPage::Describe(const QString& control)
{
    const TField* field = TFieldTable::ByControl(control);
    QWidget* widget = Control(control);
    if (field && widget)
        widget->setAccessibleDescription(Description(*field));
}

void TFormPage::ShowPrintFit(const TSketchPrintResult& result)
{
    for (auto it = fitLabels_.cbegin(); it != fitLabels_.cend(); ++it) {
        const TField* field = TFieldTable::ByControl(it.key());
        if (const TPrintProcessor::TTextFit* fit =
                result.Fit(TSketchPrintInput::PrintVariable(field->Stored))) {
            it.value()->SetFit(*fit, result.measuredFor);
            Describe(it.key());
        }
    }
}

QWidget* TFormPage::Make(const TField& field)
{
    switch (field.Kind) {
    case TFieldKind::AgencyList: {
        auto* list = new QComboBox(this);
        list->addItems(AgencyTable::DisplayNames());
        list->setCurrentIndex(-1);
        list->setMaxVisibleItems(20);
        // Sized by a length rather than by its longest entry: measuring every agency name
        // (and laying out the popup list) would cost more than a tenth of the start-up.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(30);
        // Typed letters narrow the list to the entries that contain them; the field always
        // holds an entry of the list (or none).
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->completer()->setCompletionMode(QCompleter::PopupCompletion);
        list->completer()->setFilterMode(Qt::MatchContains);
        list->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        connect(list->completer(), qOverload<const QString&>(&QCompleter::activated), list,
                [list](const QString& text) { list->setCurrentIndex(list->findText(text)); });
        connect(list->lineEdit(), &QLineEdit::editingFinished, list, [list] {
            // Typed text that names no entry gives way to the entry chosen before.
            const int typed = list->findText(list->currentText(), Qt::MatchFixedString);
            if (typed >= 0)
                list->setCurrentIndex(typed);
            ShowChosenEntry(list);
        });
        return list;
    }
    case TFieldKind::YesNo: {
        auto* list = new QComboBox(this);
        list->addItems({QStringLiteral("1"), QStringLiteral("2")});
        list->setCurrentIndex(-1);
        list->setFixedWidth(48);
        return list;
    }
    case TFieldKind::Date: {
        auto* date = new TDateEdit(this);
        date->setFixedWidth(90);
        return date;
    }
    case TFieldKind::Memo: {
        auto* memo = new TMemoEdit(this);
        memo->SetMaxLength(field.MaxLength);
        TCp1252Filter::Attach(memo);
        return memo;
    }
    case TFieldKind::Text: {
        auto* edit = new TZelLineEdit(this);
        edit->SetMaxLength(field.MaxLength);
        TCp1252Filter::Attach(edit);
        return edit;
    }
    case TFieldKind::PostCode: {
        auto* edit = new TPLZEdit(this);
        edit->SetMaxLength(field.MaxLength);
        return edit;
    }
    case TFieldKind::Phone: {
        auto* edit = new TTelFaxEdit(this);
        edit->SetMaxLength(field.MaxLength);
        return edit;
    }
    case TFieldKind::CheckBox:
        return new QCheckBox(field.Label, this);
    case TFieldKind::Amount:
    case TFieldKind::Grid:
        break; // made by the page itself
    }
    return nullptr;
}

void TFormPage::Bind(const TField& field, QWidget* control)
{
    const auto store = [this, &field](const QString& text) {
        if (!updating_)
            session_.EditText(field, text);
    };
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        connect(list, &QComboBox::currentIndexChanged, this,
                [store, list](int index) { store(index < 0 ? QString() : list->itemText(index)); });
    } else if (auto* memo = qobject_cast<TMemoEdit*>(control)) {
        connect(memo, &QPlainTextEdit::textChanged, this, [store, memo] { store(memo->Text()); });
    } else if (auto* date = qobject_cast<TDateEdit*>(control)) {
        connect(date, &TDateEdit::OnChange, this, [this, &field, date] {
            if (!updating_)
                session_.EditDate(field, date->Date());
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // The field's text as it stands: when a paste is cleaned of characters Windows-1252
        // cannot hold, the signal with the pasted text arrives after the one with the cleaned.
        connect(edit, &QLineEdit::textChanged, this, [store, edit] { store(edit->text()); });
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        connect(box, &QCheckBox::toggled, this, [this](bool on) {
            if (!updating_)
                session_.EditEnclosures(on);
        });
    }
}

int TFormPage::heightForWidth(int width) const
{
    return layout() ? layout()->minimumHeightForWidth(width) : QWidget::heightForWidth(width);
}

void TFormPage::SettleTypedLists(const QWidget* focused)
{
    // A completion popup with the focus is part of typing into its list; the lists settle when
    // the focus comes back to a field. (Asked of the focused window: asking a list's completer
    // for its popup would make one.)
    if (focused && focused->window()->windowType() == Qt::Popup)
        return;
    for (QWidget* control : std::as_const(controls_)) {
        auto* list = qobject_cast<QComboBox*>(control);
        if (!list || !list->isEditable() || list == focused || list->isAncestorOf(focused))
            continue;
        ShowChosenEntry(list);
    }
}

void TFormPage::Register(QWidget* control, const QString& name)
{
    control->setObjectName(name);
    if (const TField* field = TFieldTable::ByControl(name))
        control->setAccessibleName(field->AccessibleName);
    controls_.insert(name, control);
    Describe(name);
}

void TFormPage::Refresh()
{
    TFlagScope scope(updating_);
    const TSketchForm& form = session_.Form();
    for (const TField& field : TFieldTable::Fields()) {
        QWidget* control = field.Page == page_ ? Control(field.Control) : nullptr;
        if (!control)
            continue;
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            SelectText(list, form.*field.Text);
        } else if (auto* memo = qobject_cast<TMemoEdit*>(control)) {
            if (memo->Text() != form.*field.Text)
                memo->SetText(form.*field.Text);
        } else if (auto* date = qobject_cast<TDateEdit*>(control)) {
            // Also when the date is the same: the field may hold a half-typed text.
            date->SetDate(form.*field.DateValue);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            if (field.Text && edit->text() != form.*field.Text) {
                edit->setText(form.*field.Text);
                // A text longer than the field shows its start, as it is read.
                edit->setCursorPosition(0);
            }
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            box->setChecked(form.Enclosures);
        }
    }
}

void TFormPage::SetPanelEditable(QWidget* panel, bool editable)
{
    for (QWidget* control : panel->findChildren<QWidget*>()) {
        if (qobject_cast<TZelGridEditor*>(control))
            continue; // the grids switch their editing themselves
        if (auto* line = qobject_cast<QLineEdit*>(control)) {
            line->setReadOnly(!editable);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
            text->setReadOnly(!editable);
        } else if (qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractButton*>(control)) {
            ReadableWhenDisabled(control);
            control->setEnabled(editable);
        }
    }
}

void TFormPage::ReadableWhenDisabled(QWidget* control)
{
    QPalette palette = control->palette();
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Base})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    control->setPalette(palette);
}

QFrame* TFormPage::NewPanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

QLabel* TFormPage::NumberLabel(const QString& number)
{
    auto* label = new QLabel(number);
    // Navy numbers, as on the paper form. Through the palette: a style sheet would put every
    // page behind Qt's style-sheet style, which costs the start a parse and each paint a detour.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    label->setPalette(palette);
    return label;
}

void TFormPage::SetBackground(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
}

const QColor& TFormPage::ButtonFace()
{
    static const QColor colour = QApplication::palette().color(QPalette::Button);
    return colour;
}
