// Text case files: the 61 values of a case, one per line, in the case table's field order.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "consumer/data/case_fields.h"
#include "consumer/data/case_table.h"
#include "consumer/model/case_state.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace consumer {
namespace {

// Reads the values the way the system's formatted reads do: a value read with a format skips
// all white space after it, a whole line takes everything up to its line end.
class CaseFileReader {
  public:
    explicit CaseFileReader(std::string text) : text_(std::move(text)) {}

    bool Word(std::string& value) {
        SkipSpace();
        size_t start = pos_;
        while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
        if (pos_ == start)
            return false;
        value = text_.substr(start, pos_ - start);
        SkipSpace();
        return true;
    }

    bool Line(std::string& value) {
        if (pos_ >= text_.size())
            return false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string::npos)
            end = text_.size();
        value = text_.substr(pos_, end - pos_);
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        // After the line end; a last line without one leaves the reader at the end of the text.
        pos_ = std::min(end + 1, text_.size());
        return true;
    }

    template <class T>
    bool Number(T& value) {
        SkipSpace();
        const char* begin = text_.data() + pos_;
        const char* end = text_.data() + text_.size();
        if (begin < end && *begin == '+')
            ++begin;
        T read{};
        auto [next, error] = std::from_chars(begin, end, read);
        // "inf" and "nan" are no values of a case: they would run into every dose.
        if (error != std::errc() || !std::isfinite(static_cast<double>(read)))
            return false;
        value = read;
        pos_ = static_cast<size_t>(next - text_.data());
        SkipSpace();
        return true;
    }

  private:
    void SkipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
    }

    std::string text_;
    size_t pos_ = 0;
};

// Fields 1, 4 and 7 are single words; the other texts are whole lines.
bool IsWordField(unsigned number) {
    return number == 1 || number == 4 || number == 7;
}

}  // namespace

bool OpenCaseFile(const std::string& path, ExposureInputs& in, ExposureResults& results) {
    // Only a plain file: a folder, a pipe or a device gives nothing, without waiting.
    std::optional<std::string> text = sys::ReadWholeFile(path);
    if (!text) {
        std::string reason = sys::ReadProblem(path);
        if (reason.empty())
            reason = "it could not be read";
        forms::ShowMessage("The case file " + sys::NativePath(path) +
                               " could not be opened: " + reason + ".",
                           "Error", forms::Icon::Error);
        return false;
    }
    // The case brings its own scenario: the pages that need one open without asking for it.
    ScenarioChosen = 1;
    CaseFileReader reader(*text);
    const auto& fields = CaseFields();
    // A value that cannot be read ends the reading; later values keep what they had, and the
    // person is told how far the file was read.
    unsigned valuesRead = 0;
    for (unsigned i = 0; i < fields.size(); ++i) {
        const CaseField& field = fields[i];
        const unsigned number = i + 1;
        bool ok = true;
        switch (field.kind) {
            case CaseField::Kind::Text:
                ok =
                    IsWordField(number) ? reader.Word(in.*field.text) : reader.Line(in.*field.text);
                break;
            case CaseField::Kind::Whole:
                ok = reader.Number(in.*field.whole);
                break;
            case CaseField::Kind::Number:
                ok = reader.Number(in.*field.number);
                break;
            case CaseField::Kind::Result:
                ok = reader.Number(results[field.result]);
                break;
        }
        if (!ok)
            break;
        ++valuesRead;
    }
    // A file written with another averaging time is averaged over its years.
    SetYearsOfUse(in, in.YEARSOFUSE);
    if (valuesRead < fields.size())
        forms::ShowMessage(sys::NativePath(path) + " holds " + std::to_string(valuesRead) +
                               " of the " + std::to_string(fields.size()) +
                               " values of a case: value " + std::to_string(valuesRead + 1) +
                               " is missing or is no number. The values after it were not read.",
                           "Warning", forms::Icon::Warning);
    return true;
}

}  // namespace consumer
