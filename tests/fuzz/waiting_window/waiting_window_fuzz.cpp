// Fuzz target: the waiting window's id as a program started and waited for reads it from its
// environment: only a text of decimal digits naming a window other than 0 is taken, and it is
// taken as the number it spells.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/forms/waiting_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<unsigned long long> id = forms::WaitingWindowIdFrom(text);
    if (!id)
        return 0;
    const size_t digits = text.find_first_not_of('0');
    if (*id == 0 || digits == std::string::npos || text.substr(digits) != std::to_string(*id))
        std::abort();
    return 0;
}
