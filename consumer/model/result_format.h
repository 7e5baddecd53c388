// Text forms of numbers: result values for the result pages, numbers in edit fields.
#pragma once

#include <string>

namespace consumer {

// The nearest whole number, halves up (for values of 0 and above).
double NearestWhole(double x);

// Leading and trailing blanks removed.
std::string TrimBlanks(const std::string& text);

// The display text of a result: three decimals between 0.01 and 10000, four-digit mantissa with
// exponent outside that range, the empty text for -9 (a value not given). Negative values keep
// their sign and exponents of three digits keep all three.
std::string FormatResultValue(double value);

// A number as an edit field shows it: whole, up to 15 significant digits, "%g" style. A value sent
// or stored with more digits than four is shown as the case holds it: a check that refuses it
// then never names a limit the shown text seems to keep.
std::string EditNumberText(double value);
// The number an edit field's text is, taken whole: one decimal number in the C format (blanks
// around it allowed), within the range of a double. False, value unchanged, for anything else: an
// empty text, trailing characters, a decimal comma, a second sign or point, a value too large for a
// double or so small it would read as zero.
bool ReadEditNumber(const std::string& text, double& value);

}  // namespace consumer
