// Reading a Word-format document (RTF) back with the independent reader unrtf.
#pragma once

#include <string>

#include "platform/sys/text.h"
#include "tests/support/command_output.h"

namespace test_support {

// The text unrtf finds in the file, in UTF-8 (it writes Windows-1252); "" when it cannot run.
inline std::string UnrtfText(const std::string& path) {
    return sys::Cp1252ToUtf8(CommandOutput("unrtf --text '" + path + "' 2>/dev/null"));
}

}  // namespace test_support
