// The 61 values of a stored case in field order.
#include "consumer/data/case_fields.h"

#include "platform/sys/text.h"

namespace consumer {
namespace {

using Kind = CaseField::Kind;
using E = ExposureInputs;

// Each maker fills only the member pointer for its kind and leaves the others null. Only Text sets
// a width, which is the limit checked by StoredTextProblem.
CaseField Text(std::string E::*member, int width) {
    return {Kind::Text, member, nullptr, nullptr, 0, width};
}
CaseField Whole(std::int32_t E::*member) {
    return {Kind::Whole, nullptr, member, nullptr, 0, 0};
}
CaseField Number(double E::*member) {
    return {Kind::Number, nullptr, nullptr, member, 0, 0};
}
// A result entry holds an index into the results, not a member. The list below skips indices 12 to
// 16, so those results are never stored or compared.
CaseField Result(int index) {
    return {Kind::Result, nullptr, nullptr, nullptr, index, 0};
}

}  // namespace

const std::array<CaseField, kCaseFieldCount>& CaseFields() {
    // Built once on first call; position i is field i+1, so the 43 input entries are fields 1-43
    // and the 18 results fields 44-61. The id and product must stay at positions 0 and 1, and the
    // age group at field 5, since other code reads them by position.
    static const std::array<CaseField, kCaseFieldCount> fields = {
        Text(&E::IdNumber, 30),
        Text(&E::ProductName, 30),
        Text(&E::ScenarioName, 35),
        Text(&E::ScenarioKeyword, 25),
        Whole(&E::AgeGroup),
        Whole(&E::ScenarioClass),
        Text(&E::DoseType, 10),
        Number(&E::EVENTSPERYEAR),
        Number(&E::MassUsedCentral),
        Number(&E::MassUsedHighEnd),
        Number(&E::DurationCentral),
        Number(&E::DurationHighEnd),
        Number(&E::YEARSOFUSE),
        Number(&E::AIREXRATE),
        Number(&E::INHALRATEDURINGUSE),
        Number(&E::INHALRATEAFTERUSE),
        Number(&E::ZONE1VOL),
        Number(&E::HOUSEVOL),
        Number(&E::FRACTAEROSOL),
        Number(&E::BODYWEIGHT),
        Number(&E::YEARSLIFETIME),
        Number(&E::AveragingTimeAdd),
        Number(&E::AveragingTimeAcute),
        Number(&E::AmountOnSkin),
        Number(&E::DermalEventDuration),
        Number(&E::FormulationDensity),
        Number(&E::Dilution),
        Number(&E::SurfaceAreaBody),
        Number(&E::FrequencyBody),
        Number(&E::FrequencyHands),
        Number(&E::SurfaceAreaHands),
        Text(&E::ChemicalName, 28),
        Number(&E::MOLECWEIGHT),
        Number(&E::VAPORPRESS),
        Number(&E::WeightFractionMedian),
        Number(&E::WeightFraction90),
        Number(&E::HENRYSLAW),
        Number(&E::KowValue),
        Number(&E::PermeabilityCoefficient),
        Text(&E::ActivityPattern, 25),
        Text(&E::NonUseDayPattern, 25),
        Whole(&E::ROOMOFUSE),
        Whole(&E::STARTTIME),
        Result(0),
        Result(1),
        Result(2),
        Result(3),
        Result(4),
        Result(5),
        Result(6),
        Result(7),
        Result(8),
        Result(9),
        Result(10),
        Result(11),
        Result(17),
        Result(18),
        Result(19),
        Result(20),
        Result(21),
        Result(22),
    };
    return fields;
}

std::string UnheldCharacters(const std::string& text) {
    std::string unheld;
    // Steps one UTF-8 sequence at a time. A character is unheld when its round trip through
    // Windows-1252 does not give back the same bytes. Each occurrence is appended, so a repeated
    // character appears repeatedly.
    for (size_t at = 0; at < text.size();) {
        const size_t length = sys::Utf8SequenceLength(text, at);
        const std::string one = text.substr(at, length);
        if (sys::Cp1252ToUtf8(sys::Utf8ToCp1252(one)) != one)
            unheld += one;
        at += length;
    }
    return unheld;
}

size_t StoredLength(const std::string& text) {
    // Counts bytes after conversion to the single-byte code page, so each held character counts as
    // one. For example, a two-byte UTF-8 "é" counts 1.
    return sys::Utf8ToCp1252(text).size();
}

namespace {

// Why the text field of the caption cannot hold the text whole; "" when it can.
std::string StoredTextProblem(const std::string& caption, const std::string& text, int width) {
    const std::string named = "The " + caption + " \"" + text + "\" cannot be stored: ";
    // Unheld characters are checked before length, so a text that fails both reports only its
    // characters. For a width of 30, a text storing 31 characters gives "it takes 31 characters
    // where the case table holds 30."
    const std::string unheld = UnheldCharacters(text);
    if (!unheld.empty())
        return named + "the case table has no place for the characters " + unheld + ".";
    const size_t stored = StoredLength(text);
    if (stored > static_cast<size_t>(width)) {
        return named + "it takes " + std::to_string(stored) + " characters where the case table " +
               "holds " + std::to_string(width) + ".";
    }
    return "";
}

}  // namespace

std::string CaseTextProblem(const ExposureInputs& in) {
    // A blank or all-space id is refused before any width check. After that the id is checked
    // before the product, and only the first problem found is returned.
    if (sys::Trim(in.IdNumber).empty())
        return "The case has no Identification Number: a case is stored under its number.";
    const CaseField& id = CaseFields()[0];
    const CaseField& product = CaseFields()[1];
    std::string problem = StoredTextProblem("Identification Number", in.IdNumber, id.width);
    if (problem.empty())
        problem = StoredTextProblem("Product", in.ProductName, product.width);
    return problem;
}

bool SameStoredInputs(const ExposureInputs& a, const ExposureInputs& b) {
    for (const CaseField& field : CaseFields()) {
        bool same = true;
        switch (field.kind) {
            case Kind::Text:
                // Values compare exactly: "abc" and "abc " differ, and a NaN number never equals
                // itself. The age group entry compares AgeGroup, the member it names.
                same = a.*field.text == b.*field.text;
                break;
            case Kind::Whole:
                same = a.*field.whole == b.*field.whole;
                break;
            case Kind::Number:
                same = a.*field.number == b.*field.number;
                break;
            // Results are left out, so two cases with different results but equal inputs count as
            // the same.
            case Kind::Result:
                break;
        }
        if (!same)
            return false;
    }
    return true;
}

bool SameStoredCase(const ExposureInputs& inputs, const ExposureResults& results,
                    const StoredValues& values) {
    // Comments are compared here because SameStoredInputs leaves them out. After that, only the
    // result indices listed in CaseFields are compared, so differences in unlisted results still
    // count as the same stored case.
    if (!SameStoredInputs(inputs, values.inputs) || inputs.Comments != values.inputs.Comments)
        return false;
    for (const CaseField& field : CaseFields()) {
        if (field.kind == Kind::Result && results[field.result] != values.results[field.result])
            return false;
    }
    return true;
}

}  // namespace consumer
