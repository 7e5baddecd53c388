// The values the release pages show in their edits, remembered with the text shown, so that a
// text the person did not change reads back as the exact value behind it (not "N/A" or rounded).
#include "releases/shown_values.h"

#include "form_helpers/edit_helpers.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/text.h"
#include "releases/release_numbers.h"

void ShownValues::Number(forms::TextControl& control, double value) {
    Text(control, DisplayValue(value), value);
}

void ShownValues::Count(forms::TextControl& control, double value) {
    Text(control, CountText(value), value);
}

// Remembers the text as read back after SetText, not the text given, so that Unchanged compares
// with what the control really holds; the entry is marked as given by the program.
void ShownValues::Text(forms::TextControl& control, const std::string& text, double value) {
    control.SetText(text);
    shown_[&control] = Entry{control.Text(), value};
}

// Nullopt both for a control never shown through here and for one whose text differs from the
// remembered text by even one character.
std::optional<double> ShownValues::Unchanged(const forms::TextControl& control) const {
    auto found = shown_.find(&control);
    if (found == shown_.end() || found->second.text != control.Text())
        return std::nullopt;
    return found->second.value;
}

std::optional<double> ShownValues::Read(const forms::TextControl& control) const {
    if (std::optional<double> kept = Unchanged(control))
        return kept;
    // Only a changed text is parsed, so a rounded text left as shown yields the exact value behind
    // it.
    return ReadTypedNumber(control.Text());
}

std::optional<double> ShownValues::ReadDays(const forms::TextControl& control) const {
    if (std::optional<double> kept = Unchanged(control))
        return kept;
    return ReadTypedDays(control.Text());
}

// Marks the entry as typed, so that ShowAgain shows its value again by the display rule instead of
// restoring the person's own text.
void ShownValues::Accept(const forms::TextControl& control, double value) {
    shown_[&control] = Entry{control.Text(), value, true};
}

double ShownValues::ShowAgain(forms::TextControl& control, double member, bool count) {
    auto found = shown_.find(&control);
    // A text the program gave is restored verbatim; otherwise the remembered value, or the member
    // when nothing was remembered, is formatted again.
    if (found != shown_.end() && !found->second.typed) {
        const Entry given = found->second;
        Text(control, given.text, given.value);
        return given.value;
    }
    const double value = found != shown_.end() ? found->second.value : member;
    if (count)
        Count(control, value);
    else
        Number(control, value);
    return value;
}

std::string CountText(double value) {
    // General format with 4 significant digits: 365.25 gives "365.3".
    return sys::Format("%.4g", value);
}

namespace {

void ShowError(const std::string& text) {
    forms::Ui().MessageBox(text, "Error", forms::Buttons::Ok, forms::Icon::Error);
}

}  // namespace

bool ReadReleaseEdit(ShownValues& shown, forms::TextControl& edit, double& member,
                     const std::string& label) {
    if (edit.Text().empty()) {
        member = shown.ShowAgain(edit, member);
        return true;
    }
    std::optional<double> value = shown.Read(edit);
    if (!value) {
        ShowError(NotANumberMessage(label, edit.Text()));
        member = shown.ShowAgain(edit, member);
        return false;
    }
    // NotApplicable is the only negative value let through.
    if (*value < 0 && *value != NotApplicable) {
        ShowError("Value must be greater than 0.0");
        member = shown.ShowAgain(edit, member);
        return false;
    }
    // A program-given entry whose text is still unchanged stays untyped, so a later refusal
    // restores its exact text.
    if (!shown.Unchanged(edit))
        shown.Accept(edit, *value);
    member = *value;
    return true;
}
