// A person at the main program: the forms driven offscreen as a person drives them (the mouse
// on boxes, rows and buttons, typing into an edit and leaving it with Tab, answers to message
// boxes through the scripted forms service), on a copy of the program folder.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chemistry/pchem_fate.h"
#include "disposal/disposal_form.h"
#include "platform/forms/ui_service.h"
#include "releases/scr_level_form.h"
#include "results/scr_res_form.h"
#include "shell/scr_main.h"
#include "tests/shell/forms/program_folder.h"
#include "tests/stateful/case_model.h"

namespace stateful {

// What a results run showed: for each result page and release listed on it, the page's field
// texts and the page printed with "Print Page" while the release was chosen; the report document.
struct ResultsSeen {
    bool ran = false;
    // page name ("Site", "Lake", "Sic", "Landfill") -> release key -> field name -> text.
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> fields;
    // page name -> release key -> the printed page's words with their boxes (pdftotext -bbox).
    std::map<std::string, std::map<std::string, std::string>> printed;
    bool word = false;     // the report was asked for in the Word format
    std::string document;  // the report document as an independent reader gives its text
};

class Person {
  public:
    // The case's chemicals written into the scenario table, each with its releases; the first
    // chemical chosen.
    explicit Person(const CaseModel& start);
    ~Person();

    void OpenReleaseForm();
    // The form closed by its close box; false when it stays open.
    bool CloseReleaseForm();
    bool FormOpen() const { return form_->isVisible(); }
    TScrLevelForm& Form() { return *form_; }

    // A row of the release list clicked (row 1 is release 1).
    void ClickRelease(int row);
    // Clicks into the edit, types the text over what it holds and leaves it with Tab.
    void TypeInto(Edit edit, const std::string& text);
    void ClickBox(QWidget* box);
    void ClickButton(QWidget* button);
    // Surface water ticked at a site (ChooseSite), with a concentration of concern, the amount
    // and the days.
    void TickWater(int category, const std::string& amount, const std::string& days);
    // The water release's site: a facility of the demonstration region, its permit number typed
    // (category 0, the lake's -3, the bay's -4) or found by the search and double-clicked (-1);
    // else that industry category double-clicked on its page.
    void ChooseSite(int category);
    void UntickWater();
    // The facility searched for and double-clicked, the gaging station at that position chosen
    // in the station list and "Select this Gaging Station" clicked; false when no station list
    // was offered.
    bool ChooseStation(int station);
    // "Include PDM run" clicked; the industry category's analysis radio clicked.
    void ClickPdmBox();
    void ChooseAnalysis(bool highEnd);
    void TickLandfill(const std::string& amount, const std::string& days);
    void UntickLandfill();
    // "Ambient air" ticked and the sources chosen (1 stack, 2 fugitive, 3 both) given the amount
    // and days.
    void TickAir(int sources, const std::string& amount, const std::string& days);
    void UntickAir();
    // The person clicks into a maximum 24-hour concentration box (0 the stack's, 1 the fugitive
    // source's), which takes no typing, and leaves it with Tab.
    void VisitAirBox(int source);
    // "Calculate Air Concentration", the stand-in predictor answering with the text given.
    void CalculateAirConcentration(const std::string& answer);
    void AddRelease();
    // "Delete" pressed and the question answered Yes.
    void DeleteRelease();

    // "Release activities completed?", the body weight typed on the exposure factors page and
    // the page left for the release pages; false when the release form did not move on.
    bool TypeBodyWeight(const std::string& text);
    // "Release activities completed?", a factor's edit (FactorField) typed on the exposure
    // factors page and the page left for the release pages; what went otherwise, or "".
    std::string TypeFactor(int field, const std::string& text);
    // The report format chosen on the main page, behind the release form: the form closed by
    // its close box, the main page's panel of the format clicked (the question about the word
    // processor answered Yes), the form opened again. Nothing is done when the format is
    // already chosen; false when the form did not close.
    bool ChooseReportFormat(bool word);
    bool WordReports() const;
    // "Release activities completed?" and, on the exposure factors page, the results run; each
    // result page's releases chosen in turn with the mouse, its page printed, the run closed
    // with OK so that the report document is written. False when the run was never shown.
    bool RunResults();
    const ResultsSeen& LastResults() const { return results_; }
    // The age group chosen on the general population page and "Continue" pressed.
    void ChooseAgeGroup(int popNum);
    // The main page's age group radio clicked, the release form closed; false when the main page
    // did not become the active window.
    bool ChooseAgeGroupOnMainPage(int popNum);
    // The properties screen (the release form closed): a chemical chosen, the sludge adsorption
    // typed, the surface water module clicked, each ending with "Select This Chemical ID";
    // false when the screen did not commit.
    bool ChooseChemical(const std::string& id);
    bool TypeAdsorption(const std::string& text);
    bool ToggleWaterModule();
    bool ToggleAirModule();
    bool ToggleLandfillModule();
    bool ToggleFlushModule();
    // The main page's "Down The Drain" (the release form closed): the production volume typed
    // and "Run the Disposal Model" pressed, the form closed; false when it was not shown.
    bool RunDisposal(const std::string& volume);
    // A property (0 BCF, 1 wastewater removal, 2 drinking-water removal) typed and left with
    // Tab; what went otherwise, or "".
    std::string TypeProperty(int property, const std::string& text);
    // A no-dose box of the release page clicked (0 water, 1 landfill, 2 air), and whether ticked.
    void ClickNoDose(int part);
    bool NoDoseTicked(int part) const;
    // The removal of the stack (source 0) or the fugitive source (1) typed, and left with Tab or
    // with Enter, which presses the screen's default button "Select This Chemical ID".
    bool TypeRemoval(int source, const std::string& text, bool enter);

    // What the release pages show: the text of an edit, whether a part's box is ticked (0 surface
    // water, 1 landfill, 2 ambient air).
    std::string ShownText(Edit edit) const;
    bool BoxTicked(int part) const;

    // The bytes of the scenario table and its path.
    std::string TableBytes() const;
    std::string TablePath() const;
    // The message boxes shown since the last call, and cleared.
    std::vector<std::string> TakeBoxes();

  private:
    // The main page, shown as the program shows it before the release form; its question about
    // the word processor answered No, so that WordPerfect is the report format.
    void ShowMainPage();
    forms::TEdit* EditOf(Edit edit) const;
    void BringForward(QWidget* widget);
    void DoubleClickRow(forms::TStringGrid* grid, int row);
    void Settle();
    int ReadResults(forms::Form& shown);
    void ReadResultPage(TScrResForm& form, const std::string& name, ResultsSeen& seen);
    // The properties screen on the chosen chemical: the step, then "Select This Chemical ID".
    bool OnPropertiesScreen(const std::function<void(TPchemFate&)>& step);
    // A module box of the properties screen clicked, then "Select This Chemical ID".
    bool ClickModuleBox(forms::TCheckBox* TPchemFate::*box);

    // The stand-in downwind predictor's folder: it answers with the file "answer" there.
    std::string PredictorFolder() const;

    ProgramFolderCopy program_;
    forms::ScriptedUi ui_;
    std::unique_ptr<TScrMain> main_;
    // The program's one release form, made at the start as the program makes it and kept from
    // one opening to the next.
    std::unique_ptr<TScrLevelForm> form_;
    ResultsSeen results_;
    void WaitForModal();
    int RunDisposalForm(TDisposalForm& form);
    bool modalStepWaiting_ = false;  // a step waits for the next modal form
    std::string disposalVolume_;     // the production volume the down-the-drain form is given
    bool disposalShown_ = false;
};

// The row a release of a chemical is stored under.
std::string ReleaseKeyOf(const std::string& chemical, int number);

}  // namespace stateful
