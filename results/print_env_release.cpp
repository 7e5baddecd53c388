// The printed environmental release report.
#include <array>

#include "form_helpers/print_frame_parts.h"
#include "platform/print/print_frame.h"
#include "results/print_reports.h"
#include "results/scr_res_form.h"

namespace {

// Every row uses these four positions, in the order surface water, landfill/sludge, stack,
// fugitive.
constexpr std::array<double, 4> kColumns = {0.2, 0.35, 0.5, 0.65};

// Four cells of one row, from the page's fields named in column order.
void CellRow(ReportPage& page, const TScrResForm& form, int line,
             const std::array<const char*, 4>& fields) {
    // Field values go through PrintReportLine, while the fixed labels in TextRow go straight to
    // page.Text.
    for (size_t c = 0; c < kColumns.size(); ++c)
        PrintReportLine(page, page.X(kColumns[c]), line, form.FieldText(fields[c]), 1);
}

void TextRow(ReportPage& page, int line, const std::array<const char*, 4>& texts) {
    for (size_t c = 0; c < kColumns.size(); ++c)
        page.Text(page.X(kColumns[c]), line, texts[c]);
}

}  // namespace

void PrintEnvReleaseReport(TScrResForm& form, print::PrintJob& printer) {
    ReportPage page(printer, form.EndSpecSite->font());
    page.Text(10, 1, "Environmental Release Results");
    const forms::TStringGrid& list = *form.ChemListEnvRel;
    // The title line shows the first cell of the chemical list's current row.
    page.Text(page.X(0.7), 1, list.Cells(0, list.Row()));
    page.Text(10, 2, "Remarks:");
    page.Text(page.X(0.7), 2, "Number of Sites: " + form.FieldText("NumSitesEnvRel"));
    const std::vector<std::string> remarks = WrapLinesToWidth(
        page, LinesBeforeBlank(*form.RemarksEnvRel), page.PageWidth() - page.X(0.17));
    int n = static_cast<int>(remarks.size());
    for (int i = 0; i < n; ++i)
        page.Text(page.X(0.17), 3 + i, remarks[static_cast<size_t>(i)]);
    page.Text(10, n + 4, "Release Activity:");
    // A long activity goes on over the next lines, and what follows moves down.
    const std::vector<std::string> activity =
        WrapToWidth(page, form.FieldText("IndTypeEnvRel"), page.PageWidth() - page.X(0.2));
    for (size_t i = 0; i < activity.size(); ++i)
        page.Text(page.X(0.2), n + 4 + static_cast<int>(i), activity[i]);
    n += static_cast<int>(activity.size()) - 1;
    // From here every row is placed at a fixed offset from n: titles at n+5, totals at n+6, days
    // at n+10 and per-site values at n+13.
    TextRow(page, n + 5, {"Surface Water", "Landfill/Sludge", "Stack", "Fugitive"});
    page.Text(10, n + 6, "Total Releases");
    CellRow(
        page, form, n + 6,
        {"TotWaterRelEnvRel", "TotLandfillRelEnvRel", "TotIncinRelEnvRel", "TotFugitiveRelEnvRel"});
    page.Text(10, n + 7, "(before treatment)");
    TextRow(page, n + 8, {"   (kg/yr)", "   (kg/yr)", "   (kg/yr)", "   (kg/yr)"});
    page.Text(10, n + 10, "Release days/yr");
    CellRow(page, form, n + 10,
            {"DaysWaterRelEnvRel", "DaysLandfillEnvRel", "DaysStackRelEnvRel",
             "DaysFugitiveRelEnvRel"});
    page.Text(10, n + 11, "(before treatment)");
    page.Text(10, n + 13, "Per site Releases");
    CellRow(page, form, n + 13,
            {"PerSiteWaterRelEnvRel", "PerSiteLandfillRelEnvRel", "PerSiteIncinRelEnvRel",
             "PerSiteFugitiveRelEnvRel"});
    TextRow(page, n + 15, {"(kg/site/day)", "(kg/site/day)", "(kg/site/day)", "(kg/site/day)"});
}
