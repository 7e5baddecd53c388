// Helpers for fuzz targets whose reader finds its files through the main program's folders: a
// program folder, a data folder and drive c: inside the scratch folder, and a scripted user
// interface that records messages instead of showing them.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/forms/ui_service.h"
#include "platform/sys/paths.h"
#include "scenario/globals.h"
#include "tests/fuzz/fuzz_files.h"

namespace fuzz {

// Sets the folders once per process; later calls only clear the messages recorded so far.
inline forms::ScriptedUi& UseProgramFolders() {
    static forms::ScriptedUi* ui = [] {
        const std::string root = ScratchFolder();
        std::filesystem::create_directories(root + "/program");
        std::filesystem::create_directories(root + "/data");
        std::filesystem::create_directories(root + "/drive_c");
        ::setenv("OMBRIX_DRIVE_C", (root + "/drive_c").c_str(), 1);
        sys::SetProgramRoot(root + "/program");
        ProgramFolder = root + "/program";
        DataFolder = root + "/data/";
        return new forms::ScriptedUi;
    }();
    ui->ClearShown();
    return *ui;
}

// Writes the bytes as a file of the program folder, or of the data folder; returns its path.
inline std::string WriteProgramFile(const std::string& name, std::string_view bytes) {
    return WriteInput("program/" + name, bytes);
}
inline std::string WriteDataFile(const std::string& name, std::string_view bytes) {
    return WriteInput("data/" + name, bytes);
}

// Every message shown names the file it is about (one of the names given).
inline bool EveryMessageNames(const forms::ScriptedUi& ui,
                              std::initializer_list<std::string_view> names) {
    for (const auto& shown : ui.Boxes()) {
        bool named = false;
        for (std::string_view name : names)
            named = named || shown.text.find(name) != std::string::npos;
        if (!named)
            return false;
    }
    return true;
}

}  // namespace fuzz
