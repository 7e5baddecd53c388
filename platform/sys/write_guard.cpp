// The one check every file a person names to be written passes.
#include "platform/sys/write_guard.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <utility>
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

// The data folder the path file data.drv of the program folder names, wherever it lies.
std::string NamedDataFolder(const std::string& programFolder) {
    std::optional<PathFileLine> line = ReadPathFileLine(JoinPath(programFolder, "data.drv"));
    if (!line || !line->usable || line->line.empty())
        return "";
    return CanonicalFolder(NativePath(line->line));
}

// The data folders that lie within the program folder: the one data.drv names and the default.
std::vector<std::string> DataFoldersWithin(const std::string& programFolder) {
    std::vector<std::string> folders{
        CanonicalFolder(JoinPath(programFolder, kDefaultDataSubfolder))};
    folders.push_back(NamedDataFolder(programFolder));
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

// A file itself, whatever name or link reaches it.
using FileIdentity = std::pair<dev_t, ino_t>;

std::optional<FileIdentity> IdentityOf(const std::string& native) {
    struct stat st;
    if (::stat(native.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// The files the suite reads, each with one of its names, and the folders of the program folder
// no new file may go into.
class ReadFiles {
  public:
    void Add(const std::string& native, const struct stat& st) {
        files_.emplace(FileIdentity{st.st_dev, st.st_ino}, native);
    }
    void AddClosedFolder(const FileIdentity& identity) { closedFolders_.insert(identity); }
    // The name of the file the suite reads under this identity, "" when it reads none.
    std::string NameOf(const FileIdentity& identity) const {
        auto found = files_.find(identity);
        return found == files_.end() ? "" : found->second;
    }
    bool IsClosedFolder(const FileIdentity& identity) const {
        return closedFolders_.count(identity) != 0;
    }

  private:
    std::map<FileIdentity, std::string> files_;
    std::set<FileIdentity> closedFolders_;
};

bool InAnyFolder(const std::string& place, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [&place](const std::string& folder) { return IsWithin(place, folder); });
}

// Adds the files of a folder and its subfolders (each folder once, a linked folder not followed):
// every file, or in a data folder only its own tables, memo and index files (the files the
// programs read there; its subfolders hold the person's own files).
void AddFilesOf(const std::string& folder, const std::vector<std::string>& dataFolders,
                std::set<FileIdentity>& foldersSeen, ReadFiles& files) {
    const std::optional<FileIdentity> self = IdentityOf(folder);
    if (!self || !foldersSeen.insert(*self).second)
        return;
    const bool dataFolder = InAnyFolder(JoinPath(folder, "x"), dataFolders);
    if (!dataFolder)
        files.AddClosedFolder(*self);
    for (const std::string& name : ListFolder(folder)) {
        const std::string entry = JoinPath(folder, name);
        struct stat st;
        if (::lstat(entry.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (!dataFolder)
                AddFilesOf(entry, dataFolders, foldersSeen, files);
        } else if (::stat(entry.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
                   (!dataFolder || IsTableName(name))) {
            files.Add(entry, st);
        }
    }
}

// Every file of the program folder, and for a file written whole also the data folders' tables,
// memo and index files.
ReadFiles FilesTheSuiteReads(WriteUse use) {
    ReadFiles files;
    const std::string programFolder = CanonicalFolder(ProgramRoot());
    if (programFolder.empty())
        return files;
    std::vector<std::string> dataFolders = DataFoldersWithin(programFolder);
    std::set<FileIdentity> foldersSeen;
    if (use == WriteUse::Replace) {
        const std::string named = NamedDataFolder(programFolder);
        if (!named.empty() && !IsWithin(named, programFolder))
            AddFilesOf(named, {named}, foldersSeen, files);
    } else {
        // A case table is updated in the data folders: none of their files is counted.
        for (const std::string& folder : dataFolders) {
            if (auto identity = IdentityOf(folder))
                foldersSeen.insert(*identity);
        }
    }
    AddFilesOf(programFolder, dataFolders, foldersSeen, files);
    return files;
}

// Where a symbolic link leads in the end when that is no file yet (a dangling link), followed as
// the system follows it; "" for anything else.
std::string DanglingLinkEnd(const std::string& native) {
    std::string place = native;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(place.c_str(), &st) != 0)
            return hop == 0 ? "" : ResolvedPlace(place);
        if (!S_ISLNK(st.st_mode) || ::stat(place.c_str(), &st) == 0)
            return "";
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(place.c_str(), target.data(), target.size());
        if (length <= 0)
            return "";
        target.resize(static_cast<size_t>(length));
        place = target.front() == '/' ? target : JoinPath(FolderPart(ResolvedPlace(place)), target);
    }
    return "";
}

constexpr const char* kInProgramFolder =
    " is in the program folder, among the files the programs read, and may not be written.";

// The folder a file not made yet would be made in (or the first of the folders a writer would
// make on its way): the nearest folder of the place that exists.
std::string NearestFolder(const std::string& place) {
    std::string folder = FolderPart(place);
    while (!folder.empty() && !FolderExists(folder))
        folder = FolderPart(folder);
    return folder.empty() ? "/" : folder;
}

// Why one spelling of the file may not be written; empty when it may.
std::string RefusalOf(const std::string& place, WriteUse use) {
    if (InProgramFolder(place))
        return kInProgramFolder;
    if (use == WriteUse::Replace && IsTableName(FileNamePart(place)) && FileExists(place))
        return " is a table, memo or index file the programs read, and may not be written.";
    return "";
}

}  // namespace

std::string WriteRefusal(const std::string& path, WriteUse use) {
    if (path.empty())
        return "";
    // As written, as the programs' writers match it, and where a link there points (also a link
    // to no file yet, whose writer would create the file where it points).
    std::vector<std::string> places{ResolvedPlace(path), ResolvedPlace(NativePath(path))};
    if (FileExists(places.back()))
        places.push_back(CanonicalPath(places.back()));
    else if (std::string end = DanglingLinkEnd(places.back()); !end.empty())
        places.push_back(end);
    for (const std::string& place : places) {
        std::string why = RefusalOf(place, use);
        if (!why.empty())
            return NativePath(path) + why;
    }
    // The file itself, by whichever name it was reached (a hard link has no other trace); a file
    // not made yet by the folder it would be made in (a second path to a folder, such as a bind
    // mount, has no other trace either).
    const ReadFiles read = FilesTheSuiteReads(use);
    const std::optional<FileIdentity> identity = IdentityOf(NativePath(path));
    if (!identity) {
        for (const std::string& place : places) {
            const std::optional<FileIdentity> folder = IdentityOf(NearestFolder(place));
            if (folder && read.IsClosedFolder(*folder))
                return NativePath(path) + kInProgramFolder;
        }
        return "";
    }
    const std::string name = read.NameOf(*identity);
    if (name.empty())
        return "";
    return NativePath(path) + " is the file " + name +
           " under another name, a file the programs read, and may not be written.";
}

}  // namespace sys
