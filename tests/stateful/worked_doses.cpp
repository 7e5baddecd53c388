// The doses of a results run worked from a stored row with the dose formulas, and their texts.
#include "tests/stateful/worked_doses.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "tests/stateful/case_model.h"
#include "tests/stateful/dilution_model.h"

namespace stateful {

namespace {

// The mark for a dose or result that is not assessed. It is negative, so PageText and ReportText
// show it as "N/A", and AddPdm's day counts start from it.
constexpr double kNotAssessed = -9.0;

// A missing or unreadable field becomes NaN. The NaN then carries through every formula built on
// it, and Formatted shows the result as "N/A".
double Field(const DbfRow& row, const char* name) {
    return FieldNumber(row, name).value_or(NAN);
}

// The industry category's flows: row n of the category flow table is category n.
const DbfRow* CategoryFlows(int category) {
    // The category flow table is read and parsed once per process, on first use. If the file
    // cannot be read or parsed, the optional stays empty, and every category then gets no flows.
    static const std::optional<DbfTable> table =
        ParseDbf(ReadFileBytes(std::string(OMBRIX_PROGRAM_DIR) + "/kiv/dbfiles/sic.dbf"));
    // Category 0 or below, or one past the table's last row, has no flows. For example, category 3
    // is the third row, at index 2.
    if (!table || category < 1 || size_t(category) > table->rows.size())
        return nullptr;
    return &table->rows[size_t(category) - 1];
}

// The inputs every dose of a row shares: durations and averaging times in days.
struct Exposure {
    // edC and atC hold years turned into days. For example, EXPDURCAN 30 gives 10950 and CANCERAT
    // 70 gives 25550, so edC/atC is about 0.43.
    double bw, drink, drinkChron, fish, fishChron, bcf, dwt, edC, atC;
    explicit Exposure(const DbfRow& row)
        : bw(Field(row, "BW")),
          drink(Field(row, "DRINK")),
          drinkChron(Field(row, "DRINKCHRON")),
          fish(Field(row, "FISH")),
          fishChron(Field(row, "FISHCHRON")),
          bcf(Field(row, "BCF")),
          dwt(Field(row, "DWT")),
          edC(Field(row, "EXPDURCAN") * 365),
          atC(Field(row, "CANCERAT") * 365) {}
    // The fraction of the chemical left after drinking-water treatment removes DWT percent. For
    // example, DWT 20 gives 0.8. Fish doses do not use it.
    double PassThrough() const { return 1 - dwt * 0.01; }
};


struct WaterDoses {
    // The three dose kinds for drinking water and for fish: lifetime average daily dose, lifetime
    // average daily concentration and acute dose rate.
    double dwLadd, dwLadc, dwAdr, fishLadd, fishLadc, fishAdr;
};

// The drinking-water and fish doses at a chronic concentration, the drinking water's acute
// concentration and the fish's, with the dose kinds not asked for marked.
WaterDoses Water(const Exposure& e, double days, double chronic, double acute, double fishAcute,
                 const std::string& health) {
    // f is the fraction of a year the release runs, so 73 days gives 0.2. The lifetime doses are
    // scaled by f; the acute doses assume the release is running.
    const double f = days / 365;
    const double t = e.PassThrough();
    // Fish doses use the bioconcentration factor in place of treatment pass-through. The acute
    // fish dose takes its own concentration, so a page can give drinking water and fish different
    // acute inputs.
    WaterDoses d{};
    d.dwLadd = chronic * t * e.drinkChron * f / e.bw * e.edC / e.atC * 0.001;
    d.dwLadc = chronic * t * e.edC / e.atC * f * 0.001;
    d.dwAdr = acute * t * e.drink / e.bw * 0.001;
    d.fishLadd = chronic * e.fishChron * e.bcf * f / e.bw * e.edC / e.atC * 1e-6;
    d.fishLadc = chronic * e.bcf * e.edC / e.atC * f * 0.001;
    d.fishAdr = fishAcute * e.fish * e.bcf / e.bw * 1e-6;
    // health must hold at least three characters. A '0' first marks all four lifetime doses not
    // assessed. A '0' third marks both acute doses. The middle character is not read here.
    if (health[0] == '0')
        d.dwLadd = d.dwLadc = d.fishLadd = d.fishLadc = kNotAssessed;
    if (health[2] == '0')
        d.dwAdr = d.fishAdr = kNotAssessed;
    return d;
}

// The factors beside the doses of a drinking-water or fish table of a page: durations, averaging
// times, body weight and intakes; a child's lifetime intake is not applicable.
void AddDoseTable(const std::string& page, const std::string& suffix, const DbfRow& row,
                  const char* chronicIntake, const char* acuteIntake,
                  std::vector<WorkedDose>& out) {
    // These factor cells are inputs shown on the page, so every entry has the dose flag false and
    // the reports do not print them.
    const double bw = Field(row, "BW");
    const double ed = Field(row, "EXPDURCAN");
    const double at = Field(row, "CANCERAT");
    // BwLadc and IrLadc always show the text "NA", whatever the row holds.
    out.insert(out.end(), {{page, "EdLadd" + suffix, ed, false},
                           {page, "AtLadd" + suffix, at, false},
                           {page, "BwLadd" + suffix, bw, false},
                           {page, "EdLadc" + suffix, ed, false},
                           {page, "AtLadc" + suffix, at, false},
                           {page, "BwLadc" + suffix, 0, false, "NA"},
                           {page, "IrLadc" + suffix, 0, false, "NA"},
                           {page, "BwAdr" + suffix, bw, false},
                           {page, "IrAdr" + suffix, Field(row, acuteIntake), false}});
    // Any age group other than POP_NUM 0 shows "NA" for the lifetime intake. Only POP_NUM 0 shows
    // the row's chronic intake field.
    if (Field(row, "POP_NUM") > 0)
        out.push_back({page, "IrLadd" + suffix, 0, false, "NA"});
    else
        out.push_back({page, "IrLadd" + suffix, Field(row, chronicIntake), false});
}

// A no-dose box the row holds ticked: its part is assessed nowhere.
bool Ticked(const DbfRow& row, const char* box) {
    // A box missing from the row counts as unticked; only the exact text "T" counts as ticked.
    auto found = row.find(box);
    return found != row.end() && found->second == "T";
}

bool WaterRelease(const DbfRow& row, const RunChoices& choices) {
    // The first character of RELEASES marks a water release. Landfill and air use characters 1 and
    // 3 in ListedOn. The row must hold RELEASES, or at() throws.
    const std::string kinds = row.at("RELEASES");
    return choices.waterModule && !kinds.empty() && kinds[0] == 'X' && !Ticked(row, "NOWATER");
}

void AddSite(const DbfRow& row, const Exposure& e, const std::string& health,
             std::vector<WorkedDose>& out) {
    // post removes WWT_LOW percent in wastewater treatment. For example, 10 kg/site/day at WWT_LOW
    // 90 leaves 1.
    const double water = Field(row, "H2O_HI");
    const double post = water - water * Field(row, "WWT_LOW") * 0.01;
    // The harmonic-mean concentration feeds the lifetime doses and the acute fish dose. The 30Q5
    // flow's concentration feeds only the acute drinking-water dose.
    const double harmonic = AtFlow(post, Field(row, "HARFLOW"));
    const WaterDoses d =
        Water(e, Field(row, "H2ODAYHI"), harmonic, AtFlow(post, Field(row, "FLOW30Q5")), harmonic,
              health);
    // The page shows the inputs the doses were worked from beside them.
    const double flows[] = {Field(row, "HARFLOW"), Field(row, "FLOW30Q5"), Field(row, "FLOW7Q10"),
                            Field(row, "FLOW1Q10")};
    const char* const flowFields[] = {"HarMeanFlowSite", "Flow30q5Site", "Flow7q10Site",
                                      "Flow1q10Site"};
    const char* const concFields[] = {"HarMeanConcSite", "Conc30q5Site", "Conc7q10Site",
                                      "Conc1q10Site"};
    // All four flows are listed. Only the three low-flow concentrations are added here.
    for (size_t i = 0; i < 4; ++i) {
        out.push_back({"Site", flowFields[i], flows[i], false});
        if (i > 0)  // the harmonic mean's concentration stands with the doses below
            out.push_back({"Site", concFields[i], AtFlow(post, flows[i])});
    }
    // These inputs take the dose flag false, so only the page is checked for them.
    out.insert(out.end(), {{"Site", "WwtSite", Field(row, "WWT_LOW"), false},
                           {"Site", "DwtSite", Field(row, "DWT"), false},
                           {"Site", "BcfSite", Field(row, "BCF"), false},
                           {"Site", "PreTreatSite", water, false},
                           {"Site", "PostTreatSite", post, false}});
    AddDoseTable("Site", "Site", row, "DRINKCHRON", "DRINK", out);
    AddDoseTable("Site", "FSite", row, "FISHCHRON", "FISH", out);
    // The harmonic-mean concentration and the six doses take the default dose flag, so the reports
    // are checked for them too.
    out.insert(out.end(), {{"Site", "HarMeanConcSite", harmonic},
                           {"Site", "DwLaddSite", d.dwLadd},
                           {"Site", "DwLadcSite", d.dwLadc},
                           {"Site", "DwAdrSite", d.dwAdr},
                           {"Site", "FishLaddSite", d.fishLadd},
                           {"Site", "FishLadcSite", d.fishLadc},
                           {"Site", "FishAdrSite", d.fishAdr}});
}

// A facility on a lake, bay, estuary or ocean: no drinking water; the fish doses from the
// concentrations of the plant's effluent diluted by the facility's factors, the chronic
// concentration for the lifetime doses and the acute one for the ADR.
void AddLake(const DbfRow& row, const Exposure& e, const std::string& health,
             std::vector<WorkedDose>& out) {
    // The facility is looked up by the row's NPDES text, which ListedOn has already found
    // non-empty for this page.
    const FacilityFlows& facility = FacilityOf(row.at("NPDES"));
    const double water = Field(row, "H2O_HI");
    const double post = water - water * Field(row, "WWT_LOW") * 0.01;
    // For example, post 2 with PLANTFLO 4 gives an effluent of 500. An acute dilution of 10 then
    // gives 50, and a chronic dilution of 100 gives 5.
    const double effluent = post / Field(row, "PLANTFLO") * 1000;
    const double acute = effluent / facility.acuteDilution;
    const double chronic = effluent / facility.chronicDilution;
    // Drinking-water doses are worked here but not listed, because the lake page shows only fish
    // doses.
    const WaterDoses d = Water(e, Field(row, "H2ODAYHI"), chronic, acute, acute, health);
    // The release inputs use PlainText, so the page must show them to fifteen significant digits
    // rather than in the page's rounded form.
    out.insert(out.end(),
               {{"Lake", "WwtLake", Field(row, "WWT_LOW"), false, "", PlainText},
                {"Lake", "RelDaysLake", Field(row, "H2ODAYHI"), false, "", PlainText},
                {"Lake", "PreTreatLake", water, false, "", PlainText},
                {"Lake", "PostTreatLake", post, false, "", PlainText},
                {"Lake", "BcfLake", Field(row, "BCF"), false, "", PlainText},
                {"Lake", "AcuteDilFactor", facility.acuteDilution, false},
                {"Lake", "ChronicDilFactor", facility.chronicDilution, false},
                {"Lake", "AcuteConc", acute},
                {"Lake", "ChronicConc", chronic}});
    AddDoseTable("Lake", "Lake", row, "FISHCHRON", "FISH", out);
    out.insert(out.end(), {{"Lake", "FishLaddLake", d.fishLadd},
                           {"Lake", "FishLadcLake", d.fishLadc},
                           {"Lake", "FishAdrLake", d.fishAdr}});
}

void AddCategory(const DbfRow& row, const Exposure& e, const std::string& health,
                 std::vector<WorkedDose>& out) {
    // A category missing from the flow table lists nothing for the row, not even its factor
    // tables.
    const DbfRow* flows = CategoryFlows(int(Field(row, "SIC_CODE")));
    if (!flows)
        return;
    const double water = Field(row, "H2O_HI");
    const double post = water - water * Field(row, "WWT_LOW") * 0.01;
    const double days = Field(row, "H2ODAYHI");
    AddDoseTable("Sic", "Sic", row, "DRINKCHRON", "DRINK", out);
    AddDoseTable("Sic", "FSic", row, "FISHCHRON", "FISH", out);
    // The same doses are worked twice, first with the 50th-percentile category flows and then with
    // the 10th. Each pass's field names carry the percentile.
    for (const char* percentile : {"50", "10"}) {
        const std::string p = percentile;
        const double harmonic = AtFlow(post, Field(*flows, ("HMF_" + p).c_str()));
        // The "_0Q5_" column's concentration goes only to the acute drinking-water dose; the acute
        // fish dose uses the harmonic mean, as on the site page.
        const double low = AtFlow(post, Field(*flows, ("_0Q5_" + p).c_str()));
        const WaterDoses d = Water(e, days, harmonic, low, harmonic, health);
        out.insert(out.end(), {{"Sic", "HarMeanConc" + p + "Sic", harmonic},
                               {"Sic", "DwLadd" + p + "Sic", d.dwLadd},
                               {"Sic", "DwLadc" + p + "Sic", d.dwLadc},
                               {"Sic", "DwAdr" + p + "Sic", d.dwAdr},
                               {"Sic", "FishLadd" + p + "Sic", d.fishLadd},
                               {"Sic", p == "50" ? "FishLadc50aSic" : "FishLadc10Sic", d.fishLadc},
                               {"Sic", "FishAdr" + p + "Sic", d.fishAdr}});
    }
}

// The dilution pages' release inputs and the first concentration of concern's days exceeded:
// at the facility (from its chosen station's flows) or over the category's facilities. Without a
// concentration of concern nothing is exceeded or not: the site page shows the number -9 for
// "not applicable", the category page "N/A".
void AddPdm(const DbfRow& row, bool site, std::vector<WorkedDose>& out) {
    const double water = Field(row, "H2O_HI");
    const double post = water - water * Field(row, "WWT_LOW") * 0.01;
    const double days = Field(row, "H2ODAYHI");
    // COC0 is the first concentration of concern. A value of zero, a negative value or NaN fails
    // coc > 0, which leaves both counts at kNotAssessed.
    const double coc = Field(row, "COC0");
    const std::string page = site ? "PdmSite" : "PdmSic";
    // WHICHANAL 1 picks the high-end analysis. Any other value, NaN included, counts as average.
    const bool highEnd = Field(row, "WHICHANAL") == 1;
    DaysExceeded exceeded{kNotAssessed, kNotAssessed};
    const int station = int(Field(row, "GAGE_POS"));
    if (coc > 0) {
        exceeded = site ? SiteDaysExceeded(station, post, coc, days)
                        : CategoryDaysExceeded(int(Field(row, "SIC_CODE")), highEnd, post, coc,
                                               days);
    }
    // Without a concentration of concern, the count fields carry a fixed text in place of the
    // number: "-9" on the site page and "N/A" on the category page.
    const std::string notApplicable = coc > 0 ? "" : site ? "-9" : "N/A";
    // The site page's count fields have no page suffix ("Percent0Exceeded"), but the category
    // page's do ("Percent0ExceededPdmSic"), as DoseFields lists them.
    const std::string suffix = site ? "" : "PdmSic";
    out.insert(out.end(),
               {{page, "Coc0" + page, coc, false},
                {page, "Percent0Exceeded" + suffix, exceeded.percent, false, notApplicable,
                 WholeText},
                {page, "Days0Exceeded" + suffix, exceeded.days, false, notApplicable, WholeText},
                {page, "Wwt" + page, Field(row, "WWT_LOW"), false},
                {page, "PreTreat" + page, water, false},
                {page, "PostTreat" + page, post, false},
                {page, "Coc" + page, coc, false}});
    // The category page adds only the analysis name, then returns before any facility or station
    // lookup.
    if (!site) {
        out.push_back({page, "Analysis", 0, false, highEnd ? "High-end" : "Average"});
        return;
    }
    const FacilityFlows& facility = FacilityOf(row.at("NPDES"));
    out.insert(out.end(), {{page, "RelDaysPdmSite", days, false},
                           {page, "EffFlowPdmSite", facility.plant, false}});
    const std::vector<GageStation> stations = StationsOfReach(facility.reach);
    // GAGE_POS indexes the stations of the facility's reach. A negative position, NaN turned to an
    // int, or one past the last station adds no station fields.
    if (station >= 0 && size_t(station) < stations.size()) {
        const GageStation& s = stations[size_t(station)];
        out.insert(out.end(), {{page, "HarMeanFlowPdmSite", s.flows[49], false},
                               {page, "Flow7q10PdmSite", s.flows[9], false},
                               {page, "NumObsPdmSite", s.observations, false, "", WholeText},
                               {page, "PeriodPdmSite", 0, false, s.firstDay + " - " + s.lastDay}});
    }
}

// Groundwater under a landfill: the yearly release per site, both kinds with their own days.
void AddLandfill(const DbfRow& row, const Exposure& e, const std::string& health,
                 std::vector<WorkedDose>& out) {
    // Each release kind is multiplied by its own day count. For example, SORPTION 2 over 10 days
    // plus LANDREL 1 over 100 days gives 120.
    const double yearly = Field(row, "SORPTION") * Field(row, "DAYSSLUDGE") +
                          Field(row, "LANDREL") * Field(row, "DAYSNSLUDG");
    const double migration = Field(row, "MIGFACT");
    double ladd = e.PassThrough() * yearly * migration * e.drinkChron / e.bw * e.edC / e.atC;
    double ladc = e.PassThrough() * yearly * migration * e.edC / e.atC;
    // Only lifetime doses are worked for the landfill, and a '0' as the first health character
    // marks both not assessed.
    if (health[0] == '0')
        ladd = ladc = kNotAssessed;
    out.insert(out.end(), {{"Landfill", "ResLaddLand", ladd}, {"Landfill", "ResLadcLand", ladc}});
}

// Inhalation near the site, each source from its own stored concentrations (mg/m3; the pages show
// them in ug/m3): lifetime doses from the annual average, the acute dose from the worst day,
// breathing the inhalation rate (m3/hour) all day. A child's stack lifetime doses are not
// assessed, and the fugitive ones only when cancer doses are asked for.
void AddAir(const DbfRow& row, const Exposure& e, const std::string& health, int ageGroup,
            std::vector<WorkedDose>& out) {
    const double inhale = Field(row, "INHALE");
    struct Source {
        const char* suffix;
        const char* annual;
        const char* day;
        const char* chronicField;
        const char* acuteField;
        bool lifetimeAssessed;
    };
    // The stack's lifetime doses depend only on the age group. The fugitive source's depend only
    // on whether cancer doses are asked for.
    const Source sources[] = {
        {"Stk", "IREL_DOWN", "ACUTE_CONC", "ChronAirConc", "AcuteAirConc", ageGroup == 0},
        {"Fug", "IREL_DOWNF", "ACUTECONCF", "ChronAirConcFug", "AcuteAirConcFug",
         health[0] != '0'}};
    for (const Source& s : sources) {
        const double annual = Field(row, s.annual);
        const double day = Field(row, s.day);
        double ladc = annual * e.edC / e.atC;
        // The factor 24 turns the hourly inhalation rate into a day's breathing. For example,
        // annual 0.002 with edC/atC 0.43 gives ladc 0.00086. With inhale 0.8 and bw 70, ladd comes
        // to about 0.00024.
        double ladd = 24 * ladc * inhale / e.bw;
        if (!s.lifetimeAssessed)
            ladd = ladc = kNotAssessed;
        const std::string x = s.suffix;
        // The concentrations are multiplied by 1000 for the page. The acute dose rate is never
        // marked not assessed.
        out.insert(out.end(), {{"Air", s.chronicField, annual * 1000},
                               {"Air", s.acuteField, day * 1000},
                               {"Air", "ResLadd" + x, ladd},
                               {"Air", "ResLadc" + x, ladc},
                               {"Air", "ResAdr" + x, 24 * day * inhale / e.bw}});
    }
}

std::string Grouped(const std::string& fixed) {
    // The text always comes from "%.2f", so it holds a point. Commas go every three digits
    // leftward from the point; for example, "1234.50" becomes "1,234.50".
    const size_t point = fixed.find('.');
    std::string whole = fixed.substr(0, point);
    for (int at = int(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(size_t(at), ",");
    return whole + fixed.substr(point);
}

std::string Formatted(double value, bool grouped) {
    // The check !(value >= 0) catches both negatives and NaN, so kNotAssessed and missing fields
    // show "N/A".
    if (!(value >= 0) || std::isinf(value))
        return "N/A";
    char text[64];
    // Zero stays in fixed form ("0.00"). For example, 0.05 gives "5.00E-02" and 12345 gives
    // "1.23E+04", while 9999.99 stays fixed.
    if (value >= 10000 || (value > 0 && value < 0.1)) {
        std::snprintf(text, sizeof text, "%.2E", value);
        return text;
    }
    std::snprintf(text, sizeof text, "%.2f", value);
    // Only fixed-form texts are grouped, so at most four digits come before the point.
    return grouped ? Grouped(text) : text;
}

}  // namespace

double AtFlow(double postTreat, double flow) {
    // For example, 2 kg/site/day at a flow of 4 MLD gives 2*1000/4 = 500 ug/L. A zero, negative or
    // NaN flow gives kNotAssessed.
    return flow > 0 ? postTreat * 1000 / flow : kNotAssessed;
}

std::vector<double> CategorySiteFlows(int category, const std::string& percentile) {
    const DbfRow* flows = CategoryFlows(category);
    if (!flows)
        return {};
    std::vector<double> out;
    // The columns are read in the order harmonic mean, 30Q5, 7Q10 and 1Q10, each with the
    // percentile appended, as in "HMF_50". A missing column gives NaN.
    for (const std::string field : {"HMF_", "_0Q5_", "LOW_", "_Q10_"})
        out.push_back(Field(*flows, (field + percentile).c_str()));
    return out;
}

const std::vector<std::string>& ResultPages() {
    // The pages are built once. WorkedDoses adds entries for the same pages in this order.
    static const std::vector<std::string> pages = {"Site", "Lake", "Sic", "Landfill", "Air",
                                                   "PdmSite", "PdmSic"};
    return pages;
}

namespace {

std::vector<std::string> WithDoseTables(std::vector<std::string> fields,
                                        std::initializer_list<const char*> suffixes) {
    for (const char* suffix : suffixes) {
        // Each suffix appends the ten factor cells that AddDoseTable fills for one table, in one
        // fixed order.
        for (const char* cell : {"EdLadd", "AtLadd", "BwLadd", "IrLadd", "EdLadc", "AtLadc",
                                 "BwLadc", "IrLadc", "BwAdr", "IrAdr"})
            fields.push_back(std::string(cell) + suffix);
    }
    return fields;
}

}  // namespace

// An unknown page name makes at() throw std::out_of_range.
const std::vector<std::string>& DoseFields(const std::string& page) {
    static const std::map<std::string, std::vector<std::string>> fields = {
        {"Site",
         WithDoseTables(
             {"HarMeanFlowSite", "Flow30q5Site", "Flow7q10Site", "Flow1q10Site", "Conc30q5Site",
              "Conc7q10Site", "Conc1q10Site", "WwtSite", "DwtSite", "BcfSite", "PreTreatSite",
              "PostTreatSite", "HarMeanConcSite", "DwLaddSite", "DwLadcSite", "DwAdrSite",
              "FishLaddSite", "FishLadcSite", "FishAdrSite"},
             {"Site", "FSite"})},
        {"Lake",
         WithDoseTables({"WwtLake", "RelDaysLake", "PreTreatLake", "PostTreatLake", "BcfLake",
                         "AcuteDilFactor", "ChronicDilFactor", "AcuteConc", "ChronicConc",
                         "FishLaddLake", "FishLadcLake", "FishAdrLake"},
                        {"Lake"})},
        {"Sic",
         WithDoseTables(
             {"HarMeanConc50Sic", "DwLadd50Sic", "DwLadc50Sic", "DwAdr50Sic", "FishLadd50Sic",
              "FishLadc50aSic", "FishAdr50Sic", "HarMeanConc10Sic", "DwLadd10Sic", "DwLadc10Sic",
              "DwAdr10Sic", "FishLadd10Sic", "FishLadc10Sic", "FishAdr10Sic"},
             {"Sic", "FSic"})},
        {"Landfill", {"ResLaddLand", "ResLadcLand"}},
        {"PdmSite",
         {"HarMeanFlowPdmSite", "Flow7q10PdmSite", "NumObsPdmSite", "PeriodPdmSite", "EffFlowPdmSite",
          "Coc0PdmSite", "Percent0Exceeded", "Days0Exceeded", "WwtPdmSite", "PreTreatPdmSite",
          "PostTreatPdmSite", "CocPdmSite", "RelDaysPdmSite"}},
        {"PdmSic",
         {"Coc0PdmSic", "Percent0ExceededPdmSic", "Days0ExceededPdmSic", "Analysis", "WwtPdmSic",
          "PreTreatPdmSic", "PostTreatPdmSic", "CocPdmSic"}},
        {"Air",
         {"ChronAirConc", "AcuteAirConc", "ChronAirConcFug", "AcuteAirConcFug", "ResLaddStk",
          "ResLadcStk", "ResAdrStk", "ResLaddFug", "ResLadcFug", "ResAdrFug"}},
    };
    return fields.at(page);
}

bool ListedOn(const DbfRow& row, const RunChoices& choices, const std::string& page) {
    // Every branch needs the row to hold RELEASES. A RELEASES string too short for a module's
    // character lists the row on none of that module's pages.
    const std::string kinds = row.at("RELEASES");
    if (page == "Landfill")
        return choices.landfillModule && kinds.size() > 1 && kinds[1] == 'X' &&
               !Ticked(row, "NOLAND");
    if (page == "Air")
        return choices.airModule && kinds.size() > 3 && kinds[3] == 'X' && !Ticked(row, "NOAIR");
    if (page == "PdmSite" || page == "PdmSic") {
        // The dilution pages list the releases included in the dilution run.
        auto pdm = row.find("DO_PDM");
        const bool included = pdm == row.end() || std::atof(pdm->second.c_str()) != 0;
        return included && ListedOn(row, choices, page == "PdmSite" ? "Site" : "Sic");
    }
    if (!WaterRelease(row, choices))
        return false;
    // A row with an NPDES facility goes to Site or Lake by the facility's lake flag, never both. A
    // row without one goes to Sic only when it has a positive category.
    const bool facility = !row.at("NPDES").empty();
    if (page == "Site" || page == "Lake")
        return facility && FacilityOf(row.at("NPDES")).lake == (page == "Lake");
    return !facility && Field(row, "SIC_CODE") > 0;
}

// One row can be listed on several pages at once, for example Site, Landfill, Air and PdmSite. The
// entries of each page are appended in ResultPages order.
std::vector<WorkedDose> WorkedDoses(const DbfRow& row, const RunChoices& choices) {
    std::vector<WorkedDose> doses;
    // The exposure factors are read once and shared by every page's formulas.
    const Exposure e(row);
    if (ListedOn(row, choices, "Site"))
        AddSite(row, e, choices.health, doses);
    if (ListedOn(row, choices, "Lake"))
        AddLake(row, e, choices.health, doses);
    if (ListedOn(row, choices, "Sic"))
        AddCategory(row, e, choices.health, doses);
    if (ListedOn(row, choices, "Landfill"))
        AddLandfill(row, e, choices.health, doses);
    if (ListedOn(row, choices, "Air"))
        AddAir(row, e, choices.health, int(Field(row, "POP_NUM")), doses);
    if (ListedOn(row, choices, "PdmSite"))
        AddPdm(row, true, doses);
    if (ListedOn(row, choices, "PdmSic"))
        AddPdm(row, false, doses);
    return doses;
}

std::string PageText(double value) {
    return Formatted(value, true);
}

std::string PlainText(double value) {
    // Unlike PageText, negatives print as numbers here: -9 shows "-9" and 0.1 shows "0.1".
    if (!std::isfinite(value))
        return "N/A";
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

std::string WholeText(double value) {
    if (!std::isfinite(value))
        return "N/A";
    char text[64];
    // Halves round away from zero, so 2.5 shows "3" and -2.5 shows "-3".
    std::snprintf(text, sizeof text, "%.0f", value < 0 ? -std::floor(-value + 0.5)
                                                        : std::floor(value + 0.5));
    return text;
}

std::string ReportText(double value) {
    return Formatted(value, false);
}

bool Shows(const std::string& text, double value, std::string (*format)(double)) {
    // Values nudged by a relative 1e-12 either way also count. A worked value that differs from
    // the stored one only in its last bits may fall on the other side of a rounding boundary, such
    // as 0.125 in "%.2f", and still matches.
    return text == format(value) || text == format(value * (1 + 1e-12)) ||
           text == format(value * (1 - 1e-12));
}

}  // namespace stateful
