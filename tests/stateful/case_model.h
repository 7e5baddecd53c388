// The test's own model of a case: what a person did to each release of each chemical, and what
// every stored row must hold after it, worked from the rules of the table of derived values
// (sludge from the water release, the mirrored low/high values, the facility's values) without
// the program's code.
#pragma once

#include <string>
#include <vector>

namespace stateful {

// The release edits a person types into.
enum class Edit { Water, WaterDays, Sites, Landfill, NonSludgeDays, Sludge, SludgeDays, Bw };

// The exposure factors an age group brings (the ones the tests follow).
struct GroupFactors {
    double bodyWeight = 70;  // BW
    double drink = 2.958;    // DRINK, acute drinking water, L/day
    double fish = 22;        // FISH, acute fish, g/day
    double inhale = 1;       // INHALE, m3/hour
};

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
    std::vector<ReleaseModel> releases;  // release n is releases[n - 1]
};

// The case: the chemicals, the one the release form is open on and the release it shows.
struct CaseModel {
    std::vector<ChemicalModel> chemicals;
    int chemical = 0;       // index of the chosen chemical
    bool formOpen = false;  // the release form is open
    int shown = 0;          // index of the release the pages show
    ReleaseModel page;      // the shown release as the pages hold it
    bool landfillModule = true;
    bool reportWord = false;  // the main page's report format is Word, not WordPerfect

    ChemicalModel& Chosen() { return chemicals[size_t(chemical)]; }
    const ChemicalModel& Chosen() const { return chemicals[size_t(chemical)]; }

    // The person typed a value into an edit of the shown release and left it.
    void Type(Edit edit, double value);
    // Water ticked at a facility (npdes) or an industry category (npdes empty).
    void TickWater(const std::string& npdes, int category, double amount, double days);
    // The water release's site: a facility (npdes) or an industry category.
    void ChooseSite(const std::string& npdes, int category);
    void UntickWater();
    void TickLandfill(double amount, double days);
    void UntickLandfill();
    // Whether the shown page may be stored: every check of the release passes.
    bool PageStorable() const;
    // The shown page stored (when it may be); false when the store is refused.
    bool StorePage();
    // The pages show release index of the chosen chemical.
    void Show(int index);
    void AddRelease();
    void DeleteShown();
    // On the properties screen (the release form closed): the chemical chosen, its sludge
    // adsorption typed, its surface water module ticked or unticked.
    void ChooseChemical(int index);
    void TypeAdsorption(double percent);
    void ToggleWaterModule();
    // The age group chosen (its factors the chemical's, only the acute doses asked for a child)
    // and "Continue" pressed: the shown release stored (false when refused), then release 1
    // given the group and shown.
    bool ChooseAgeGroup(int group, const GroupFactors& factors);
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
