// Fuzz target: the start-up's compare of the scenario table with its pristine copy in orig\,
// from outside bytes. The input is the data folder's nyr01.dbf (its memo file missing), then
// "PRISTINE|" and orig\nyr01.dbf, then "MEMO|" and orig\nyr01.dbt. The memo file is restored
// exactly when the table is the pristine one and the pristine memo file is there, as a whole
// copy of it, and nothing else is left in the data folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sys/files.h"
#include "shell/startup.h"
#include "tests/fuzz/program_folders.h"

namespace {

void StartOnce() {
    static bool started = [] {
        fuzz::UseProgramFolders();
        std::filesystem::create_directories(fuzz::ScratchFolder() + "/program/orig");
        return true;
    }();
    (void)started;
}

void WriteOrRemove(const std::string& name, std::string_view bytes, bool present) {
    if (present)
        fuzz::WriteInput(name, bytes);
    else
        fuzz::RemoveInput(name);
}

std::size_t FilesInDataFolder() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(fuzz::ScratchFolder() + "/data"))
        ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartOnce();
    bool hasPristine = false;
    bool hasMemo = false;
    auto [table, rest] = fuzz::SplitAt(fuzz::AsText(data, size), "PRISTINE|", hasPristine);
    auto [pristine, memo] = fuzz::SplitAt(rest, "MEMO|", hasMemo);
    fuzz::WriteInput("data/nyr01.dbf", table);
    fuzz::RemoveInput("data/nyr01.dbt");
    WriteOrRemove("program/orig/nyr01.dbf", pristine, hasPristine);
    WriteOrRemove("program/orig/nyr01.dbt", memo, hasMemo);

    const bool restored = CompleteHalfRestoredTable();
    const bool due = hasPristine && hasMemo && table == pristine;
    const std::optional<std::string> written = sys::ReadWholeFile(DataFolder + "nyr01.dbt");
    if (restored != due || written.has_value() != due || (due && *written != memo))
        std::abort();
    if (FilesInDataFolder() != (due ? 2u : 1u))
        std::abort();
    return 0;
}
