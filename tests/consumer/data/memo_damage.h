// Memo files a case table may find beside it that can take no memo, made from the shipped empty
// memo file, each with words the message of a refused save holds.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace consumer_test {

struct MemoDamage {
    const char* name;
    // Puts the damaged memo file at memo from the template's; false when it cannot be made here.
    std::function<bool(const std::string& memo, const std::string& templateMemo)> make;
    const char* cause;
};

inline std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return true;
}

// A memo file that may not be opened for writing: immutable for root, else of no permissions.
inline bool MakeUnopenable(const std::string& memo) {
    if (::geteuid() == 0)
        return std::system(("chattr +i '" + memo + "' 2>/dev/null").c_str()) == 0;
    std::filesystem::permissions(memo, std::filesystem::perms::none);
    return true;
}

// Undoes MakeUnopenable, so that the scratch folder can be removed.
inline void UndoUnopenable(const std::string& memo) {
    if (::geteuid() == 0)
        (void)std::system(("chattr -i '" + memo + "' 2>/dev/null").c_str());
    std::error_code ignored;
    std::filesystem::permissions(memo, std::filesystem::perms::owner_all, ignored);
}

inline const MemoDamage kMemoDamages[] = {
    {"empty (0 bytes)",
     [](const std::string& memo, const std::string&) { return WriteFileBytes(memo, ""); },
     "the memo file header is cut short"},
    {"its header cut short",
     [](const std::string& memo, const std::string& templateMemo) {
         return WriteFileBytes(memo, FileBytes(templateMemo).substr(0, 10));
     },
     "the memo file header is cut short"},
    {"a folder in its place",
     [](const std::string& memo, const std::string&) {
         return std::filesystem::create_directory(memo);
     },
     "\" stands in "},
    {"not to be opened",
     [](const std::string& memo, const std::string& templateMemo) {
         std::filesystem::copy_file(templateMemo, memo);
         return MakeUnopenable(memo);
     },
     "cannot open the memo file: "},
    {"a next free block of 0",
     [](const std::string& memo, const std::string& templateMemo) {
         std::string bytes = FileBytes(templateMemo);
         bytes.replace(0, 4, std::string(4, '\0'));
         return WriteFileBytes(memo, bytes);
     },
     "the memo file header is damaged (next free block 0)"},
};

}  // namespace consumer_test
