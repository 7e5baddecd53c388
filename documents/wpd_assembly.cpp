// The assembly of the final WordPerfect-format report.
#include "documents/wpd_assembly.h"

#include <vector>

#include "dilution/pdm_results.h"
#include "documents/merge/marker_codes.h"
#include "documents/merge/report_numbers.h"
#include "documents/merge/template_merge.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"

namespace {

// The template whose body goes between every two parts of the assembled report; it is read through
// TemplatePath, from the program's folder.
constexpr const char* kSeparatorName = "blank.wpd";

// True only when the three bytes at offset are the marker. An offset of -1 (a part without that
// marker) gives false, and so does one that leaves fewer than three bytes, such as 8 in a 10-byte
// file.
bool HoldsMarker(const std::string& bytes, std::int64_t offset, const char* marker) {
    return offset >= 0 && static_cast<size_t>(offset) + 3 <= bytes.size() &&
           bytes.compare(static_cast<size_t>(offset), 3, marker) == 0;
}

std::string Native(const std::string& path) {
    return sys::NativePath(path);
}

// A part as read, with the places of its markers checked.
struct ReadPart {
    std::string bytes;
    // The bytes between the part's two markers, neither marker included.
    std::string body;
};

// A part that cannot be read, or whose markers are no longer at the recorded offsets, is named to
// the user and comes back empty, and the assembly goes on without it.
std::optional<ReadPart> ReadListedPart(const WpdPart& part) {
    std::optional<std::string> bytes = sys::ReadWholeFile(part.path);
    if (!bytes) {
        ShowReportError("The report part " + Native(part.path) +
                        " could not be read; it is left out of the report.");
        return std::nullopt;
    }
    std::optional<std::string> body =
        PartBody(*bytes, part.startMarkerOffset, part.endMarkerOffset);
    if (!body) {
        ShowReportError("The report part " + Native(part.path) +
                        " has changed since it was written; it is left out of the report.");
        return std::nullopt;
    }
    return ReadPart{std::move(*bytes), std::move(*body)};
}

// The separator's body: it holds no values, so its markers are found by scanning it.
std::optional<std::string> SeparatorBody() {
    std::string path = TemplatePath(kSeparatorName);
    std::optional<std::string> bytes = sys::ReadWholeFile(path);
    if (bytes) {
        // The scan's marker positions are passed less 1, as PartBody takes offsets.
        TemplateScan scan = ScanTemplate(*bytes, 0);
        if (auto body = PartBody(*bytes, scan.startMarkerPos - 1, scan.endMarkerPos - 1))
            return body;
    }
    ShowReportError("The report template " + Native(path) +
                    " could not be read or has no markers, so no report was stored.");
    return std::nullopt;
}

}  // namespace

// The body starts right after the start marker and ends where the end marker begins: with the
// start at 100 and the end at 150 it is the 47 bytes from 103. An end marker overlapping the start
// one gives no body; one directly after it gives an empty body.
std::optional<std::string> PartBody(const std::string& bytes, std::int64_t startMarkerOffset,
                                    std::int64_t endMarkerOffset) {
    if (!HoldsMarker(bytes, startMarkerOffset, StartMarker) ||
        !HoldsMarker(bytes, endMarkerOffset, EndMarker) || endMarkerOffset < startMarkerOffset + 3)
        return std::nullopt;
    size_t from = static_cast<size_t>(startMarkerOffset) + 3;
    return bytes.substr(from, static_cast<size_t>(endMarkerOffset) - from);
}

std::optional<std::string> AssembleWpdReport(WpdReportState& form) {
    return AssembleWpdReport(form, DataFolder + FinalReportFileName(CurrentPmn.CaseNum, ".wpd"));
}

std::optional<std::string> AssembleWpdReport(WpdReportState& form, const std::string& finalName) {
    form.PartFileName = "results";
    if (form.FilesList.empty()) {
        ShowReportError("No report part was written, so no report was stored.");
        return std::nullopt;
    }
    // The first listed part frames the report: its bytes before its start marker open it and those
    // after its end marker close it, so the text outside the markers of later parts is dropped.
    const WpdPart& first = form.FilesList.front();
    std::optional<ReadPart> head = ReadListedPart(first);
    if (!head)
        return std::nullopt;
    // Read once and set before each later body: with three parts the middle is body 1, separator,
    // body 2, separator, body 3.
    std::optional<std::string> separator = SeparatorBody();
    if (!separator)
        return std::nullopt;

    const auto start = static_cast<size_t>(first.startMarkerOffset);
    const auto end = static_cast<size_t>(first.endMarkerOffset);
    std::string report = head->bytes.substr(0, start) + head->body;
    std::vector<std::string> joined{first.path};
    // The progress bar steps once for each later part, whether it is read or not, and once more
    // before the write.
    for (size_t i = 1; i < form.FilesList.size(); ++i) {
        form.Step();
        std::optional<ReadPart> part = ReadListedPart(form.FilesList[i]);
        if (!part)
            continue;
        report += *separator + part->body;
        // Only the parts joined here are deleted later; a part that was skipped stays on disk.
        joined.push_back(form.FilesList[i].path);
    }
    report += head->bytes.substr(end + 3);

    form.Step();
    if (!sys::WriteWholeFile(finalName, report)) {
        const std::string cause = sys::WriteProblem(finalName);
        ShowReportError("The report " + Native(finalName) + " could not be written" +
                        (cause.empty() ? "" : ": " + cause) + "; its parts are kept.");
        return std::nullopt;
    }
    // While PdmPagesActive is set the parts stay on disk even after a successful write.
    if (!PdmPagesActive) {
        for (const std::string& path : joined)
            sys::DeleteFile(path);
    }
    return finalName;
}
