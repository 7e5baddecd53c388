// Fuzz target: the word processor's documents and the document its appending macros read, from
// outside bytes. The input is a document, then "APPEND|" and the assembly document of the work
// folder. The document is opened, every bookmark selected and filled, both appending macros and
// the finishing macro run on it, and it is saved and opened again. What the processor refuses is
// a WordError naming the file; a document it saved always opens again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sys/files.h"
#include "platform/wordproc/errors.h"
#include "platform/wordproc/macros.h"
#include "platform/wordproc/processor.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

using wordproc::Processor;
using wordproc::WordError;

Processor& StartOnce() {
    static Processor* processor = [] {
        ::setenv("OMBRIX_DRIVE_C", fuzz::ScratchFolder().c_str(), 1);
        wordproc::PrepareWorkFolder();
        return &Processor::Shared();
    }();
    processor->Quit();
    processor->Start();
    return *processor;
}

// A bookmark inside another one's text goes when the outer one is filled: that is refused.
void FillBookmarks(Processor& processor, wordproc::DocumentId id) {
    for (const auto& bookmark : processor.Get(id).Bookmarks()) {
        try {
            processor.GoToBookmark(bookmark.name);
            processor.SetSelectionText("HOW {\\b x} \xC2\xB5g/m\xC2\xB3");
        } catch (const WordError&) {
        }
    }
}

void RunMacros(Processor& processor) {
    for (const char* macro : {"appfile", "appfileend", "ridbar", "x_xyz"}) {
        try {
            processor.RunMacro(macro);
        } catch (const WordError& error) {
            // Only the assembly document can fail a macro.
            if (std::string(error.what()).find("zodirezoz.doc") == std::string::npos)
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Processor& processor = StartOnce();
    bool hasAssembly = false;
    auto [document, assembly] = fuzz::SplitAt(fuzz::AsText(data, size), "APPEND|", hasAssembly);
    const std::string path = fuzz::WriteInput("report.doc", document);
    const std::string appended = std::string(wordproc::kWorkFolder) + wordproc::kAssemblyDocument;
    if (hasAssembly)
        sys::WriteScratchFile(appended, std::string(assembly));
    else
        sys::DeleteFile(appended);
    wordproc::DocumentId id = 0;
    try {
        id = processor.Open(path);
    } catch (const WordError& error) {
        if (std::string(error.what()).find(path) == std::string::npos)
            std::abort();
        return 0;
    }
    FillBookmarks(processor, id);
    RunMacros(processor);
    FillBookmarks(processor, id);
    processor.Close(id, true);
    // What the processor saved it reads again.
    processor.Open(path);
    processor.Quit();
    return 0;
}
