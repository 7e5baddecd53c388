// Fuzz target: the report parts a results run reads back for the assembly, from outside bytes.
// The input is the separator (blank.wpd and blank.doc), then each part after "PART|": its first
// byte moves the marker places the run recorded (a part changed after it was written), the rest
// are its bytes. The same parts are joined as WordPerfect-format parts and as Word parts, and the
// Word report finished. A report is stored, or the person is told which file failed; the word
// processor is left with no document open.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/merge/template_merge.h"
#include "documents/word_assembly.h"
#include "documents/word_report_state.h"
#include "documents/wpd_assembly.h"
#include "platform/sys/files.h"
#include "platform/wordproc/errors.h"
#include "platform/wordproc/processor.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"
#include "tests/fuzz/program_folders.h"

namespace {

constexpr std::size_t kMostParts = 4;

struct Part {
    std::string bytes;
    int shift = 0;  // added to the recorded marker places
};

std::vector<Part> PartsOf(std::string_view rest) {
    std::vector<Part> parts;
    bool more = true;
    while (more && parts.size() < kMostParts) {
        auto [one, after] = fuzz::SplitAt(rest, "PART|", more);
        Part part;
        if (!one.empty()) {
            part.shift = static_cast<signed char>(one.front());
            part.bytes = std::string(one.substr(1));
        }
        parts.push_back(std::move(part));
        rest = after;
    }
    return parts;
}

WpdPart Listed(const std::string& path, const Part& part) {
    const TemplateScan scan = ScanTemplate(part.bytes, 0);
    return {path, scan.startMarkerPos - 1 + part.shift, scan.endMarkerPos - 1 + part.shift};
}

void AssembleWpd(const std::vector<Part>& parts) {
    WpdReportState report;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string name = "part" + std::to_string(i) + ".wpd";
        fuzz::WriteDataFile(name, parts[i].bytes);
        report.FilesList.push_back(Listed(DataFolder + name, parts[i]));
    }
    const std::string finalName = DataFolder + "final.wpd";
    sys::DeleteFile(finalName);
    std::optional<std::string> stored = AssembleWpdReport(report, finalName);
    if (stored.has_value() != sys::FileExists(finalName))
        std::abort();
}

void AssembleWord(const std::vector<Part>& parts) {
    WpdReportState report;
    WordReportForm form(report);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string path = WordPartPath("part" + std::to_string(i) + ".doc");
        sys::WriteScratchFile(path, parts[i].bytes);
        report.FilesList.push_back({path, -1, -1});
    }
    try {
        std::optional<std::string> name = AssembleWordReport(form);
        if (!name)
            return;
        const std::string finalName = DataFolder + "final.doc";
        if (!sys::CopyBytes(report.FilesList.front().path, finalName))
            std::abort();
        WordFileCarrier carrier;
        carrier.in_file_name = finalName;
        FinishWordReport(carrier);
    } catch (const wordproc::WordError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseProgramFolders();
    CurrentPmn.CaseNum = "P-01-0123";
    bool hasParts = false;
    auto [separator, rest] = fuzz::SplitAt(fuzz::AsText(data, size), "PART|", hasParts);
    fuzz::WriteProgramFile("blank.wpd", separator);
    fuzz::WriteProgramFile("blank.doc", separator);
    const std::vector<Part> parts = hasParts ? PartsOf(rest) : std::vector<Part>{};
    AssembleWpd(parts);
    AssembleWord(parts);
    if (wordproc::Processor::Shared().OpenCount() != 0)
        std::abort();
    return 0;
}
