// Every kind of file the suite reads, made in a program folder and a data folder for the tests of
// the writers that take a name from a person: each such file must keep its bytes.
#pragma once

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
