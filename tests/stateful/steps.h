// A person's actions as data, each carried out on the real forms and on the model, and the
// checks made after each: the stored rows against the model and against the rules of the
// derived values, and a refused step against the table's bytes before it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tests/stateful/case_model.h"
#include "tests/stateful/person.h"

namespace stateful {

enum class Act {
    ClickRelease,  // row
    Type,          // edit, text
    TickWater,     // row (0 the river facility typed, -1 searched for, -3 the lake facility
                   // typed, -4 the bay facility typed, -2 none chosen and 0 typed over the
                   // concentration of concern, else an industry category),
                   // text (amount), text2 (days)
    ChooseSite,    // row, as for TickWater
    UntickWater,
    TickLandfill,  // text (amount), text2 (days)
    UntickLandfill,
    AddRelease,
    DeleteRelease,
    CloseForm,
    OpenForm,
    TypeBodyWeight,  // text
    ChooseChemical,  // row (index of the chemical)
    TypeAdsorption,  // text
    ToggleWaterModule,
    ChooseAgeGroup,  // row (0 adult, 2 child)
    RunResults,      // text ("Word" a Word-format report, else a WordPerfect-format one)
    TickAir,  // row (1 the stack, 2 the fugitive source, 3 both), text (amount), text2 (days)
    UntickAir,
    RerunPredictor,  // row (the dispersion the stand-in predictor answers with, 0 to 2)
    ToggleAirModule,
    VisitAirBox,  // row (0 the stack's, 1 the fugitive source's maximum 24-hour concentration)
    TypeRemoval,  // row (0 the stack's, 1 the fugitive source's), text (%), text2 ("Enter" to
                  // leave with Enter, else Tab)
    ChooseAgeGroupOnMainPage,  // row (POP_NUM 0 to 6): the main page's radio clicked
    TypeFactor,  // row (the factor, FactorField), text: typed on the exposure factors page
    ToggleLandfillModule,  // the properties screen's landfill module box
    TypeProperty,  // row (0 BCF, 1 wastewater removal, 2 drinking-water removal), text
    ClickNoDose,   // row (0 water, 1 landfill, 2 air): the release's no-dose box
    ToggleFlushModule,  // the properties screen's down-the-drain module box
    RunDisposal,   // text (production volume): a down-the-drain run from the main page
    ClickPdmBox,   // "Include PDM run" of the water release
    ChooseAnalysis,  // row (0 average, 1 high-end): the industry category's dilution analysis
    ChooseStation,   // row (the station's position): the facility searched for, double-clicked,
                     // and a gaging station of its reach chosen
};

struct Action {
    Act act = Act::OpenForm;
    int row = 0;
    Edit edit = Edit::Water;
    std::string text;
    std::string text2;
};

// The names of acts and edits as a replay writes them, and back; false for no such name.
const char* ActName(Act act);
const char* EditName(Edit edit);
bool ActNamed(const std::string& name, Act& act);
bool EditNamed(const std::string& name, Edit& edit);

// The action as a line of a replay: {Act::Type, 0, Edit::Water, "5", ""}.
void ShowAction(const Action& action, std::ostream& out);

// Whether the action can be taken in the model's state (a shown tab, an existing row).
bool ActionPossible(const Action& action, const CaseModel& model);

// What the step changed and whether the model says a store was refused.
struct StepResult {
    bool refused = false;
    bool stayed = false;      // stored, but a reminder kept the person on the release
    bool ranResults = false;  // a results run was shown: its pages and reports are checked
    bool noted = false;       // a typed text was refused or corrected with a message
};

// The action carried out on the model.
StepResult ApplyToModel(const Action& action, CaseModel& model);
// The action carried out by the person on the forms (the model as the action leaves it); what
// the forms did not let the person do, or "".
std::string ApplyToForms(const Action& action, const CaseModel& model, const StepResult& result,
                         Person& person);

// Every difference between what the stored table holds and what the model says it must; the
// table's bytes before the step, for a refused step. Empty when all agree.
std::vector<std::string> CheckAfterStep(const CaseModel& model, Person& person,
                                        const StepResult& result, const std::string& before);

// One step: the action on the model and the forms, then the checks; the problems found.
std::vector<std::string> TakeStep(const Action& action, CaseModel& model, Person& person);

// The case every sequence starts from.
CaseModel StartingCase();

}  // namespace stateful
