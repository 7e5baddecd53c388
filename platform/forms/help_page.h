// The check a help page passes before it is shown: the text browser lays a page out in the user
// interface thread, and a page too large or nested too deep keeps it busy for minutes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

// Limits with room to spare over the shipped pages (a few KB, no tables): within them the
// browser lays a page out in well under a second; beyond them the time grows quickly (a level
// of nesting roughly doubles it).
inline constexpr std::int64_t kLargestHelpPage = 64 * 1024;  // bytes
inline constexpr int kDeepestHelpTables = 3;                 // tables within tables
inline constexpr int kDeepestHelpElements = 32;              // elements within elements

// How deep the elements of HTML text nest: tables, and elements closed by an end tag. Elements
// whose end tag may be left out (p, li, td, br and the like) are not counted.
struct HtmlNesting {
    int tables = 0;
    int elements = 0;
};
HtmlNesting MeasureNesting(std::string_view html);

// Why the help page at this path cannot be shown promptly, naming the file; empty when it can.
std::string HelpPageRefusal(const std::string& path);

}  // namespace forms
