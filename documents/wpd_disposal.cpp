// The WordPerfect-format down-the-drain document, merged from its template.
#include <array>

#include "dilution/disposal_report.h"
#include "documents/merge/marker_codes.h"
#include "documents/merge/report_numbers.h"
#include "documents/merge/template_merge.h"
#include "documents/wpd_report_state.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/globals.h"
#include "scenario/number_text.h"

namespace {

// The last code with a value; the three after it are located but copied unchanged.
constexpr int kLastDisposalCode = 82;
// Passed to MergeTemplate as the highest code; DisposalPlaceholder gives nothing for 83 to 85
// because they lie above kLastDisposalCode.
constexpr int kLocatedCodes = 85;

// ValueToText's form: 0.125 gives "0.13", 12250 gives "1.23E+04" and a negative value gives "N/A".
std::string Number(double value) {
    return ValueToText(value);
}

// The intake rates that do not apply to a population other than adults.
std::string AdultOnly(const pmn_record& r, double value) {
    // Any POP_NUM above 0 gives "NA" in place of the number; 0 or less prints the value.
    return r.POP_NUM > 0 ? "NA" : Number(value);
}

// Codes 1 to 15; any other code gives nothing, so DisposalPlaceholder tries the next group.
std::optional<std::string> TopField(const DisposalReport& d, int n) {
    const pmn_record& r = d.record;
    const DisposalResults& s = d.results;
    switch (n) {
        case 1:
            return r.CaseNum;
        case 2:
            return r.ScenNum;
        case 3:
            return PopulationLabelFor(r.POP_NUM);
        case 4:
            // Mode 1: when WWT_HI is 0 only WWT_LOW is written, when the two are equal a single
            // value is written, otherwise "lo-hi".
            return FormatRangeField(r.WWT_LOW, r.WWT_HI, 1);
        case 5:
            return Number(DisposalReleaseDays);
        case 6:
            return Number(s.PreTreatRelease);
        case 7:
            return Number(s.PostTreatRelease);
        case 8:
            return Number(r.BW);
        case 9:
            return Number(r.BCF);
        case 10:
            return Number(r.PRODVOL);
        case 11:
            return Number(r.COC0);
        case 12:
            // Index 0 of the exceedance results goes here, after COC0 at code 11; indexes 1 and 2
            // are codes 78 to 81, after COC1 and COC2.
            return Number(s.DaysExceeded[0]);
        case 13:
            return Number(s.PercentExceeded[0]);
        case 14:
            return Number(s.StreamConcentrations[ConcHm_10]);
        case 15:
            return Number(s.StreamConcentrations[ConcHm_50]);
        default:
            return std::nullopt;
    }
}

// Codes 16-25 (10th percentile) and 38-47 (50th): the drinking-water then the fish doses.
std::optional<std::string> DoseField(const pmn_record& r, int n) {
    // Both arrays keep the order Ladd, Ladc, Add, Adc, Adr, drinking water first: code 16 is
    // DwLadd10Disp, 25 is FishAdr10Disp, and 43 (index 5) is FishLadd50Disp.
    const std::array<double, 10> tenth = {
        r.DwLadd10Disp,   r.DwLadc10Disp,   r.DwAdd10Disp,   r.DwAdc10Disp,   r.DwAdr10Disp,
        r.FishLadd10Disp, r.FishLadc10Disp, r.FishAdd10Disp, r.FishAdc10Disp, r.FishAdr10Disp};
    const std::array<double, 10> fiftieth = {
        r.DwLadd50Disp,   r.DwLadc50Disp,   r.DwAdd50Disp,   r.DwAdc50Disp,   r.DwAdr50Disp,
        r.FishLadd50Disp, r.FishLadc50Disp, r.FishAdd50Disp, r.FishAdc50Disp, r.FishAdr50Disp};
    if (n >= 16 && n <= 25)
        return Number(tenth[size_t(n - 16)]);
    if (n >= 38 && n <= 47)
        return Number(fiftieth[size_t(n - 38)]);
    return std::nullopt;
}

// Codes 26-37 and 48-59: the exposure factors of the two dose tables.
std::optional<std::string> FactorField(const pmn_record& r, int n) {
    // The second table's codes take the first table's cases: 48 becomes 26 and 55 becomes 33
    // (DRINKCHRON). n is a copy, so the caller's code is unchanged.
    if (n >= 48 && n <= 59)
        n -= 22;
    // Codes 26 to 29 all print YEARS_USE.
    if (n >= 26 && n <= 29)
        return Number(r.YEARS_USE);
    switch (n) {
        case 30:
        case 31:
            return Number(r.CANCERAT);
        case 32:
            // Codes 32 and 35 give "NA" for a population other than adults, while 33 and 36 print
            // the same intake for every population.
            return AdultOnly(r, r.DRINKCHRON);
        case 33:
            return Number(r.DRINKCHRON);
        case 34:
            return Number(r.DRINK);
        case 35:
            return AdultOnly(r, r.FISHCHRON);
        case 36:
            return Number(r.FISHCHRON);
        case 37:
            return Number(r.FISH);
        default:
            return std::nullopt;
    }
}

// Codes 60-82: the concentrations table and the later concentrations of concern.
std::optional<std::string> StreamField(const DisposalReport& d, int n) {
    const DisposalResults& s = d.results;
    const auto& c = s.StreamConcentrations;
    const auto& f = DisposalDilutionFactors;
    // Each block of four goes ConcHm, Conc30q5, Conc7q10, Conc1q10: 60-63 are the 50th-percentile
    // dilution factors, 64-67 their stream concentrations, and 68-75 the same for the 10th
    // percentile. The factors come from the global DisposalDilutionFactors, not from the report.
    switch (n) {
        case 60:
            return Number(f[ConcHm_50]);
        case 61:
            return Number(f[Conc30q5_50]);
        case 62:
            return Number(f[Conc7q10_50]);
        case 63:
            return Number(f[Conc1q10_50]);
        case 64:
            return Number(c[ConcHm_50]);
        case 65:
            return Number(c[Conc30q5_50]);
        case 66:
            return Number(c[Conc7q10_50]);
        case 67:
            return Number(c[Conc1q10_50]);
        case 68:
            return Number(f[ConcHm_10]);
        case 69:
            return Number(f[Conc30q5_10]);
        case 70:
            return Number(f[Conc7q10_10]);
        case 71:
            return Number(f[Conc1q10_10]);
        case 72:
            return Number(c[ConcHm_10]);
        case 73:
            return Number(c[Conc30q5_10]);
        case 74:
            return Number(c[Conc7q10_10]);
        case 75:
            return Number(c[Conc1q10_10]);
        case 76:
            return Number(d.record.COC1);
        case 77:
            return Number(d.record.COC2);
        case 78:
            return Number(s.DaysExceeded[1]);
        case 79:
            return Number(s.DaysExceeded[2]);
        case 80:
            return Number(s.PercentExceeded[1]);
        case 81:
            return Number(s.PercentExceeded[2]);
        case 82:
            return std::string(d.highEnd ? "High-end scenario" : "Average case scenario");
        default:
            return std::nullopt;
    }
}

}  // namespace

// The groups cover disjoint codes (1-15, 16-25 and 38-47, 26-37 and 48-59, 60-82), so every code
// from 1 to 82 is answered by exactly one group; a code outside that range gives nothing.
std::optional<std::string> DisposalPlaceholder(const DisposalReport& report, int n) {
    if (n < 1 || n > kLastDisposalCode)
        return std::nullopt;
    if (auto v = TopField(report, n))
        return v;
    if (auto v = DoseField(report.record, n))
        return v;
    if (auto v = FactorField(report.record, n))
        return v;
    return StreamField(report, n);
}

DisposalReportOutcome SaveDisposalReport(const DisposalReport& report) {
    DisposalReportOutcome outcome;
    const std::string templateName = report.pdmRun ? "flush.wpd" : "flshnpdm.wpd";
    // ReportFileName already ends in the down-the-drain kind's extension, so the file carries
    // ".wpd" after it. The case and release ids are made safe for a file name there.
    const std::string target =
        DataFolder +
        ReportFileName(report.record.CaseNum, report.record.ScenNum, DownTheDrainPart) + ".wpd";
    // The native path is kept in the outcome whether or not the save succeeds, and the write error
    // below names it.
    outcome.path = sys::NativePath(target);
    std::optional<std::string> bytes = sys::ReadWholeFile(TemplatePath(templateName));
    if (!bytes) {
        outcome.error = "The disposal template " + templateName +
                        " could not be read, so the disposal output was not saved.";
        return outcome;
    }
    // MergeTemplate calls back with each located code up to 85. Afterwards only the start marker's
    // three bytes are cut out, and the end marker stays in the document; when the merge found no
    // start marker (offset below 0), nothing is cut.
    MergedPart merged = MergeTemplate(*bytes, kLocatedCodes,
                                      [&report](int n) { return DisposalPlaceholder(report, n); });
    // The finished document keeps no start marker.
    if (merged.startMarkerOffset >= 0)
        merged.bytes.erase(static_cast<size_t>(merged.startMarkerOffset), 3);
    if (!sys::WriteWholeFile(target, merged.bytes)) {
        const std::string cause = sys::WriteProblem(target);
        outcome.error = "The disposal output " + outcome.path + " could not be written" +
                        (cause.empty() ? "" : ": " + cause) + ".";
        return outcome;
    }
    // ok is set only here, after the write succeeded; every earlier return carries an error text
    // instead.
    outcome.ok = true;
    return outcome;
}
