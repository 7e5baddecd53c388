// The check after a results run against the doses worked from the stored rows.
#include "tests/stateful/results_check.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "tests/stateful/dilution_model.h"
#include "tests/stateful/printed_places.h"
#include "tests/stateful/report_places.h"
#include "tests/stateful/worked_doses.h"

namespace stateful {

namespace {

// This name prefixes the unreadable-report problem, and it is passed to CheckReportPlaces so every
// report problem names its format.
std::string FormatName(const ResultsSeen& seen) {
    return seen.word ? "Word-format" : "WordPerfect-format";
}

std::string NumberText(double value) {
    char text[40];
    // %.17g writes enough significant digits for a double to read back to the same value; for
    // example, 0.1 becomes "0.10000000000000001". The rows built here then hold the model's exact
    // numbers.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The row the model says the release must be assessed from: every value the doses are worked
// from is the model's (the person's inputs, the chemical's properties, the age group's factors
// from the shipped table, the facility's flows from the shipped tables), so a wrong stored value
// gives doses that differ from the page's.
DbfRow ModelRow(const ChemicalModel& chemical, const ReleaseModel& r) {
    DbfRow row;
    // WorkedAir combines a source with the chemical's removal for that source. It gives the annual
    // and the day figures that fill IREL_DOWN and ACUTE_CONC for the stack, and IREL_DOWNF and
    // ACUTECONCF for fugitive releases.
    const AirPair stack = WorkedAir(r.stack, chemical.stackRemoval);
    const AirPair fugitive = WorkedAir(r.fugitive, chemical.fugitiveRemoval);
    const GroupFactors& f = r.factors;
    // A release with an NPDES number is tied to a facility. Only then do the facility's flows fill
    // the flow fields; otherwise they hold 0. SIC_CODE is -1 for a water release at a facility,
    // the category for other water releases, and 0 without water.
    const bool facility = !r.npdes.empty();
    // FacilityOf is called even when the NPDES number is empty, but every read of flows below is
    // guarded by facility.
    const FacilityFlows& flows = FacilityOf(r.npdes);
    const std::pair<const char*, double> numbers[] = {
        {"BW", f.bodyWeight},        {"DRINK", f.drink},
        {"FISH", f.fish},            {"INHALE", f.inhale},
        {"DRINKCHRON", f.drinkChron}, {"FISHCHRON", f.fishChron},
        {"EXPDURCAN", f.edCancer},   {"EXPDURNCAN", f.edNonCancer},
        {"CANCERAT", f.atCancer},    {"NCANCERAT", f.atNonCancer},
        {"POP_NUM", r.ageGroup},     {"BCF", chemical.bcf},
        {"WWT_LOW", chemical.wastewaterRemoval}, {"DWT", chemical.drinkingWaterRemoval},
        {"MIGFACT", chemical.migration}, {"H2O_HI", r.waterAmount},
        {"H2ODAYHI", r.waterDays},   {"SITE_LO", r.sites},
        {"LANDREL", r.landfillAmount}, {"DAYSNSLUDG", r.nonSludgeDays},
        {"SORPTION", r.sludge},      {"DAYSSLUDGE", r.sludgeDays},
        {"SIC_CODE", r.water ? (facility ? -1 : r.category) : 0},
        {"PLANTFLO", facility ? flows.plant : 0},
        {"HARFLOW", facility ? flows.harmonic : 0}, {"FLOW30Q5", facility ? flows.flow30q5 : 0},
        {"FLOW7Q10", facility ? flows.low : 0}, {"FLOW1Q10", facility ? flows.flow1q10 : 0},
        {"IREL_DOWN", stack.annual}, {"ACUTE_CONC", stack.day},
        {"IREL_DOWNF", fugitive.annual}, {"ACUTECONCF", fugitive.day},
        {"COC0", r.concern},         {"DO_PDM", r.pdm ? 1 : 0},
        {"WHICHANAL", r.highEnd ? 1 : 0}, {"GAGE_POS", r.station}};
    // Every numeric field is stored as text through NumberText, the same way for each of the
    // listed fields.
    for (const auto& [field, value] : numbers)
        row[field] = NumberText(value);
    row["NPDES"] = r.npdes;
    row["NOWATER"] = r.noWater ? "T" : "F";
    row["NOLAND"] = r.noLand ? "T" : "F";
    row["NOAIR"] = r.noAir ? "T" : "F";
    // RELEASES is four characters: one for water, one for landfill and two for air, each X when
    // released and 0 when not. For example, water and air without landfill gives "X0XX".
    row["RELEASES"] =
        std::string(r.water ? "X" : "0") + (r.landfill ? "X" : "0") + (r.air ? "XX" : "00");
    return row;
}

// The rows of the chosen chemical, by key.
std::map<std::string, const DbfRow*> RowsOf(const DbfTable& table, const std::string& chemical) {
    // The values are pointers into table.rows. They stay usable only while the table and its rows
    // are unchanged.
    std::map<std::string, const DbfRow*> rows;
    for (const DbfRow& row : table.rows) {
        // at throws std::out_of_range for a row with no PMN_ID field.
        const std::string& key = row.at("PMN_ID");
        // rfind with position 0 is a starts-with test, and the comma stops one id from matching a
        // longer one. For example, chemical "A1" matches "A1,3" but not "A12,3".
        if (key.rfind(chemical + ",", 0) == 0)
            rows[key] = &row;
    }
    return rows;
}

// The set of release keys the page lists is compared with the set that ListedOn expects. Then, for
// each key that is both listed and expected, every worked dose on this page is checked against the
// page's field text and against the printed page at the dose's place.
void CheckPage(const std::string& page, const std::map<std::string, DbfRow>& rows,
               const RunChoices& choices, const ResultsSeen& seen,
               std::vector<std::string>& problems) {
    std::set<std::string> listed, expected;
    // seen.fields maps a page to its keys and each key to its field texts. A page that is absent
    // leaves listed empty.
    auto shown = seen.fields.find(page);
    if (shown != seen.fields.end()) {
        for (const auto& [key, fields] : shown->second)
            listed.insert(key);
    }
    for (const auto& [key, row] : rows) {
        if (ListedOn(row, choices, page))
            expected.insert(key);
    }
    // One problem is added per page, naming both sets in sorted order because std::set keeps its
    // keys ordered.
    if (listed != expected) {
        std::string text = "the " + page + " page lists";
        for (const std::string& key : listed)
            text += " " + key;
        text += ", must list";
        for (const std::string& key : expected)
            text += " " + key;
        problems.push_back(text);
    }
    auto printedPage = seen.printed.find(page);
    for (const std::string& key : expected) {
        // A key that is expected but not listed was already reported by the list mismatch.
        // Skipping it also means listed is non-empty whenever the next line runs, so shown was
        // found.
        if (!listed.count(key))
            continue;
        const auto& fields = shown->second.at(key);
        // The page printed while the release was chosen, headed with the release.
        std::optional<PrintedPage> printed;
        if (printedPage != seen.printed.end() && printedPage->second.count(key))
            printed.emplace(printedPage->second.at(key));
        // With no printed page, field values are still checked, but the printed-place checks below
        // are skipped.
        if (!printed) {
            problems.push_back(key + " " + page + ": no page printed");
        } else if (const std::string head = printed->FirstLine();
                   head.size() < key.size() ||
                   head.compare(head.size() - key.size(), key.size(), key) != 0) {
            // The first line must end with the key, and a line shorter than the key fails. The
            // printed page is dropped so values that belong to another release are not compared.
            problems.push_back(key + " " + page + ": the printed page is headed \"" + head + "\"");
            printed.reset();
        }
        // WorkedDoses works the doses for every page from the model row. Only those whose page is
        // this one are checked here.
        for (const WorkedDose& dose : WorkedDoses(rows.at(key), choices)) {
            if (dose.page != page)
                continue;
            // at throws if the page did not record a field that a worked dose names.
            const std::string& text = fields.at(dose.field);
            const std::string where = key + " " + page + " " + dose.field;
            // A dose with a fixed text is compared exactly. The continue also skips the
            // printed-page check for it.
            if (!dose.text.empty()) {
                if (text != dose.text)
                    problems.push_back(where + " shows \"" + text + "\", must show \"" +
                                       dose.text + "\"");
                continue;
            }
            // The dose's own formatter is used when it has one, otherwise PageText. The same
            // function judges the text and writes the worked value into the message.
            std::string (*format)(double) = dose.format ? dose.format : PageText;
            if (!Shows(text, dose.value, format))
                problems.push_back(where + " shows \"" + text + "\", worked " +
                                   format(dose.value));
            // The printed page prints the page's texts, each at its place; the report's places
            // are checked apart.
            const std::optional<PrintedPlace> place = PrintedPlaceOf(page, dose.field);
            // Skipped when the heading was wrong or missing, or when PrintedPlaceOf gives this
            // field no place on the printed page.
            if (!printed || !place)
                continue;
            const std::optional<std::string> at = printed->At(*place);
            if (!at)
                problems.push_back(where + ": the printed page has no value under \"" +
                                   place->column + "\" on the row \"" + place->row + "\"");
            else if (!Shows(*at, dose.value, PageText))
                problems.push_back(where + ": the printed page shows \"" + *at + "\", worked " +
                                   PageText(dose.value));
        }
    }
}

// The places of the report (in the Word format or not) every release's values must stand at: its
// releases, its river site or industry category, its dilution runs, its landfill and its air,
// each dose under its pathway's heading, ADD and ADC not assessed.
std::vector<PlacedValue> ReportPlacesOf(int n, const ReleaseModel& r, const ChemicalModel& chemical,
                                        const DbfRow& row, const RunChoices& choices, bool word) {
    // operator[] on this map inserts 0 for a field that was not worked, so a place reading an
    // absent dose field expects 0. A duplicated field keeps its last value.
    std::map<std::string, double> dose;
    for (const WorkedDose& d : WorkedDoses(row, choices))
        dose[d.field] = d.value;
    std::vector<PlacedValue> places;
    // A value place carries empty text, so CheckReportPlaces judges it through Shows with
    // ReportText.
    auto at = [&](const char* part, const char* heading, const char* label, double value) {
        places.push_back({ReportPlace{n, part, heading, label}, value, ""});
    };
    auto notAssessed = [&](const char* part, const char* heading, const char* label) {
        places.push_back({ReportPlace{n, part, heading, label}, 0, "N/A"});
    };
    // The number of sites is printed whole.
    auto sites = [&](const char* part) {
        // The conversion to long drops the fraction, so 2.7 sites is printed as "2".
        places.push_back({ReportPlace{n, part, "", "Number of sites"}, 0,
                          std::to_string(long(r.sites))});
    };
    // A pathway's doses in a surface-water part, ADD and ADC not assessed (where the part has
    // lines for them).
    auto pathway = [&](const char* part, const char* heading, const std::string& prefix,
                       const std::string& suffix, bool addAndAdc) {
        // Field names join prefix, dose name and suffix; for example, "Dw" and "Site" give
        // DwLaddSite.
        at(part, heading, "LADD", dose[prefix + "Ladd" + suffix]);
        at(part, heading, "LADC", dose[prefix + "Ladc" + suffix]);
        if (addAndAdc) {
            notAssessed(part, heading, "ADD");
            notAssessed(part, heading, "ADC");
        }
        at(part, heading, "ADR", dose[prefix + "Adr" + suffix]);
    };
    const char* env = "Environmental releases";
    sites(env);
    // A part whose module is not chosen shows its releases as not applicable.
    auto releaseAt = [&](bool module, const char* heading, const char* label, double value) {
        // When a module is not chosen, every release line under its heading becomes "N/A" instead
        // of a value.
        if (module)
            at(env, heading, label, value);
        else
            notAssessed(env, heading, label);
    };
    releaseAt(choices.waterModule, "Surface water", "Release per site", r.waterAmount);
    // Days are printed for a part that releases something.
    if (r.waterAmount > 0)
        releaseAt(choices.waterModule, "Surface water", "Release days per year", r.waterDays);
    // The total is amount × days × sites. For example, 2 per site over 250 days at 3 sites gives
    // 1500.
    releaseAt(choices.waterModule, "Surface water", "Release, all sites",
              r.waterAmount * r.waterDays * r.sites);
    // Without the landfill module the release not in sludge and the total are not applicable;
    // the sludge, which the water's treatment gives, and the days are printed as stored.
    const bool landfill = choices.landfillModule;
    releaseAt(landfill, "Landfill", "Release per site, not in sludge", r.landfillAmount);
    if (r.landfillAmount > 0)
        at(env, "Landfill", "Days per year, not in sludge", r.nonSludgeDays);
    // Sludge and its days are expected even without the landfill module, and the days only when
    // some sludge is released.
    at(env, "Landfill", "Sludge per site", r.sludge);
    if (r.sludge > 0)
        at(env, "Landfill", "Days per year, sludge", r.sludgeDays);
    // Both streams are summed, then multiplied by the sites. For example, (1 × 100 + 0.5 × 200) ×
    // 2 gives 400.
    releaseAt(landfill, "Landfill", "Release, all sites",
              (r.landfillAmount * r.nonSludgeDays + r.sludge * r.sludgeDays) * r.sites);
    // Pointers into r let both air sources share one loop without copying them.
    for (auto [heading, source] : {std::pair{"Stack air", &r.stack}, {"Fugitive air", &r.fugitive}}) {
        releaseAt(choices.airModule, heading, "Release per site", source->amount);
        if (source->amount > 0)
            releaseAt(choices.airModule, heading, "Release days per year", source->days);
        releaseAt(choices.airModule, heading, "Release, all sites",
                  source->amount * source->days * r.sites);
    }
    // The river-site part is expected only when ListedOn puts this release on the Site page. The
    // same test gates the Lake, Sic, Air, PDM and Landfill parts below.
    if (ListedOn(row, choices, "Site")) {
        const char* site = "Surface water release to a river site";
        const char* treatment = "Release and treatment";
        at(site, treatment, "Wastewater treatment removal", chemical.wastewaterRemoval);
        at(site, treatment, "Release days per year", r.waterDays);
        at(site, treatment, "Release before treatment", r.waterAmount);
        at(site, treatment, "Release after treatment", dose["PostTreatSite"]);
        at(site, treatment, "Drinking water treatment removal", chemical.drinkingWaterRemoval);
        at(site, treatment, "Bioconcentration factor", chemical.bcf);
        const char* flows = "Stream flows and concentrations (* marks a flow changed by the assessor)";
        at(site, flows, "Harmonic mean flow", dose["HarMeanFlowSite"]);
        at(site, flows, "Concentration at the harmonic mean flow", dose["HarMeanConcSite"]);
        at(site, flows, "30Q5 flow", dose["Flow30q5Site"]);
        at(site, flows, "Concentration at the 30Q5 flow", dose["Conc30q5Site"]);
        at(site, flows, "7Q10 flow", dose["Flow7q10Site"]);
        at(site, flows, "Concentration at the 7Q10 flow", dose["Conc7q10Site"]);
        at(site, flows, "1Q10 flow", dose["Flow1q10Site"]);
        at(site, flows, "Concentration at the 1Q10 flow", dose["Conc1q10Site"]);
        for (auto [heading, prefix] : {std::pair{"Drinking water", "Dw"}, {"Fish ingestion", "Fish"}})
            pathway(site, heading, prefix, "Site", true);
    }
    if (ListedOn(row, choices, "Lake")) {
        const char* part = "Surface water release to a lake, bay, estuary or ocean";
        // The plant effluent flow is read from FacilityOf(r.npdes) whether or not the release has
        // an NPDES number.
        for (auto [label, value] :
             {std::pair{"Wastewater treatment removal", chemical.wastewaterRemoval},
              {"Release days per year", r.waterDays},
              {"Plant effluent flow", FacilityOf(r.npdes).plant},
              {"Release before treatment", r.waterAmount},
              {"Release after treatment", dose["PostTreatLake"]},
              {"Bioconcentration factor", chemical.bcf}})
            at(part, "Release and treatment", label, value);
        for (auto [label, field] : {std::pair{"Acute dilution factor", "AcuteDilFactor"},
                                    {"Acute concentration", "AcuteConc"},
                                    {"Chronic dilution factor", "ChronicDilFactor"},
                                    {"Chronic concentration", "ChronicConc"}})
            at(part, "Dilution and concentrations", label, dose[field]);
        // The Word-format part has no lines for ADD and ADC.
        pathway(part, "Fish ingestion", "Fish", "Lake", !word);
    }
    // A whole number's text, "N/A" for a negative one.
    auto whole = [&](const std::string& part, const std::string& heading, const std::string& label,
                     double value) {
        // Negative values give "N/A". Other values go through WholeText and are compared as fixed
        // text, not through Shows.
        places.push_back(
            {ReportPlace{n, part, heading, label}, 0, value < 0 ? "N/A" : WholeText(value)});
    };
    if (ListedOn(row, choices, "Sic")) {
        const char* part = "Surface water release by industry category";
        const char* treatment = "Release and treatment";
        // post = amount × (1 − removal / 100). For example, 10 with 90 % removal gives 1.
        const double post = r.waterAmount - r.waterAmount * chemical.wastewaterRemoval * 0.01;
        at(part, treatment, "Wastewater treatment removal", chemical.wastewaterRemoval);
        whole(part, treatment, "Release days per year", r.waterDays);
        at(part, treatment, "Release before treatment", r.waterAmount);
        at(part, treatment, "Release after treatment", post);
        at(part, treatment, "Drinking water treatment removal", chemical.drinkingWaterRemoval);
        at(part, treatment, "Bioconcentration factor", chemical.bcf);
        whole(part, treatment, "Number of sites", r.sites);
        for (const std::string percentile : {"50", "10"}) {
            const std::string flows =
                "Stream flows and concentrations at the " + percentile + "th percentile site";
            // The flows are paired by index with the names, in the order harmonic mean, 30Q5, 7Q10
            // and 1Q10. Each one is followed by AtFlow of the treated release at that flow.
            const std::vector<double> flow = CategorySiteFlows(r.category, percentile);
            const char* const names[] = {"Harmonic mean flow", "30Q5 flow", "7Q10 flow",
                                         "1Q10 flow"};
            const char* const concentrations[] = {
                "Concentration at the harmonic mean flow", "Concentration at the 30Q5 flow",
                "Concentration at the 7Q10 flow", "Concentration at the 1Q10 flow"};
            for (size_t i = 0; i < flow.size(); ++i) {
                places.push_back({ReportPlace{n, part, flows, names[i]}, flow[i], ""});
                places.push_back({ReportPlace{n, part, flows, concentrations[i]},
                                  AtFlow(post, flow[i]), ""});
            }
            const std::string doses = "Doses at the " + percentile + "th percentile site / ";
            // The fish LADC at the 50th percentile reads FishLadc50aSic. Every other field follows
            // prefix + dose + percentile + "Sic", such as DwLadd10Sic.
            const std::string fishLadc = percentile == "50" ? "FishLadc50aSic" : "FishLadc10Sic";
            for (auto [heading, prefix] :
                 {std::pair{"Drinking water", "Dw"}, {"Fish ingestion", "Fish"}}) {
                const std::string p = prefix;
                const std::string h = doses + heading;
                places.push_back({ReportPlace{n, part, h, "LADD"}, dose[p + "Ladd" + percentile + "Sic"], ""});
                places.push_back({ReportPlace{n, part, h, "LADC"},
                                  dose[p == "Fish" ? fishLadc : p + "Ladc" + percentile + "Sic"], ""});
                // Not assessed; the Word-format part has no lines for them.
                if (!word) {
                    places.push_back({ReportPlace{n, part, h, "ADD"}, 0, "N/A"});
                    places.push_back({ReportPlace{n, part, h, "ADC"}, 0, "N/A"});
                }
                places.push_back({ReportPlace{n, part, h, "ADR"}, dose[p + "Adr" + percentile + "Sic"], ""});
            }
        }
    }
    if (ListedOn(row, choices, "Air")) {
        const char* part = "Air releases: fugitive and stack inhalation";
        sites(part);
        // A release or its days the source does not have show "NA".
        auto release = [&](const char* heading, const char* label, double value, bool has) {
            if (has)
                at(part, heading, label, value);
            else
                places.push_back({ReportPlace{n, part, heading, label}, 0, "NA"});
        };
        // The total after removal is amount × sites × days × (1 − removal / 100). For example, 2 ×
        // 3 × 100 × 0.75 gives 450.
        const double fugitiveAfter = r.fugitive.amount * r.sites * r.fugitive.days *
                                     (1 - chemical.fugitiveRemoval * 0.01);
        const char* fugitive = "Fugitive release";
        at(part, fugitive, "Fugitive removal", chemical.fugitiveRemoval);
        release(fugitive, "Release per site", r.fugitive.amount, r.fugitive.amount > 0);
        // Fugitive days are gated on the amount per site. Stack days are gated on the stack total,
        // so zero days or zero sites also gives "NA".
        release(fugitive, "Release days per year", r.fugitive.days, r.fugitive.amount > 0);
        release(fugitive, "Release after removal, all sites", fugitiveAfter, fugitiveAfter > 0);
        const double stackTotal = r.stack.amount * r.sites * r.stack.days;
        const char* stack = "Stack release";
        at(part, stack, "Stack removal", chemical.stackRemoval);
        release(stack, "Release per site", r.stack.amount, r.stack.amount > 0);
        release(stack, "Release days per year", r.stack.days, stackTotal > 0);
        release(stack, "Release before removal, all sites", stackTotal, stackTotal > 0);
        const char* air = "Air concentrations";
        at(part, air, "Stack, annual average", dose["ChronAirConc"]);
        at(part, air, "Stack, maximum 24-hour average", dose["AcuteAirConc"]);
        at(part, air, "Fugitive, annual average", dose["ChronAirConcFug"]);
        at(part, air, "Fugitive, maximum 24-hour average", dose["AcuteAirConcFug"]);
        // The acute concentration in mg/m3 is the worst day's as stored, not assessed never.
        for (auto [heading, suffix] : {std::pair{"Inhalation of fugitive releases", "Fug"},
                                       {"Inhalation of stack releases", "Stk"}}) {
            const std::string x = suffix;
            at(part, heading, "LADD", dose["ResLadd" + x]);
            at(part, heading, "LADC", dose["ResLadc" + x]);
            at(part, heading, "ADR", dose["ResAdr" + x]);
            // ADRC is the matching acute air concentration divided by 1000. For example, 500 gives
            // 0.5.
            at(part, heading, "ADRC",
               dose[x == "Fug" ? "AcuteAirConcFug" : "AcuteAirConc"] / 1000);
        }
        const char* factors = "Exposure factors";
        at(part, factors, "Exposure duration for LADD and LADC", r.factors.edCancer);
        at(part, factors, "Averaging time for LADD and LADC", r.factors.atCancer);
        at(part, factors, "Body weight", r.factors.bodyWeight);
        at(part, factors, "Inhalation rate", r.factors.inhale);
    }
    // The two probabilistic pages are handled independently. Either, both or neither may add a
    // part.
    for (const char* page : {"PdmSite", "PdmSic"}) {
        if (!ListedOn(row, choices, page))
            continue;
        const bool site = std::string(page) == "PdmSite";
        const char* part =
            site ? "Probabilistic dilution: days a concentration of concern is exceeded at a site"
                 : "Probabilistic dilution: days a concentration of concern is exceeded, by "
                   "industry category";
        // The map points into doses, which lives until the end of this iteration. Both are rebuilt
        // for each page.
        std::map<std::string, const WorkedDose*> worked;
        const std::vector<WorkedDose> doses = WorkedDoses(row, choices);
        for (const WorkedDose& d : doses)
            worked[d.field] = &d;
        auto wholeAt = [&](const std::string& heading, const std::string& label, double value) {
            whole(part, heading, label, value);
        };
        // Station details are expected only on the site page, and only when the worked doses
        // include NumObsPdmSite.
        if (site && worked.count("NumObsPdmSite")) {
            const std::vector<GageStation> stations = StationsOfReach(FacilityOf(r.npdes).reach);
            // at throws if the stored station index is beyond the stations on the facility's
            // reach.
            const GageStation& s = stations.at(size_t(r.station));
            places.push_back({ReportPlace{n, part, "", "Gaging station"}, 0, s.id});
            at(part, "", "Daily flows observed", s.observations);
            wholeAt("", "Stations on the reach", double(stations.size()));
            // Indexes 49 and 9 of the station's flows fill the lines labelled as the 50 and 10
            // percentiles.
            at(part, "", "Stream flow, 50 %ile", s.flows[49]);
            at(part, "", "Stream flow, 10 %ile", s.flows[9]);
        }
        if (site)
            at(part, "", "Plant effluent flow", FacilityOf(r.npdes).plant);
        // The heading joins the table's column names. The industry-category table adds an analysis
        // column.
        const std::string table =
            std::string("COC (ug/L); percent of the year exceeded; days exceeded; release days "
                        "per year; release before treatment (kg/site/day); treatment removal (%)") +
            (site ? "" : "; analysis");
        // A concentration of concern of zero or below ends this page's places here. The continue
        // skips the number cells below.
        if (r.concern <= 0) {
            // No concentration of concern, no result: the row stands for that with "N/A" in
            // every number cell.
            for (const char* column :
                 {"COC (ug/L)", "percent of the year exceeded", "days exceeded",
                  "release days per year", "release before treatment (kg/site/day)",
                  "treatment removal (%)"})
                places.push_back({ReportPlace{n, part, table, RowLabel(column, 1)}, 0, "N/A"});
            if (!site)
                places.push_back(
                    {ReportPlace{n, part, table, RowLabel("analysis", 1)}, 0, "", true});
            continue;
        }
        // Each cell is addressed by RowLabel of its column name with 1.
        places.push_back({ReportPlace{n, part, table, RowLabel("COC (ug/L)", 1)}, r.concern, ""});
        // at throws if the worked doses lack this page's exceedance field.
        wholeAt(table, RowLabel("percent of the year exceeded", 1),
              worked.at(site ? "Percent0Exceeded" : "Percent0ExceededPdmSic")->value);
        wholeAt(table, RowLabel("days exceeded", 1),
              worked.at(site ? "Days0Exceeded" : "Days0ExceededPdmSic")->value);
        wholeAt(table, RowLabel("release days per year", 1), r.waterDays);
        places.push_back({ReportPlace{n, part, table,
                                      RowLabel("release before treatment (kg/site/day)", 1)},
                          r.waterAmount, ""});
        places.push_back({ReportPlace{n, part, table, RowLabel("treatment removal (%)", 1)},
                          chemical.wastewaterRemoval, ""});
        // The industry-category analysis shows "High" for a high-end release and "Avg" otherwise.
        if (!site)
            places.push_back({ReportPlace{n, part, table, RowLabel("analysis", 1)}, 0,
                              r.highEnd ? "High" : "Avg"});
    }
    if (ListedOn(row, choices, "Landfill")) {
        const char* land = "Landfill release and groundwater";
        sites(land);
        at(land, "", "Release to landfill, not in sludge", r.landfillAmount);
        if (r.landfillAmount > 0)
            at(land, "", "Days per year, not in sludge", r.nonSludgeDays);
        at(land, "", "Sludge to landfill", r.sludge);
        if (r.sludge > 0)
            at(land, "", "Days per year, sludge", r.sludgeDays);
        at(land, "", "Drinking water treatment removal", chemical.drinkingWaterRemoval);
        const char* doses = "Groundwater doses";
        at(land, doses, "LADD", dose["ResLaddLand"]);
        at(land, doses, "LADC", dose["ResLadcLand"]);
        at(land, doses, "Exposure duration for LADD and LADC", r.factors.edCancer);
        at(land, doses, "Averaging time for LADD and LADC", r.factors.atCancer);
        at(land, doses, "Body weight", r.factors.bodyWeight);
        // The drinking water intake line is expected only for age group 0.
        if (r.ageGroup == 0)
            at(land, doses, "Drinking water intake for LADD", r.factors.drinkChron);
    }
    return places;
}

}  // namespace

// Run choices are taken from the chosen chemical, and every stored release row is rebuilt from the
// model. The report is checked to be readable, then each result page is checked, and finally all
// expected report places are gathered and checked together.
void CheckResults(const CaseModel& model, const DbfTable& table, const ResultsSeen& seen,
                  std::vector<std::string>& problems) {
    const ChemicalModel& chemical = model.Chosen();
    RunChoices choices;
    choices.health = chemical.health;
    choices.waterModule = chemical.waterModule;
    choices.landfillModule = chemical.landfillModule;
    choices.airModule = chemical.airModule;
    // Every stored release is listed as the model says it must be stored.
    std::map<std::string, DbfRow> rows;
    for (const auto& [key, stored] : RowsOf(table, chemical.id)) {
        const size_t comma = key.find(',');
        // The release number follows the comma; for example, "A1,3" gives release 3. atoi gives 0
        // for text that is not a number, so such keys and numbers past the release list are
        // dropped. Only the stored key is used, and the row itself comes from ModelRow.
        const size_t number = size_t(std::atoi(key.c_str() + comma + 1));
        if (number >= 1 && number <= chemical.releases.size())
            rows[key] = ModelRow(chemical, chemical.releases[number - 1]);
    }
    // A report that is empty or begins with "<error>" is reported with its first 60 characters.
    // The checks below still run.
    if (seen.document.empty() || seen.document.rfind("<error>", 0) == 0)
        problems.push_back("the " + FormatName(seen) +
                           " report cannot be read: " + seen.document.substr(0, 60));
    for (const std::string& page : ResultPages())
        CheckPage(page, rows, choices, seen, problems);
    // Each value at its place in the report: the release, the part, the heading and the label.
    std::vector<PlacedValue> places;
    for (const auto& [key, row] : rows) {
        // Only keys that passed the range test above are in rows, so n − 1 indexes an existing
        // release.
        const int n = std::atoi(key.c_str() + key.find(',') + 1);
        const std::vector<PlacedValue> own =
            ReportPlacesOf(n, chemical.releases[size_t(n) - 1], chemical, row, choices, seen.word);
        places.insert(places.end(), own.begin(), own.end());
    }
    // ReportValues turns the document into texts by place, and every release's places are checked
    // in one call so that a missing part is reported once.
    CheckReportPlaces(ReportValues(seen.document), places, FormatName(seen), problems);
}

}  // namespace stateful
