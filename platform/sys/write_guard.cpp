// The one check every file a person names to be written passes.
#include "platform/sys/write_guard.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace sys {
namespace {

constexpr std::array<const char*, 8> kTableExtensions = {"dbf", "dbt", "ndx", "mdx",
                                                         "cdx", "ntx", "idx", "fpt"};

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsTableName(const std::string& name) {
    const size_t point = name.rfind('.');
    if (point == std::string::npos)
        return false;
    const std::string extension = LowerCase(name.substr(point + 1));
    return std::find(kTableExtensions.begin(), kTableExtensions.end(), extension) !=
           kTableExtensions.end();
}

// An absolute path with every existing folder resolved (links, "." and ".."), the part that does
// not exist yet kept as written. The last name is kept as it is: a writer that replaces a file
// replaces that entry, whatever it points to.
std::string ResolvedPlace(const std::string& native) {
    std::string absolute = native;
    if (absolute.empty() || absolute.front() != '/')
        absolute = JoinPath(WorkingFolder(), absolute);
    std::vector<std::string> missing{FileNamePart(absolute)};
    std::string folder = FolderPart(absolute);
    while (!folder.empty() && !FolderExists(folder)) {
        missing.push_back(FileNamePart(folder));
        folder = FolderPart(folder);
    }
    std::string place = folder.empty() ? "/" : CanonicalPath(folder);
    for (auto part = missing.rbegin(); part != missing.rend(); ++part)
        place = JoinPath(place, *part);
    return place;
}

bool IsWithin(const std::string& path, std::string folder) {
    if (folder.empty())
        return false;
    if (folder.back() != '/')
        folder += '/';
    return path.compare(0, folder.size(), folder) == 0;
}

std::string CanonicalFolder(const std::string& folder) {
    return FolderExists(folder) ? CanonicalPath(folder) : "";
}

// The data folders that lie within the program folder: the one data.drv names and the default.
std::vector<std::string> DataFoldersWithin(const std::string& programFolder) {
    std::vector<std::string> folders{
        CanonicalFolder(JoinPath(programFolder, kDefaultDataSubfolder))};
    std::optional<PathFileLine> line = ReadPathFileLine(JoinPath(programFolder, "data.drv"));
    if (line && line->usable && !line->line.empty())
        folders.push_back(CanonicalFolder(NativePath(line->line)));
    std::erase_if(folders, [&programFolder](const std::string& folder) {
        return folder.empty() || !IsWithin(folder, programFolder);
    });
    return folders;
}

bool InProgramFolder(const std::string& place) {
    const std::string programFolder = CanonicalFolder(ProgramRoot());
    if (!IsWithin(place, programFolder))
        return false;
    // Reports may be written among the person's cases, though not over their tables.
    for (const std::string& dataFolder : DataFoldersWithin(programFolder)) {
        if (IsWithin(place, dataFolder))
            return false;
    }
    return true;
}

// Why one spelling of the file may not be written; empty when it may.
std::string RefusalOf(const std::string& place, WriteUse use) {
    if (InProgramFolder(place))
        return " is in the program folder, among the files the programs read, and may not be "
               "written.";
    if (use == WriteUse::Replace && IsTableName(FileNamePart(place)) && FileExists(place))
        return " is a table, memo or index file the programs read, and may not be written.";
    return "";
}

}  // namespace

std::string WriteRefusal(const std::string& path, WriteUse use) {
    if (path.empty())
        return "";
    // As written, as the programs' writers match it, and where a link there points.
    std::vector<std::string> places{ResolvedPlace(path), ResolvedPlace(NativePath(path))};
    if (FileExists(places.back()))
        places.push_back(CanonicalPath(places.back()));
    for (const std::string& place : places) {
        std::string why = RefusalOf(place, use);
        if (!why.empty())
            return NativePath(path) + why;
    }
    return "";
}

}  // namespace sys
