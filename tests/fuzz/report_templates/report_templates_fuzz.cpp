// Fuzz target: the report templates read before a merge, from outside bytes: the same bytes as
// the down-the-drain document's templates in both formats (flush.wpd and flush.doc) and as a
// Word part template of a results run. Each either writes its document or tells the person
// which file failed; the word processor is left with no document open.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dilution/disposal_report.h"
#include "documents/word_report_state.h"
#include "platform/wordproc/errors.h"
#include "platform/wordproc/processor.h"
#include "scenario/scenario_record.h"
#include "tests/fuzz/program_folders.h"

namespace {

pmn_record Release() {
    pmn_record record;
    record.CaseNum = "P-01-0123";
    record.ScenNum = "2";
    return record;
}

void Disposal(std::string_view bytes) {
    fuzz::WriteProgramFile("flush.wpd", bytes);
    fuzz::WriteProgramFile("flush.doc", bytes);
    const pmn_record record = Release();
    const DisposalResults results;
    const DisposalReport report{record, results, true, false};
    DisposalReportOutcome saved = SaveDisposalReport(report);
    if (saved.ok != std::filesystem::exists(saved.path) || saved.ok != saved.error.empty())
        std::abort();
    try {
        DisposalReportOutcome word = WriteDisposalDoc(report);
        if (word.ok && !std::filesystem::exists(word.path))
            std::abort();
    } catch (const wordproc::WordError&) {
    }
}

void WordPart(std::string_view bytes) {
    fuzz::WriteProgramFile("envrel.doc", bytes);
    WpdReportState report;
    WordReportForm form(report);
    const std::string part = WordPartPath("P-01-01232.env.doc");
    const bool written = WriteWordPart(form, {"envrel.doc", part, true}, [] {
        return BookmarkValues{
            {"CaseNum", "P-01-0123"}, {"Chem", "HOW XYZ \xC2\xB5g"}, {"CaseNum", "again"}};
    });
    // A part the word processor cannot open stays listed (the assembly names it); a part
    // written always is.
    if (written && !report.IsListed(part))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseProgramFolders();
    const std::string_view bytes = fuzz::AsText(data, size);
    Disposal(bytes);
    WordPart(bytes);
    if (wordproc::Processor::Shared().OpenCount() != 0)
        std::abort();
    return 0;
}
