// Every kind of file the suite reads, made in a program folder and a data folder for the tests of
// the writers that take a name from a person: each such file must keep its bytes.
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace test_support {

struct ProtectedFile {
    std::string kind;
    std::string path;
};

// Adds to the program folder (and the data folder) one file of every kind the suite reads, where
// none is there yet, and lists them. A file already there keeps its bytes.
inline std::vector<ProtectedFile> MakeProtectedFiles(const std::string& programFolder,
                                                     const std::string& dataFolder) {
    namespace fs = std::filesystem;
    const std::vector<ProtectedFile> files = {
        {"program", programFolder + "/ombrix2014"},
        {"consumer program", programFolder + "/kiv32"},
        {"table", programFolder + "/nyr01.dbf"},
        {"memo file", programFolder + "/nyr01.dbt"},
        {"index file", programFolder + "/kiv/dbfiles/pmn.ndx"},
        {"report template", programFolder + "/envrel.wpd"},
        {"Word template", programFolder + "/envrel.doc"},
        {"consumer template", programFolder + "/kiv/kiv.wpd"},
        {"help page", programFolder + "/help/KIV_Contents.html"},
        {"picture", programFolder + "/pictures/intro.bmp"},
        {"path file data.drv", programFolder + "/data.drv"},
        {"path file kiv.drv", programFolder + "/kiv.drv"},
        {"report format answer", programFolder + "/wordup"},
        {"first-run marker", programFolder + "/ftime."},
        {"data folder's table", dataFolder + "/nyr01.dbf"},
        {"data folder's memo file", dataFolder + "/nyr01.dbt"},
        {"data folder's index file", dataFolder + "/pmn.ndx"},
    };
    for (const ProtectedFile& file : files) {
        if (fs::exists(file.path))
            continue;
        fs::create_directories(fs::path(file.path).parent_path());
        std::ofstream(file.path, std::ios::binary) << "bytes of " << file.kind << "\n";
    }
    return files;
}

// The kinds of name that reach a file: its own, other spellings of it, links to it, and a link to
// no file yet beside it.
inline const std::vector<std::string> kNameKinds = {
    "its own name",    "another letter case", "a path through ..",
    "a symbolic link", "a hard link",         "a link to a new file beside it"};
// The links among them, made in another folder.
inline const std::vector<std::string> kLinkKinds = {"a symbolic link", "a hard link",
                                                    "a link to a new file beside it"};

// A name of the kind for the file; links are made in the folder `elsewhere`, each with its own
// number and the extension given. A link to a new file leads to "new<number>.pdf" in the file's
// folder, which stays absent unless a writer follows the link.
inline std::string MakeNameOfKind(const std::string& kind, const std::string& file,
                                  const std::string& elsewhere, int number,
                                  const std::string& extension = ".pdf") {
    namespace fs = std::filesystem;
    const fs::path path(file);
    const std::string link = elsewhere + "/name" + std::to_string(number) + extension;
    if (kind == "another letter case") {
        std::string name = path.filename().string();
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return (path.parent_path() / name).string();
    }
    if (kind == "a path through ..")
        return (path.parent_path() / ".." / path.parent_path().filename() / path.filename())
            .string();
    if (kind == "a symbolic link")
        fs::create_symlink(path, link);
    else if (kind == "a hard link")
        fs::create_hard_link(path, link);
    else if (kind == "a link to a new file beside it")
        fs::create_symlink(path.parent_path() / ("new" + std::to_string(number) + ".pdf"), link);
    else
        return file;
    return link;
}

// One name a writer is given in the table of writers and names.
struct NameToTry {
    std::string trace;  // the file's kind and the name's kind
    std::string kind;   // one of kNameKinds
    std::string file;   // the file the suite reads
    std::string name;
    bool refused;  // a link to a new file in the data folder is allowed; everything else refused
};

// Every kind of name of every file, the links made in `elsewhere` with the extension given.
inline std::vector<NameToTry> NamesToTry(const std::vector<ProtectedFile>& files,
                                         const std::string& dataFolder,
                                         const std::string& elsewhere,
                                         const std::string& extension = ".pdf") {
    std::vector<NameToTry> names;
    static int number = 0;
    for (const ProtectedFile& file : files) {
        const bool inData = file.path.rfind(dataFolder + "/", 0) == 0;
        for (const std::string& kind : kNameKinds) {
            const std::string name =
                MakeNameOfKind(kind, file.path, elsewhere, ++number, extension);
            names.push_back({file.kind + " by " + kind + ": " + name, kind, file.path, name,
                             !(inData && kind == "a link to a new file beside it")});
        }
    }
    return names;
}

// The new files the links among the names lead to, none of which a writer may make.
inline std::vector<std::string> FilesLinksLeadTo(const std::vector<NameToTry>& names) {
    std::vector<std::string> targets;
    for (const NameToTry& name : names) {
        if (name.kind == "a link to a new file beside it")
            targets.push_back(std::filesystem::read_symlink(name.name).string());
    }
    return targets;
}

// The bytes of each file, by path.
inline std::map<std::string, std::string> BytesOf(const std::vector<ProtectedFile>& files) {
    std::map<std::string, std::string> bytes;
    for (const ProtectedFile& file : files) {
        std::ifstream in(file.path, std::ios::binary);
        bytes[file.path] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return bytes;
}

}  // namespace test_support
