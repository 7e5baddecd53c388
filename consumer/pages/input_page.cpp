// What every input page of the consumer model shares.
#include "consumer/pages/input_page.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "consumer/model/case_state.h"
#include "consumer/model/result_format.h"
#include "consumer/pages/help_files.h"
#include "consumer/pages/kiv_state.h"
#include "platform/forms/ui_service.h"

namespace consumer {
namespace {

// One page button: its id, 101..107, gives the page code through PageCodeOfButton, and its caption
// is the button's text.
struct PageButtonEntry {
    int id;
    const char* caption;
};

// The entries' order is the buttons' order in the column. For example, 105 "Day of Use" gives page
// code '4', which the main window opens as TUserAct.
const PageButtonEntry kPageButtons[] = {{101, "Introduction"},       {102, "Scenario"},
                                        {103, "Inhalation Input"},   {104, "Dermal Input"},
                                        {105, "Day of Use"},         {106, "Days After Use"},
                                        {107, "Chemical Properties"}};

}  // namespace

NumberEdit::NumberEdit(QWidget* parent) : forms::TEdit(parent) {
    // The validator checks characters only, so a text such as "1..2" or "e" gets through it.
    // Whether the text is one whole number is left to Readable.
    setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.,eE+\\-]*"), this));
    setMaximumWidth(110);
    // Wide enough for any number it shows (four significant digits and an exponent).
    setMinimumWidth(fontMetrics().horizontalAdvance("-8.888e-88") + 16);
    // Only a person's own editing: text set from code does not count as typed.
    connect(this, &QLineEdit::textEdited, this, [this] {
        // The flag makes a typed text count as typed even when it equals the text shown. Any edit
        // also clears an earlier refusal, since the text is new.
        typed_ = true;
        refusedOnLeave_ = false;
    });
}

// Both the rounded text and the full value are kept. While the text is untouched, Number gives the
// full value, so the store step does not round it.
void NumberEdit::ShowNumber(double value, bool toStore) {
    shown_ = EditNumberText(value);
    shownValue_ = value;
    storeShown_ = toStore;
    SetText(shown_);
    // Reset after SetText, so that typing on an earlier value does not make this new one count as
    // typed.
    typed_ = false;
    refusedOnLeave_ = false;
}

// Both conditions are needed. If "2.5" is shown and the person types "2.50" and then "2.5" again,
// the text matches but the typed text is read.
bool NumberEdit::ShowsTheValueShown() const {
    return Text() == shown_ && !typed_;
}

void NumberEdit::StoreNumber(double& field) const {
    if (!Readable())
        return;
    // If the field holds 1.23456 and the edit shows an untouched "1.235", the field keeps 1.23456.
    // With storeShown_, the field takes 1.23456 itself.
    if (!ShowsTheValueShown() || storeShown_)
        field = Number();
}

double NumberEdit::Number() const {
    if (ShowsTheValueShown())
        return shownValue_;
    double value = 0;
    // A text that does not read as a number gives 0. Callers tell this apart from a typed 0
    // through Readable.
    return ReadEditNumber(Text(), value) ? value : 0;
}

bool NumberEdit::Readable() const {
    double value = 0;
    return ShowsTheValueShown() || ReadEditNumber(Text(), value);
}

void NumberEdit::ShowRefusal() {
    forms::ShowMessage(fieldName_ + ": \"" + Text() +
                           "\" is not a number.\nType one number, such as 2.5 or 1.5e-3, with a "
                           "point for the decimals.",
                       "Error", forms::Icon::Error);
}

void NumberEdit::TakeFocusBack() {
    // After the focus change under way has finished, or it would move the focus on again.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

bool NumberEdit::CheckReadable() {
    if (Readable())
        return true;
    // When the message was already shown as the edit was left, it is not shown twice. The flag is
    // then cleared, so the next check shows it again.
    if (!refusedOnLeave_)
        ShowRefusal();
    refusedOnLeave_ = false;
    TakeFocusBack();
    return false;
}

// A menu opening or another window taking the focus is no leaving of the edit; the message box
// itself is such a window.
void NumberEdit::focusOutEvent(QFocusEvent* event) {
    Qt::FocusReason reason = event->reason();
    // Popup and window-activation focus changes let the edit keep its text unchecked, because the
    // refusal's own message box causes such a change.
    bool leaving = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    if (!leaving || Readable() || !isEnabled()) {
        forms::TEdit::focusOutEvent(event);
        return;
    }
    // The edit's own exit action (copies to other edits) never sees a text that is no number.
    QLineEdit::focusOutEvent(event);
    ShowRefusal();
    refusedOnLeave_ = true;
    TakeFocusBack();
}

const QColor kStaticTextColour(0, 0, 255);

char PageCodeOfButton(int id) {
    // For example, 101 gives '0' and 107 gives '6'. The id is not range-checked.
    return static_cast<char>('0' + (id - 101));
}

TInputPage::TInputPage(const std::string& title, int helpContext, QWidget* parent)
    : QWidget(parent), title_(title), helpContext_(helpContext) {
    setWindowTitle(QString::fromStdString(title));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(166, 202, 240));
    // Disabled buttons keep the style's grey text, so that they look disabled.
    // Static texts (labels, radio and group captions) in light blue, button texts in wine red.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::ButtonText, QColor(128, 0, 64));
        palette.setColor(group, QPalette::WindowText, kStaticTextColour);
    }
    setPalette(palette);
    auto* outer = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    for (const PageButtonEntry& entry : kPageButtons) {
        auto* button = new forms::TButton(entry.caption, this);
        int id = entry.id;
        // The virtual call is made at click time, so the derived page's override runs even though
        // the constructor is the base's.
        button->OnClick = [this, id] { PageButtonClick(id); };
        if (id == 107) {
            button->setToolTip("The weight fractions of the product. The molecular weight and "
                               "vapour pressure come with the chemical: from the main program, "
                               "the chemical's id or a stored case.");
        }
        buttons_[id] = button;
        column->addWidget(button);
    }
    column->addSpacing(12);
    help_ = new forms::TButton("Quick Assist", this);
    help_->OnClick = [this] { HelpClick(); };
    column->addWidget(help_);
    column->addStretch();
    outer->addLayout(column);
    body_ = new QGridLayout;
    // With stretch factor 1, the body takes the width the button column does not need.
    outer->addLayout(body_, 1);
}

void TInputPage::SetupWindow() {
    // In a linked run the Chemical Properties button is hidden, not removed, so PageButton(107)
    // still finds it.
    if (RunMode == kRunLinked) {
        if (forms::TButton* chemical = PageButton(107))
            chemical->hide();
    }
    PageCode = '9';
}

// Every command is handled alike; the id is not used.
bool TInputPage::CommandEnabler(int) {
    if (!NumbersReadable())
        return false;
    StoreStep();
    return true;
}

bool TInputPage::NumbersReadable() {
    for (NumberEdit* edit : findChildren<NumberEdit*>()) {
        // Edits hidden within the page and disabled edits are skipped. The loop stops at the first
        // unreadable edit, so only one message appears.
        if (edit->isVisibleTo(this) && edit->isEnabled() && !edit->CheckReadable())
            return false;
    }
    return true;
}

forms::TButton* TInputPage::PageButton(int id) const {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

NumberEdit* TInputPage::Number(int id) const {
    auto it = numbers_.find(id);
    return it == numbers_.end() ? nullptr : it->second;
}

void TInputPage::Navigate(char code) {
    PageCode = code;
    // "0" makes the main window dispatch PageCode. The main window's OnClose hook closes this page
    // and schedules that dispatch.
    NavigationPending = "0";
    closed_ = true;
    if (OnClose)
        OnClose();
}

void TInputPage::HelpClick() {
    OpenHelpTopic(helpContext_);
}

bool TInputPage::PathwayAbsent(int id) {
    // In scenario class 1 the dermal page (104) is absent. In class 0 the inhalation and both
    // activity pages (103, 105, 106) are absent.
    int scenarioClass = CaseInputs->ScenarioClass;
    if (id == 104)
        return scenarioClass == 1;
    if (id == 103 || id == 105 || id == 106)
        return scenarioClass == 0;
    return false;
}

void TInputPage::FollowPageButton(int id) {
    if (!NumbersReadable())
        return;
    // The values are stored even when the button then leads nowhere. In that case the page stays
    // open.
    StoreStep();
    if (PathwayAbsent(id))
        return;
    Navigate(PageCodeOfButton(id));
}

void TInputPage::EnablePathwayButtons() {
    // The pages of absent pathways are disabled, and buttons the page omitted are skipped.
    for (int id : {103, 104, 105, 106}) {
        if (forms::TButton* button = PageButton(id))
            button->setEnabled(!PathwayAbsent(id));
    }
}

NumberEdit* TInputPage::AddNumberRow(int id, int row, int column, const std::string& label,
                                     const std::string& unit) {
    auto* text = new forms::TLabel(label, this);
    text->setObjectName(QString("label%1").arg(id));
    auto* edit = new NumberEdit(this);
    edit->setObjectName(QString("edit%1").arg(id));
    auto* units = new forms::TLabel(unit, this);
    units->setObjectName(QString("unit%1").arg(id));
    // Each logical column takes three grid columns: column 1 fills grid columns 3, 4 and 5.
    body_->addWidget(text, row, column * 3);
    body_->addWidget(edit, row, column * 3 + 1);
    body_->addWidget(units, row, column * 3 + 2);
    std::string name = label;
    // Trailing colons and spaces are cut, so "Room volume: " is named "Room volume" in refusals.
    while (!name.empty() && (name.back() == ':' || name.back() == ' '))
        name.pop_back();
    edit->SetFieldName(name);
    // A repeated id replaces the earlier entry in the map.
    numbers_[id] = edit;
    return edit;
}

forms::TLabel* TInputPage::AddLabel(int row, int column, const std::string& text, int span) {
    auto* label = new forms::TLabel(text, this);
    body_->addWidget(label, row, column, 1, span);
    return label;
}

void TInputPage::AddIdentityRows() {
    AddLabel(0, 0, "Identification Number:");
    idEdit_ = new forms::TEdit(this);
    body_->addWidget(idEdit_, 0, 1, 1, 2);
    AddLabel(1, 0, "Product:");
    productEdit_ = new forms::TEdit(this);
    body_->addWidget(productEdit_, 1, 1, 1, 2);
    // The scenario line spans six grid columns, which is two logical number columns.
    scenarioLabel_ = AddLabel(2, 0, "Scenario:", 6);
}

void TInputPage::ShowIdentity(const std::string& scenarioSuffix) {
    idEdit_->SetText(CaseInputs->IdNumber);
    productEdit_->SetText(CaseInputs->ProductName);
    idEdit_->setEnabled(false);
    productEdit_->setEnabled(false);
    scenarioLabel_->SetText("Scenario: " + CaseInputs->ScenarioName + scenarioSuffix);
}

void TInputPage::OmitButton(int id) {
    auto it = buttons_.find(id);
    if (it == buttons_.end())
        return;
    // Erasing the entry makes PageButton return null for this id, so later lookups skip it. An
    // unknown id does nothing.
    delete it->second;
    buttons_.erase(it);
}

}  // namespace consumer
