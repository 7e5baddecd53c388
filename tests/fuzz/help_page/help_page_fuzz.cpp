// Fuzz target: the check a help page passes before it is shown (its length and how deep its
// tables and elements nest), on the page as a file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/forms/help_page.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view html = fuzz::AsText(data, size);
    forms::HtmlNesting nesting = forms::MeasureNesting(html);
    if (nesting.tables < 0 || std::size_t(nesting.tables) > size ||
        std::size_t(nesting.elements) > size)
        std::abort();
    std::string refusal = forms::HelpPageRefusal(fuzz::WriteInput("page.html", html));
    // A page is refused exactly when it is too large or nested too deep.
    const bool beyond = std::int64_t(size) > forms::kLargestHelpPage ||
                        nesting.tables > forms::kDeepestHelpTables ||
                        nesting.elements > forms::kDeepestHelpElements;
    if (beyond == refusal.empty())
        std::abort();
    return 0;
}
