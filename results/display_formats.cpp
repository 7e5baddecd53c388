// Plain, sites and whole number texts of the result pages.
#include "results/display_formats.h"

#include <cmath>
#include <cstdlib>

#include "platform/sys/text.h"

// Any value that is not finite, whether NaN or either infinity, shows as "N/A".
std::string PlainText(double value) {
    if (!std::isfinite(value))
        return "N/A";
    return sys::Format("%.15g", value);
}

std::string SitesText(double value) {
    if (!std::isfinite(value))
        return "N/A";
    // Below 10000 in magnitude, the general form keeps 4 significant digits, so 1234.56 gives
    // 1235.
    if (std::fabs(value) < 10000)
        return sys::Format("%.4g", value);
    const std::string text = sys::Format("%.3e", value);  // d.ddde+XX
    const size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    // Trailing zeros, then a bare point, come off the mantissa, and atoi drops the exponent's sign
    // and leading zero: 25000 prints as 2.500e+04 and becomes 2.5E4.
    while (mantissa.back() == '0')
        mantissa.pop_back();
    if (mantissa.back() == '.')
        mantissa.pop_back();
    return mantissa + "E" + std::to_string(std::atoi(text.c_str() + e + 1));
}

std::string WholeText(double value) {
    if (!std::isfinite(value))
        return "N/A";
    return sys::FixedHalfAway(value, 0);
}
