// A scratch program folder for the consumer model's windows: kiv/ (the working folder) with
// the model's tables and templates, data/ as the main program's data folder named by data.drv.
#pragma once

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "consumer/model/case_records.h"
#include "consumer/pages/main_window.h"
#include "platform/forms/form.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/paths.h"
#include "shell/consumer_exchange.h"
#include "tests/consumer/model/test_folder.h"

namespace consumer_test {

class KivFolder {
  public:
    KivFolder();
    ~KivFolder();

    std::string Kiv() const { return root_.Folder() + "kiv/"; }
    std::string Data() const { return root_.Folder() + "data/"; }
    std::string Root() const { return root_.Folder(); }
    void Write(const std::string& relative, const std::string& text) const {
        root_.Write(relative, text);
    }
    std::string Read(const std::string& relative) const { return root_.Read(relative); }
    bool Exists(const std::string& relative) const;

  private:
    TestFolder root_;
    std::string previousRoot_ = sys::ProgramRoot();
};

// Back to the state at program start: records, flags and the window state.
void ResetProgramState();

// A product scenario as the Scenario page commits it.
struct ProductChoice {
    const char* name;
    int number;
    const char* keyword;
    int scenarioClass;
    int ageGroup = 1;
    const char* doseType = "Potential";
};

// A case of the product with the model's defaults for it and its age group, as the Scenario
// page leaves it (an absorbed dose gets a permeability and a Kow of 0, as the dialog may).
void MakeProductCase(consumer::ExposureInputs& inputs, const ProductChoice& product);

// An adult "Latex Paint" case with the model's defaults, as the Scenario page leaves it.
void MakeLatexPaintCase(consumer::ExposureInputs& inputs);

// The same case with its scenario applied before and the Scenario page shown before: a later
// change of scenario asks about the defaults.
void MakeAppliedLatexPaintCase();

// The case of the product run as a user runs it: the window opened on the Introduction page,
// the case id "P-01-0001", the product "Wall paint" and the comment "Read back." typed there,
// Submit Data, and the case saved into the table "cases" of the data folder.
void RunProductCase(consumer::KIVFrame& frame, const KivFolder& folder, forms::ScriptedUi& ui,
                    const ProductChoice& product);

// Lets queued navigation run.
void Settle();

// Clicks a widget with the real mouse button.
void Click(QWidget* widget);

// Clicks into the edit, selects what it holds and types the text over it key by key (an empty
// text erases it); a character outside ASCII comes as the text of a key, as a keyboard layout
// gives it.
void TypeOver(QLineEdit* edit, const std::string& text);

// The same, then leaves the edit with Tab and lets what that starts run.
void TypeOverAndLeave(QLineEdit* edit, const std::string& text);

// How many of the items shown so far are of the kind ("box", "save", "print", ...).
int CountShown(const forms::ScriptedUi& ui, const std::string& kind);

// Shows the window and makes it the active one, so that its edits take the keyboard.
void ShowActive(consumer::KIVFrame& frame);

// The stand-alone window on its start screen, active.
void ShowStartScreen(consumer::KIVFrame& frame);

// Open Existing KIV File on the start screen, the data folder's table "cases" chosen: the window
// active on the first page of the stored case.
void OpenStoredCases(consumer::KIVFrame& frame, const KivFolder& folder, forms::ScriptedUi& ui);

// The product's case run and saved as RunProductCase does in a first window, the program started
// again and the case opened from "cases" in the frame as OpenStoredCases does.
void RunAndOpenProductCase(consumer::KIVFrame& frame, const KivFolder& folder,
                           forms::ScriptedUi& ui, const ProductChoice& product);

// A new case of the product, made as the Scenario page leaves it, on the page of the code, the
// window active.
void OpenCaseOnPage(consumer::KIVFrame& frame, const ProductChoice& product, char code);

// The main program's request for an adult's case of the test solvent (weight fractions 0.05 and
// 0.2, molecular weight 120, vapour pressure 0.5, 71.8 kg, 0.63 m3/hr, a 78-year lifetime) in
// the first product scenario, 12.26 cm2/kg of body and of hands, used for the years given.
ConsumerCaseInput SentRequest(double years, const std::string& id = "DEMO-0001",
                              const std::string& product = "Cleaner");

// The main program's request in the kiv folder, as it writes it before starting the model.
void WriteRequest(const KivFolder& folder, const ConsumerCaseInput& in);

// A linked start as the main program makes it: the program state as at start, the request
// written into the kiv folder, the model started with the arguments and the window's work.
void StartLinkedOn(const KivFolder& folder, const ConsumerCaseInput& request,
                   const std::function<void()>& window,
                   const std::vector<std::string>& args = {"nyr"});

// The Scenario page visited, its question about the product defaults answered No (the values
// sent stand), back on the Introduction page, Submit Data: the case has run.
void VisitScenarioAndSubmit(consumer::KIVFrame& frame, forms::ScriptedUi& ui);

// On the Scenario page, reached with its page button: the product's radio clicked, the page left
// for the Introduction page.
void ChooseProduct(consumer::KIVFrame& frame, int radio);

// A new adult Latex Paint case on the Introduction page, Submit Data, the stand-alone save
// dialog answered with the table path.
void SubmitPaintCaseInto(consumer::KIVFrame& frame, forms::ScriptedUi& ui,
                         const std::string& table);

// Scripts the next User Defined Scenario dialog: the skin category, an absorbed dose and a known
// permeability coefficient typed into its dialog, each OK clicked.
void ScriptUserDefinedSkinAbsorbed(forms::ScriptedUi& ui, const char* coefficient);

// Runs the next modal dialog with a step on its concrete type.
template <typename Dialog>
void OnNext(forms::ScriptedUi& ui, std::function<void(Dialog&)> step) {
    ui.OnNextModal([step](forms::Form& form) {
        auto* dialog = dynamic_cast<Dialog*>(&form);
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            step(*dialog);
        return form.ModalResult();
    });
}

}  // namespace consumer_test
