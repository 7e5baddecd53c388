// The check a help page passes before it is shown.
#include "platform/forms/help_page.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace forms {
namespace {

// Elements counted for nesting: those a page closes with an end tag.
constexpr std::array<std::string_view, 27> kClosedElements = {
    "a",  "b",    "big", "blockquote", "center", "cite",   "code", "div", "dl",
    "em", "font", "h1",  "h2",         "h3",     "h4",     "h5",   "h6",  "i",
    "ol", "pre",  "s",   "small",      "span",   "strong", "sub",  "sup", "ul"};

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string LowerName(std::string_view html, size_t start, size_t& end) {
    std::string name;
    for (end = start; end < html.size() && IsNameChar(html[end]); ++end)
        name += char(html[end] >= 'A' && html[end] <= 'Z' ? html[end] - 'A' + 'a' : html[end]);
    return name;
}

bool Counted(const std::string& name) {
    return name == "table" ||
           std::find(kClosedElements.begin(), kClosedElements.end(), name) != kClosedElements.end();
}

// Where the markup that starts at `at` (just after '<') ends: after its '>', or at the end.
size_t SkipMarkup(std::string_view html, size_t at) {
    if (html.substr(at, 3) == "!--") {
        size_t end = html.find("-->", at + 3);
        return end == std::string_view::npos ? html.size() : end + 3;
    }
    size_t end = html.find('>', at);
    return end == std::string_view::npos ? html.size() : end + 1;
}

std::string Refusal(const std::string& path, const std::string& why) {
    return "The help page " + sys::NativePath(path) + " cannot be shown: " + why + ".";
}

}  // namespace

HtmlNesting MeasureNesting(std::string_view html) {
    HtmlNesting deepest;
    HtmlNesting open;
    for (size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at)) {
        ++at;
        const bool closing = at < html.size() && html[at] == '/';
        size_t nameEnd = 0;
        const std::string name = LowerName(html, at + (closing ? 1 : 0), nameEnd);
        const size_t end = SkipMarkup(html, at);
        const bool selfClosing = end >= 2 && html[end - 1] == '>' && html[end - 2] == '/';
        at = end;
        if (!Counted(name) || selfClosing)
            continue;
        const int step = closing ? -1 : 1;
        if (name == "table")
            open.tables = std::max(open.tables + step, 0);
        open.elements = std::max(open.elements + step, 0);
        deepest.tables = std::max(deepest.tables, open.tables);
        deepest.elements = std::max(deepest.elements, open.elements);
    }
    return deepest;
}

std::string HelpPageRefusal(const std::string& path) {
    const std::string tooLarge =
        "it is larger than " + std::to_string(kLargestHelpPage / 1024) + " KB";
    // Not a plain file (missing, a pipe, a device) is refused before it is opened: a pipe would
    // keep the open waiting for a writer, a device would give bytes without end.
    const std::int64_t length = sys::FileLength(path);
    if (length < 0)
        return Refusal(path, "it could not be read");
    if (length > kLargestHelpPage)
        return Refusal(path, tooLarge);  // never read whole
    std::optional<std::string> html = sys::ReadWholeFile(path);
    if (!html)
        return Refusal(path, "it could not be read");
    if (std::int64_t(html->size()) > kLargestHelpPage)  // it grew since its length was taken
        return Refusal(path, tooLarge);
    const HtmlNesting nesting = MeasureNesting(*html);
    if (nesting.tables > kDeepestHelpTables)
        return Refusal(path, "its tables are nested more than " +
                                 std::to_string(kDeepestHelpTables) + " deep");
    if (nesting.elements > kDeepestHelpElements)
        return Refusal(path, "its elements are nested more than " +
                                 std::to_string(kDeepestHelpElements) + " deep");
    return "";
}

}  // namespace forms
