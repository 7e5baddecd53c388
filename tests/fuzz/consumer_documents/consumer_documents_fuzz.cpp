// Fuzz target: the consumer model's result document templates (kiv.wpd, kiv_ino.wpd and
// kiv_dro.wpd of the working folder) from outside bytes, merged with a case as the three document
// commands do. A document is written whole and said to be saved, or nothing is written and the
// person is told why.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "consumer/model/case_state.h"
#include "consumer/output/result_documents.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/paths.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

forms::ScriptedUi& StartOnce() {
    static forms::ScriptedUi* ui = [] {
        const std::string root = fuzz::ScratchFolder();
        std::filesystem::create_directories(root + "/kiv");
        std::filesystem::create_directories(root + "/out");
        sys::SetProgramRoot(root + "/program");
        consumer::WorkingFolder = root + "/kiv/";
        // Comments that hold the markers and a letter outside 7 bits.
        consumer::CaseInputs->Comments = "HOW 001 XYZ caf\xC3\xA9\r\nend";
        return new forms::ScriptedUi;
    }();
    ui->ClearShown();
    return *ui;
}

using Writer = bool (*)(const std::string&);

void WriteOne(forms::ScriptedUi& ui, const char* templateName, Writer write,
              std::string_view bytes) {
    fuzz::WriteInput(std::string("kiv/") + templateName, bytes);
    const std::string document = fuzz::ScratchFolder() + "/out/result.wpd";
    std::filesystem::remove(document);
    ui.ClearShown();
    const bool written = write(document);
    const auto boxes = ui.Boxes();
    if (boxes.size() != 1 || written != std::filesystem::exists(document))
        std::abort();
    if (written && boxes.front().text != document + " has been saved")
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    forms::ScriptedUi& ui = StartOnce();
    const std::string_view bytes = fuzz::AsText(data, size);
    WriteOne(ui, "kiv.wpd", consumer::WriteAllResultsDocument, bytes);
    WriteOne(ui, "kiv_ino.wpd", consumer::WriteInhalationDocument, bytes);
    WriteOne(ui, "kiv_dro.wpd", consumer::WriteDermalDocument, bytes);
    return 0;
}
