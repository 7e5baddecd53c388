// Comparing what a page or a document shows with the records it was made from.
#include "tests/consumer/pages/shown_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace consumer_test {

using namespace consumer;

// A value shows as "N/A" only when it equals the not-applicable marker exactly.
ShownValue ResultValue(double value) {
    return {value, value == kNotApplicable};
}

// Here "N/A" is decided by the case's inputs, not by the value.
ShownValue ChronicValue(const ExposureInputs& inputs, double value) {
    return {value, !HasChronicResults(inputs)};
}

std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Tabs and carriage returns count as blanks, but newlines are kept. Leading blanks are
        // dropped because out is still empty, so "  1.5\t kg " becomes "1.5 kg".
        bool blank = c == ' ' || c == '\t' || c == '\r';
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out += blank ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

bool ReadsAsNumber(const std::string& text, double* number) {
    std::string s = Squeezed(text);
    if (s.empty())
        return false;
    char* end = nullptr;
    // strtod must consume the whole squeezed text, so "3.25 kg" is refused.
    double value = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size())
        return false;
    if (number)
        *number = value;
    return true;
}

namespace {

std::string Text(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

}  // namespace

std::string CompareShown(const std::string& shown, const ShownValue& expected) {
    std::string s = Squeezed(shown);
    // An expected "N/A" takes no number, and the check stops here.
    if (expected.notApplicable)
        return s == "N/A" ? "" : "shows \"" + s + "\" where \"N/A\" is expected";
    double number = 0;
    if (!ReadsAsNumber(s, &number))
        return "shows \"" + s + "\" where " + Text(expected.number) + " is expected";
    // The pages show three or four significant digits.
    double tolerance = (5e-3 + expected.tolerance) * std::fabs(expected.number) + 1e-300;
    // The allowance is 0.5% of the expected value plus its own tolerance. For an expected 2.0 with
    // tolerance 0, "2.01" passes and "2.02" fails. For an expected 0, only about 0 passes.
    if (std::fabs(number - expected.number) > tolerance)
        return "shows " + s + " where " + Text(expected.number) + " is computed";
    return "";
}

}  // namespace consumer_test
