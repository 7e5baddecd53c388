// Numbers as text: parsing typed numbers and the number formats of every form and report.
#include "scenario/number_text.h"

#include <cmath>
#include <stdexcept>

#include "platform/sys/text.h"

namespace {

// Exponent form with 3 significant digits, or 2 decimals, by the display rule's ranges.
bool UsesExponent(double value) {
    // Zero and negatives stay in fixed form; 10000 and above, or anything between 0 and 0.1, goes
    // to exponent form, so 0.05 becomes exponent form and 0.1 shows "0.10".
    return value >= 10000.0 || (value > 0.0 && value < 0.1);
}

// Walks the whole part from its last digit and puts a comma before every third one unless it is
// the first; "1234.50" becomes "1,234.50". The decimals are appended as they are.
std::string GroupThousands(const std::string& fixed) {
    size_t point = fixed.find('.');
    std::string whole = fixed.substr(0, point);
    std::string rest = point == std::string::npos ? "" : fixed.substr(point);
    std::string grouped;
    int count = 0;
    for (size_t i = whole.size(); i > 0; --i) {
        grouped.insert(grouped.begin(), whole[i - 1]);
        if (++count % 3 == 0 && i > 1)
            grouped.insert(grouped.begin(), ',');
    }
    return grouped + rest;
}

// Fixed with the decimals, right-aligned in the width; halves go away from zero.
std::string FixedOrNa(double value, int decimals, size_t width, const char* notApplicable) {
    // NotApplicable or a non-finite value gives the given text as it is, without padding to the
    // width.
    if (value == NotApplicable || !std::isfinite(value))
        return notApplicable;
    std::string text = sys::FixedHalfAway(value, decimals);
    // Pads only a shorter text; a text wider than the width comes back whole.
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// The value rule: exponent form with 3 significant digits or fixed with 2 decimals.
std::string ValueForm(double value) {
    return UsesExponent(value) ? sys::ExponentHalfAway(value, 2) : sys::FixedHalfAway(value, 2);
}

}  // namespace

double ParseNumber(const std::string& text) {
    std::string copy;
    for (char c : text) {
        if (c != ',')
            copy += c;
    }
    // A trailing CR LF pair is cut and the rest trimmed; otherwise blanks stay for the parser to
    // judge.
    if (copy.size() >= 2 && copy.compare(copy.size() - 2, 2, "\r\n") == 0) {
        copy = sys::Trim(copy.substr(0, copy.size() - 2));
    }
    // Empty text, also what is left after dropping commas or the line end, parses as 0.
    if (copy.empty())
        copy = "0.00";
    double value = 0.0;
    if (!sys::ParseDouble(copy, value)) {
        // The message quotes the text with its commas already dropped.
        throw std::invalid_argument("'" + copy + "' is not a valid floating point value");
    }
    return value;
}

std::string DisplayValue(double value) {
    // Every negative value shows "N/A", NotApplicable included.
    if (!std::isfinite(value) || value < 0.0)
        return "N/A";
    // Grouping applies only to the fixed form; exponent text would be broken by commas.
    return UsesExponent(value) ? ValueForm(value) : GroupThousands(ValueForm(value));
}

std::string FormatValue(double value) {
    if (!std::isfinite(value) || value < 0.0)
        return "N/A";
    return ValueForm(value);
}

std::string FormatFixed0Width10(double value) {
    return FixedOrNa(value, 0, 10, "     N/A");
}

std::string FormatFixed0Width6(double value) {
    return FixedOrNa(value, 0, 6, " N/A");
}

std::string FormatFixed2Width10(double value) {
    return FixedOrNa(value, 2, 10, "     N/A");
}

std::string FormatFixed2Width6(double value) {
    return FixedOrNa(value, 2, 6, "     N/A");
}

std::string PadLeft10(const std::string& text) {
    if (text.size() >= 10)
        return text;
    return std::string(10 - text.size(), ' ') + text;
}

std::string ZeroPad(const std::string& text, int width) {
    std::string trimmed = sys::Trim(text);
    // A longer text is not cut; ZeroPad(" 42", 5) gives "00042".
    if (static_cast<int>(trimmed.size()) >= width)
        return trimmed;
    return std::string(static_cast<size_t>(width) - trimmed.size(), '0') + trimmed;
}

std::string PopulationLabelFor(int popNum) {
    switch (popNum) {
        case 0:
            return "Adult";
        case 1:
            return "Youth (age 16-20)";
        case 2:
            return "Child (age 6-10)";
        case 3:
            return "Small Child (age 3-5)";
        case 4:
            return "Infant (age 1-2)";
        case 5:
            return "Infant (age <1)";
        case 6:
            return "Youth (age 11-15)";
        default:
            return "";
    }
}
