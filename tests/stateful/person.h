// A person at the main program: the forms driven offscreen as a person drives them (the mouse
// on boxes, rows and buttons, typing into an edit and leaving it with Tab, answers to message
// boxes through the scripted forms service), on a copy of the program folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/ui_service.h"
#include "releases/scr_level_form.h"
#include "tests/shell/forms/program_folder.h"
#include "tests/stateful/case_model.h"

namespace stateful {

class Person {
  public:
    // The case's chemicals written into the scenario table, each with its releases; the first
    // chemical chosen.
    explicit Person(const CaseModel& start);
    ~Person();

    void OpenReleaseForm();
    // The form closed by its close box; false when it stays open.
    bool CloseReleaseForm();
    bool FormOpen() const { return form_ != nullptr; }
    TScrLevelForm& Form() { return *form_; }

    // A row of the release list clicked (row 1 is release 1).
    void ClickRelease(int row);
    // Clicks into the edit, types the text over what it holds and leaves it with Tab.
    void TypeInto(Edit edit, const std::string& text);
    void ClickBox(QWidget* box);
    void ClickButton(QWidget* button);
    void TickWater(const std::string& npdes, const std::string& amount, const std::string& days);
    void UntickWater();
    void TickLandfill(const std::string& amount, const std::string& days);
    void UntickLandfill();
    void AddRelease();
    // "Delete" pressed and the question answered Yes.
    void DeleteRelease();

    // The bytes of the scenario table and its path.
    std::string TableBytes() const;
    std::string TablePath() const;
    // The message boxes shown since the last call, and cleared.
    std::vector<std::string> TakeBoxes();

  private:
    forms::TEdit* EditOf(Edit edit) const;
    void BringForward(QWidget* widget);
    void Settle();

    ProgramFolderCopy program_;
    forms::ScriptedUi ui_;
    std::unique_ptr<TScrLevelForm> form_;
};

// The row a release of a chemical is stored under.
std::string ReleaseKeyOf(const std::string& chemical, int number);

}  // namespace stateful
