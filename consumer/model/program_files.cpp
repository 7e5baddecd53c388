// The files the consumer model reads itself.
#include "consumer/model/program_files.h"

#include <algorithm>
#include <cctype>

#include "consumer/model/case_state.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace consumer {
namespace {

// Each byte goes through unsigned char, so tolower gets a valid argument for bytes above 127.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The folder resolved (links and "..") with the name as written: a write replaces the name's
// own entry, so a link there is not followed.
std::string ResolvedPath(const std::string& path) {
    std::string native = sys::NativePath(path);
    std::string folder = sys::FolderPart(native);
    // A bare file name has no folder part and resolves against the current folder.
    return sys::JoinPath(sys::CanonicalPath(folder.empty() ? "." : folder),
                         sys::FileNamePart(native));
}

bool IsInside(const std::string& path, const std::string& folder) {
    // A trailing '/' is added so a folder "/a/prog" does not claim "/a/program/x". An empty
    // canonical folder matches nothing.
    std::string prefix = sys::CanonicalPath(folder);
    if (prefix.empty())
        return false;
    if (prefix.back() != '/')
        prefix += '/';
    return path.compare(0, prefix.size(), prefix) == 0;
}

bool IsTableFile(const std::string& name) {
    std::string lower = LowerCase(name);
    // The extension is taken after the last dot of the lowercased name, so "CASES.DBF" counts as a
    // table and a name without a dot never does.
    size_t point = lower.rfind('.');
    if (point == std::string::npos)
        return false;
    std::string extension = lower.substr(point + 1);
    return extension == "dbf" || extension == "dbt" || extension == "ndx";
}

}  // namespace

std::string ProgramFolderReason(const std::string& path) {
    // With no working folder known, no path is refused here.
    if (WorkingFolder.empty())
        return "";
    std::string resolved = ResolvedPath(path);
    if (IsInside(resolved, WorkingFolder))
        return resolved +
               " is in the program's own folder, with the templates and tables it reads.";
    // The data.drv in the parent of the working folder is resolved the same way as the path, so
    // two spellings of that file compare equal.
    if (resolved == ResolvedPath(WorkingFolder + "..\\data.drv"))
        return resolved + " names the data folder the program reads.";
    return "";
}

std::string ProgramFileReason(const std::string& path) {
    std::string reason = ProgramFolderReason(path);
    std::string resolved = ResolvedPath(path);
    // The folder reason comes first. The table test applies only to a file that exists, so a new
    // name ending in .dbf may still be written.
    if (reason.empty() && IsTableFile(sys::FileNamePart(resolved)) && sys::FileExists(resolved))
        reason = resolved + " is a table the program reads.";
    return reason;
}

}  // namespace consumer
