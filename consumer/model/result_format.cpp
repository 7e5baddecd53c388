// Text forms of numbers: result values for the result pages, numbers in edit fields.
#include "consumer/model/result_format.h"

#include <cmath>
#include <cstdlib>

#include "platform/sys/text.h"

namespace consumer {
namespace {

// Nine significant digits and the exponent e with |value| = 0.d0d1d2... x 10^e (zero: e = 1).
void NineDigits(double value, std::string& digits, int& e) {
    std::string text = sys::Format("%.8e", std::fabs(value));  // d.dddddddde+XX
    digits = text.substr(0, 1) + text.substr(2, 8);
    e = std::atoi(text.c_str() + 11) + 1;
}

std::string ExponentForm(bool negative, const std::string& digits, int e) {
    int shown = std::abs(e - 1);
    std::string exponent = sys::Format("%02d", shown);
    std::string out = negative ? "-" : "";
    out += digits.substr(0, 1) + "." + digits.substr(1, 4) + "e" + (e > 0 ? "+" : "-") + exponent;
    return out;
}

std::string StripTrailingZeros(std::string text) {
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    return text;
}

}  // namespace

double NearestWhole(double x) {
    double f = std::fmod(x, 1.0);
    return f >= 0.5 ? std::ceil(x) : std::floor(x);
}

std::string TrimBlanks(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string FormatResultValue(double value) {
    if (value == -9)
        return "";
    if (value >= 0.01 && value <= 10000)
        value = NearestWhole(value * 1000) * 0.001;
    std::string digits;
    int e = 0;
    NineDigits(value, digits, e);
    if (value > 10000 || (value < 0.01 && value != 0)) {
        return ExponentForm(value < 0, digits, e);
    }
    if (e > 0) {
        return digits.substr(0, static_cast<size_t>(e)) + "." +
               StripTrailingZeros(digits.substr(static_cast<size_t>(e), 4));
    }
    std::string decimals = std::string(static_cast<size_t>(-e), '0') + digits;
    return "0." + StripTrailingZeros(decimals.substr(0, 4));
}

std::string EditNumberText(double value) {
    return sys::Format("%.15g", value);
}

bool ReadEditNumber(const std::string& text, double& value) {
    // Decimal notation only: the C conversion would also read hexadecimal ("0x10").
    if (text.find_first_not_of("0123456789.eE+- \t") != std::string::npos)
        return false;
    double parsed = 0;
    if (!sys::ParseDouble(text, parsed))
        return false;
    // A mantissa with a digit other than 0 that reads as zero lay below the range of a double.
    std::string mantissa = text.substr(0, text.find_first_of("eE"));
    if (parsed == 0 && mantissa.find_first_of("123456789") != std::string::npos)
        return false;
    value = parsed;
    return true;
}

}  // namespace consumer
