// The test's own model of a case: what a person did to each release of each chemical, and what
// every stored row must hold after it, worked from the rules of the table of derived values
// (sludge from the water release, the mirrored low/high values, the facility's values) without
// the program's code.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace stateful {

// The release edits a person types into.
enum class Edit {
    Water,
    WaterDays,
    Sites,
    Landfill,
    NonSludgeDays,
    Sludge,
    SludgeDays,
    Bw,
    Stack,
    StackDays,
    Fugitive,
    FugitiveDays
};

// The exposure factors a row holds: those an age group brings from the exposure factor table,
// the durations its radio sets and what the person typed on the exposure factors page.
struct GroupFactors {
    double bodyWeight = 70;    // BW
    double drink = 2.958;      // DRINK, acute drinking water, L/day
    double fish = 22;          // FISH, acute fish, g/day
    double inhale = 1;         // INHALE, m3/hour
    double drinkChron = 1.043; // DRINKCHRON, lifetime drinking water, L/day
    double fishChron = 22;     // FISHCHRON, lifetime fish, g/day
    double edCancer = 30;      // EXPDURCAN, years
    double edNonCancer = 30;   // EXPDURNCAN, years
    double atCancer = 78;      // CANCERAT, years
    double atNonCancer = 30;   // NCANCERAT, years
};

// The exposure factors page's edits a person types into: the first four for every group, the
// lifetime intakes, the cancer duration and averaging time for adults only.
enum class FactorField { Bw, DrinkAcute, FishAcute, Inhale, DrinkChron, FishChron, EdCancer, AtCancer };
constexpr int kFactorFields = 8;
double& FactorOf(GroupFactors& factors, FactorField field);
bool FactorShown(FactorField field, int ageGroup);

// The factors the age group (POP_NUM 0 to 6) brings from the shipped exposure factor table, read
// by the test itself, over the factors held before (a group without a lifetime intake keeps
// those, and no load touches the exposure durations).
GroupFactors FactorsOfGroup(int group, const GroupFactors& before);
// The cancer exposure duration the main page's radio of the group sets (years).
double CancerYearsOfGroup(int group);

// A facility's stored values, worked by the test from the shipped facility and reach tables: its
// plant flow and its stream flows (MLD), its reach; whether it discharges to a lake, bay,
// estuary or ocean (no usable stream flows), and the dilution factors it has there.
struct FacilityFlows {
    double plant = 0, mean = 0, low = 0, harmonic = 0, flow30q5 = 0, flow1q10 = 0;
    std::string reach;
    bool lake = false;
    double acuteDilution = 1, chronicDilution = 1;
};
const FacilityFlows& FacilityOf(const std::string& npdes);
const FacilityFlows& DemonstrationFacility();
// The facilities a person chooses: the demonstration facility on a river, one on a lake whose
// only dilution factor is the acute one, and one on a bay whose only factor is the chronic one.
extern const char* const kDemonstrationPermit;
extern const char* const kLakePermit;
extern const char* const kBayPermit;
const std::vector<std::string>& ChosenFacilities();
// The facility an action's site row names (0 the demonstration facility typed, -1 searched for,
// -3 the lake's, -4 the bay's typed); "" for an industry category or none.
std::string FacilityOfSiteRow(int row);

// One air source of a release: its amount (kg/site/day) and days, and the dispersion the
// downwind predictor worked its concentrations with; 0 when no concentrations were worked for
// the source as it now stands (never run, or its amount or the number of sites changed since).
struct AirSource {
    double amount = 0, days = 0;
    double dispersion = 0;
};

// The concentrations the predictor gives a source: in proportion to what passes the removal,
// the annual average also to the days released. The stand-in predictor answers these, so a
// stored value that is the rule over the stored inputs was worked once and followed since.
struct AirPair {
    double annual = 0;  // mg/m3
    double day = 0;     // maximum 24 hours, mg/m3
};
AirPair WorkedAir(const AirSource& source, double removal);

// One release as the person left it (the page) or as it must be stored (the row).
struct ReleaseModel {
    bool water = false;
    bool landfill = false;
    double sites = 1;
    double waterAmount = 0, waterDays = 0;
    double landfillAmount = 0, nonSludgeDays = 0;
    // A sludge that is not the adsorption's share of the water, and sludge days that are not
    // the water days, are the person's: they stay until the person changes them.
    double sludge = 0, sludgeDays = 0;
    std::string npdes;
    int category = 0;  // the industry category of a water release without a facility
    double concern = 0;  // the first concentration of concern typed with the water release
    // The dilution run: whether it is included ("Include PDM run"), whether an industry
    // category's run is the high-end one, and the gaging station chosen for the facility
    // (its position among the stations of the facility's reach).
    bool pdm = true;
    bool highEnd = false;
    int station = 0;
    bool air = false;  // "Ambient air": a stack and a fugitive source
    // The no-dose boxes of each part: the part is stored, but no doses are worked for it.
    bool noWater = false, noLand = false, noAir = false;
    AirSource stack, fugitive;
    // The age group and its factors the row holds: the chemical's, as the release was last
    // stored or the factors were last written into every release.
    int ageGroup = 0;
    GroupFactors factors;
};

struct ChemicalModel {
    std::string id;
    double sludgeAdsorption = 0;  // SLUDGEAB, %
    // The age group (POP_NUM: 0 adult, 2 child) and factors the form holds for the chemical,
    // written into a release when it is stored.
    int ageGroup = 0;
    GroupFactors factors;
    // The dose kinds asked for (cancer, chronic, acute), which the rows keep with the group.
    std::string health = "111";
    bool waterModule = true;             // the surface water module is chosen
    bool airModule = true;               // the ambient air module is chosen
    bool landfillModule = true;          // the landfill module is chosen
    bool flushModule = false;            // the down-the-drain module is chosen
    double stackRemoval = 80;            // INCIN_LO, %
    double fugitiveRemoval = 90;         // INCIN_HI, %
    // The chemical's properties every release carries, as the case was written.
    double bcf = 50;                     // BCF, L/kg
    double wastewaterRemoval = 80;       // WWT_LOW, %
    double drinkingWaterRemoval = 10;    // DWT, %
    double migration = 5.95e-05;         // MIGFACT
    std::vector<ReleaseModel> releases;  // release n is releases[n - 1]
};

// The case: the chemicals, the one the release form is open on and the release it shows.
struct CaseModel {
    std::vector<ChemicalModel> chemicals;
    int chemical = 0;       // index of the chosen chemical
    bool formOpen = false;  // the release form is open
    int shown = 0;          // index of the release the pages show
    ReleaseModel page;      // the shown release as the pages hold it
    bool reportWord = false;  // the main page's report format is Word, not WordPerfect
    // The main page's age group radio and its dose kinds (cancer, chronic, acute), which the
    // release form takes for an adult's release 1 when it opens.
    int mainGroup = 0;
    std::string mainHealth = "111";

    ChemicalModel& Chosen() { return chemicals[size_t(chemical)]; }
    const ChemicalModel& Chosen() const { return chemicals[size_t(chemical)]; }

    // The person typed a value into an edit of the shown release and left it.
    void Type(Edit edit, double value);
    // Water ticked at a facility (npdes) or an industry category (npdes empty).
    void TickWater(const std::string& npdes, int category, double amount, double days,
                   double concern);
    // The water release's site: a facility (npdes) or an industry category.
    void ChooseSite(const std::string& npdes, int category);
    // The facility found by the search and double-clicked, and the gaging station of its reach
    // at that position chosen.
    void ChooseStation(int station);
    // "Include PDM run" clicked, and the industry category's analysis chosen (high-end or not).
    void ClickPdmBox();
    void ChooseAnalysis(bool highEnd);
    void UntickWater();
    void TickLandfill(double amount, double days);
    void TakeLandfillMarkAway();
    void UntickLandfill();
    // "Ambient air" ticked with the sources chosen (1 stack, 2 fugitive, 3 both) typed.
    void TickAir(int sources, double amount, double days);
    void UntickAir();
    // "Calculate Air Concentration": the page stored without the reminder for missing
    // concentrations, then the predictor's answer with these dispersions stored. Refused when
    // the store is; false when nothing is released to air (a note, nothing stored).
    enum class Rerun { NoAirRelease, Refused, Answered };
    Rerun RerunPredictor(double stackDispersion, double fugitiveDispersion);
    // Whether the shown page may be stored: every check of the release passes.
    bool PageStorable() const;
    // Whether a release lacks concentrations its air part needs (the reminder that keeps the
    // person on the release, and the refusal of a results run).
    bool AirMissing(const ReleaseModel& release) const;
    // Whether a water release has neither a facility nor an industry category, or no
    // concentration of concern for its dilution run (each a note).
    bool WaterNoted(const ReleaseModel& release) const;
    // The shown page stored (when it may be); false when the store is refused.
    bool StorePage();
    // The shown page stored, and whether every check passed (no reminder): a release that needs
    // air concentrations is stored but keeps the person on it.
    enum class Store { Refused, Reminded, Passed };
    Store StoreAndCheck();
    // The pages show release index of the chosen chemical.
    void Show(int index);
    Store AddRelease();
    void DeleteShown();
    // On the properties screen (the release form closed): the chemical chosen, its sludge
    // adsorption typed, its surface water module ticked or unticked.
    void ChooseChemical(int index);
    void TypeAdsorption(double percent);
    void ToggleWaterModule();
    void ToggleAirModule();
    void ToggleLandfillModule();
    void ToggleFlushModule();
    // A property of the chemical typed on the properties screen (0 BCF, 1 wastewater removal,
    // 2 drinking-water removal): every release carries it.
    void TypeProperty(int property, double value);
    // A no-dose box of the shown release clicked (0 water, 1 landfill, 2 air).
    void ClickNoDose(int part);
    // The removal of a source (0 stack, 1 fugitive) typed: the concentrations follow what passes
    // it. A removal of all is refused.
    void TypeRemoval(int source, double percent);
    // The age group chosen (its factors the chemical's, only the acute doses asked for a child)
    // and "Continue" pressed: the shown release stored (false when refused), then release 1
    // given the group and shown.
    Store ChooseAgeGroup(int group);
    // The main page's age group radio clicked (the release form closed): release 1 of the chosen
    // chemical stored with the group and its factors; cancer and chronic ticked for an adult only.
    void ChooseAgeGroupOnMainPage(int group);
    // A factor typed on the exposure factors page (the text's number; nullopt for a text the
    // page refuses, which keeps the factor).
    void TypeFactor(FactorField field, std::optional<double> value);
    // The exposure factors page collected: the chemical's group and factors in every release.
    void WriteFactorsEverywhere();
    // The release form opened: the chemical's factors are those release 1 holds.
    void Open();
    // A fresh release of the chemical, as the form makes one.
    ReleaseModel FreshRelease() const;

  private:
    void CommitChemical();
    double SludgeShare(double water) const;
    double SludgeShare(double water, double adsorption) const;
    void FollowWater(double waterBefore, double daysBefore);
};

}  // namespace stateful
