// Reading a Word-format document (RTF) back with the independent reader unrtf.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/sys/text.h"

namespace test_support {

// The text unrtf finds in the file, in UTF-8 (it writes Windows-1252); "" when it cannot run.
inline std::string UnrtfText(const std::string& path) {
    const std::string command = "unrtf --text '" + path + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    char buffer[4096];
    size_t n = 0;
    while (pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        text.append(buffer, n);
    return sys::Cp1252ToUtf8(text);
}

}  // namespace test_support
