// The commit of the properties screen: the chemical block in every release row, the module flags,
// the closing checks, and inputs that are no numbers or only displays of the stored value.
#include <gtest/gtest.h>

#include <QTest>

#include "chemistry/pchem_fate.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/scenario_table.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace {

// Fixture with three releases of chemical "abc" and one release of "abd". "abd" serves as a
// neighbour that commits to "abc" must leave alone.
class CommitTest : public ChemistryTest {
  protected:
    void AddChemical() {
        for (const char* release : {"1", "2", "3"}) {
            AddRelease("abc", release, [release](pmn_record& r) {
                // Flags 1, 2, 4 and 9 are ticked. The commit test below adds flag 8 by checking
                // Pdm and expects "110100011".
                r.MODGUYS = "110100001";
                r.RELEASE = std::string("release ") + release;
                r.MW = 50;
                r.VP = 1;
                r.WTFRAC_MED = 0.1;
                r.WTFRAC_90 = 0.2;
            });
        }
        // Every other field of "abd" is left at its default, so the checks below can see that it
        // was not touched.
        AddRelease("abd", "1", [](pmn_record& r) { r.CHEMNAME = "neighbour"; });
    }
};

TEST_F(CommitTest, CommitWritesTheChemicalBlockIntoEveryReleaseAndPublishesTheChoice) {
    AddChemical();
    TPchemFate screen;
    screen.FormActivate();
    // Item 0 is expected to be "abc", because SelectedChemId and CurrentPmn are expected to be abc
    // afterwards.
    screen.ChemId->ChooseItem(0);
    screen.ChemName->SetText("Benzene");
    screen.Bcf->SetText("10");
    screen.Mw->SetText("78.11");
    screen.Wwt->SetText("95");
    screen.SludgeAbsorption->SetText("30");
    screen.FugitiveRemoval->SetText("90");
    screen.StackRemoval->SetText("80");
    // Item 3 is stored as MIGRATE 3 with the text "Moderate" and the factor 5.95e-05.
    screen.Migration->ChooseItem(3);
    screen.Pdm->SetChecked(true);
    // Set on the current record only. The stored row is expected to hold WHICHANAL 0, so the
    // commit does not carry it over.
    CurrentPmn.WHICHANAL = 3;
    QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);

    EXPECT_EQ(screen.ModalResult(), forms::mrOk) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(SelectedChemId, "abc");
    EXPECT_EQ(CurrentPmn.CaseNum, "abc");
    EXPECT_EQ(CurrentPmn.ScenNum, "1");
    // The published flags follow the positions of "110100011": 1 surface water, 2 landfill, 3
    // flush, 4 KIV, 8 PDM and 9 ambient air.
    EXPECT_EQ(SurfaceWaterSelected, 1);
    EXPECT_EQ(LandfillSelected, 1);
    EXPECT_EQ(FlushSelected, 0);
    EXPECT_EQ(KivSelected, 1);
    EXPECT_EQ(PdmSelected, 1);
    EXPECT_EQ(AmbientAirSelected, 1);
    for (const char* key : {"abc,1", "abc,2", "abc,3"}) {
        const pmn_record row = Row(key);
        EXPECT_EQ(row.CHEMNAME, "Benzene") << key;
        EXPECT_EQ(row.BCF, 10) << key;
        EXPECT_EQ(row.MW, 78.11) << key;
        EXPECT_EQ(row.MODGUYS, "110100011") << key;
        EXPECT_EQ(row.MIGRATE, 3) << key;
        EXPECT_EQ(row.MigrateText, "Moderate") << key;
        EXPECT_EQ(row.MIGFACT, 5.95e-05) << key;
        // The screen fields map onto the row as Wwt to WWT_LOW, SludgeAbsorption to SLUDGEAB,
        // FugitiveRemoval to INCIN_HI and StackRemoval to INCIN_LO.
        EXPECT_EQ(row.WWT_LOW, 95) << key;
        EXPECT_EQ(row.SLUDGEAB, 30) << key;
        EXPECT_EQ(row.INCIN_HI, 90) << key;
        EXPECT_EQ(row.INCIN_LO, 80) << key;
        // key[4] is the release digit in "abc,N". The chemical block is written, but each
        // release's own text stays.
        EXPECT_EQ(row.RELEASE, std::string("release ") + key[4]) << "the release's own values stay";
    }
    EXPECT_EQ(Row("abc,1").WHICHANAL, 0);
    EXPECT_EQ(Row("abd,1").CHEMNAME, "neighbour");
    EXPECT_EQ(Row("abd,1").MODGUYS, "000000000");
}

TEST_F(CommitTest, ATextThatIsNoNumberStopsTheCommitBeforeAnythingIsStored) {
    AddChemical();
    TPchemFate screen;
    screen.FormActivate();
    screen.ChemId->ChooseItem(0);
    screen.ChemName->SetText("Renamed");
    screen.Bcf->SetText("12");
    // Each text starts the way a number can, but none of them is one.
    for (const char* text : {"-", "1e", "1-2"}) {
        // Cleared on each pass, so the single box counted belongs to this attempt.
        ui.ClearShown();
        screen.WfMed->SetText(text);
        screen.CloseFateScreen->Click();
        ASSERT_EQ(ui.Boxes().size(), 1u) << text;
        EXPECT_EQ(ui.Boxes()[0].text, std::string("Weight fraction (central tendency): \"") + text +
                                          "\" is not a number. Please correct it.");
        EXPECT_EQ(ui.Boxes()[0].caption, "Error");
        EXPECT_NE(screen.ModalResult(), forms::mrOk);
    }
    // The name and BCF edited before the refused commit reach neither the row nor the current
    // record, and no choice is published.
    EXPECT_EQ(Row("abc,1").CHEMNAME, "");
    EXPECT_EQ(Row("abc,1").BCF, 0);
    EXPECT_EQ(CurrentPmn.BCF, 0);
    EXPECT_EQ(SelectedChemId, "");
    EXPECT_EQ(SurfaceWaterSelected, 0);
}

TEST_F(CommitTest, DisplayedValuesLeftAloneKeepTheStoredValue) {
    AddRelease("abc", "1", [](pmn_record& r) {
        r.MODGUYS = "101100000";
        r.CHEMNAME = "kept";
        // -9 is shown as "N/A"; after the commit WWT_HI also holds -9.
        r.WWT_LOW = -9;
        r.MW = 78.114;
        r.BCF = 0.0123456;
        r.VP = 95.2;
        r.WTFRAC_MED = 0.123456;
        r.WTFRAC_90 = 0.5;
    });
    TPchemFate screen;
    screen.FormActivate();
    EXPECT_EQ(screen.Wwt->Text(), "N/A");
    // The display rounds the value: 78.114 shows as 78.11 and 0.0123456 as 1.23E-02.
    EXPECT_EQ(screen.Mw->Text(), "78.11");
    EXPECT_EQ(screen.Bcf->Text(), "1.23E-02");
    screen.VpUnits->ChooseItem(1);  // shown in atm, stored in torr
    // Leaving each field without an edit must not parse the rounded display back into the row.
    // Otherwise MW would become 78.11, and VP would pass through a rounded atm value.
    screen.Wwt->OnExit();
    screen.Mw->OnExit();
    screen.Vp->OnExit();
    screen.CloseFateScreenClick();
    ASSERT_EQ(screen.ModalResult(), forms::mrOk) << testing::PrintToString(BoxTexts());
    const pmn_record row = Row("abc,1");
    EXPECT_EQ(row.WWT_LOW, -9);
    EXPECT_EQ(row.WWT_HI, -9);
    EXPECT_EQ(row.MW, 78.114);
    EXPECT_EQ(row.BCF, 0.0123456);
    EXPECT_EQ(row.VP, 95.2);
    // WfMed is never entered or left, and its full precision is kept too.
    EXPECT_EQ(row.WTFRAC_MED, 0.123456);
}

TEST_F(CommitTest, ClosingChecksKeepTheScreenOpenButTheRowsAreStored) {
    AddRelease("abc", "1", [](pmn_record& r) {
        r.MODGUYS = "000000100";
        r.CHEMNAME = "x";
        r.MW = 10;
        r.VP = 0;
        // Flag 7 is the only one ticked. VP 0 and WSOLUBLE 5e13 produce the two boxes below.
        r.WSOLUBLE = 5e13;
        r.KOW = 2;
    });
    TPchemFate screen;
    screen.FormActivate();
    // Answers are queued in the order the boxes appear: OK for the note, then Cancel for the
    // question.
    ui.AnswerNextBox(forms::mrOk);      // the solubility note
    ui.AnswerNextBox(forms::mrCancel);  // "continue with a 0 vapour pressure?"
    screen.CloseFateScreenClick();
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{
                  "Water solubility must be > than 1.0e-13",
                  "Vapor pressure must be greater than 0 for inhalation scenarios in KIV.\nDo you "
                  "wish to continue with a 0 value for vapor pressure?"}));
    EXPECT_NE(screen.ModalResult(), forms::mrOk);
    // The rows are written before the closing checks run, so a refusal at this stage still leaves
    // them stored.
    EXPECT_EQ(Row("abc,1").MODGUYS, "000000100") << "stored although the checks failed";

    ui.ClearShown();
    screen.WaterSolubility->SetText("1790");
    screen.CloseFateScreenClick();  // the question answered with OK
    EXPECT_EQ(screen.ModalResult(), forms::mrOk) << testing::PrintToString(BoxTexts());
    // The corrected solubility reaches the row on the second commit.
    EXPECT_EQ(Row("abc,1").WSOLUBLE, 1790);
}

TEST_F(CommitTest, NameAndIdMustBeGiven) {
    AddRelease("abc", "1", [](pmn_record& r) {
        r.MODGUYS = "010000000";
        r.CHEMNAME = "";
    });
    TPchemFate screen;
    screen.FormActivate();
    screen.CloseFateScreenClick();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"You must enter a chemical name"}));
    EXPECT_NE(screen.ModalResult(), forms::mrOk);

    ui.ClearShown();
    // Emptying the id and leaving the box clears the chosen id, so the next commit stops on the id
    // check.
    screen.ChemId->TypeText("");
    screen.ChemId->OnExit();
    screen.CloseFateScreenClick();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"You must select or enter a Chemical ID."}));
}

TEST_F(CommitTest, ANewIdTypedAndCommittedStartsItsOwnRows) {
    AddChemical();
    TPchemFate screen;
    screen.FormActivate();
    screen.ChemName->SetText("typed for abd");
    // The first click only takes up the new id. CurrentPmn switches to it, the name box empties,
    // and no row is written for it yet.
    screen.ChemId->TypeText("P-14-0042");  // committed without leaving the box
    screen.CloseFateScreenClick();
    EXPECT_NE(screen.ModalResult(), forms::mrOk) << "the new id is taken first";
    EXPECT_EQ(CurrentPmn.CaseNum, "P-14-0042");
    EXPECT_EQ(screen.ChemName->Text(), "");
    EXPECT_EQ(Row("abd,1").CHEMNAME, "neighbour");
    // All module boxes are cleared and only Landfill is ticked, so the new rows hold "010000000".
    for (forms::TCheckBox* box : screen.ModuleBoxes()) {
        box->SetChecked(false);
    }
    screen.Landfill->SetChecked(true);
    screen.ChemName->SetText("fresh");
    screen.CloseFateScreenClick();
    ASSERT_EQ(screen.ModalResult(), forms::mrOk) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(SelectedChemId, "P-14-0042");
    EXPECT_EQ(Row("P-14-0042,1").CHEMNAME, "fresh");
    EXPECT_EQ(Row("P-14-0042,1").MODGUYS, "010000000");
    // The name typed for the earlier chemical never reached its row.
    EXPECT_EQ(Row("abc,1").CHEMNAME, "") << "the chemical shown before is not overwritten";
}

// A new id typed while another chemical is shown, its name filled in and "Select This Chemical
// ID" pressed, as a person does: the new chemical's release holds no concentrations of concern of
// the chemical shown before, which keeps its own.
TEST_F(CommitTest, ANewChemicalStartsWithoutTheConcernsOfTheChemicalShownBefore) {
    AddRelease("abc", "1", [](pmn_record& r) {
        r.MODGUYS = "010000000";
        r.CHEMNAME = "demo";
        r.COC0 = 5;
        r.COC1 = 50;
        r.COC2 = 7;
    });
    TPchemFate screen;
    screen.show();
    screen.FormActivate();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    ASSERT_EQ(screen.ChemId->Text(), "abc");
    ASSERT_EQ(CurrentPmn.COC0, 5);
    // The id is typed and left with Tab. Leaving the box switches the current record to the new id
    // before the name is typed.
    QTest::mouseClick(screen.ChemId->lineEdit(), Qt::LeftButton);
    screen.ChemId->lineEdit()->selectAll();
    QTest::keyClicks(screen.ChemId->lineEdit(), "NC-TCE");
    QTest::keyClick(screen.ChemId->lineEdit(), Qt::Key_Tab);
    ASSERT_EQ(CurrentPmn.CaseNum, "NC-TCE");
    QTest::mouseClick(screen.ChemName, Qt::LeftButton);
    QTest::keyClicks(screen.ChemName, "trichloroethylene");
    QTest::keyClick(screen.ChemName, Qt::Key_Tab);
    QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
    ASSERT_EQ(screen.ModalResult(), forms::mrOk) << testing::PrintToString(BoxTexts());
    const pmn_record fresh = Row("NC-TCE,1");
    EXPECT_EQ(fresh.CHEMNAME, "trichloroethylene");
    // The new release starts with zero concentrations of concern; nothing is copied from "abc".
    EXPECT_EQ(fresh.COC0, 0);
    EXPECT_EQ(fresh.COC1, 0);
    EXPECT_EQ(fresh.COC2, 0);
    const pmn_record before = Row("abc,1");
    EXPECT_EQ(before.COC0, 5);
    EXPECT_EQ(before.COC1, 50);
    EXPECT_EQ(before.COC2, 7);
}

}  // namespace

namespace {

TEST_F(CommitTest, LeavingWithoutACommitGivesBackTheCaseOfBefore) {
    AddChemical();
    // An empty record stands for no chosen chemical. The callback shows that the screen still
    // brings up a chemical.
    CurrentPmn = pmn_record();  // no chemical chosen yet
    // The callback runs inside ShowModal, and its return value becomes the modal result.
    ui.OnNextModal([](forms::Form& form) {
        auto& screen = dynamic_cast<TPchemFate&>(form);
        EXPECT_EQ(CurrentPmn.CaseNum, "abd") << "the screen shows a chemical";
        screen.ChemName->SetText("looked at only");
        return int(forms::mrCancel);
    });
    {
        // The inner scope ends the screen's life before the checks, so what is asserted is the
        // state left once the window is gone.
        TPchemFate screen;
        screen.ShowModal();
    }
    // Cancelling restores the empty record and the empty choice, even though the screen showed
    // "abd" and a name was typed.
    EXPECT_EQ(CurrentPmn.CaseNum, "");
    EXPECT_EQ(SelectedChemId, "");

    // After a commit the chosen chemical stays current.
    ui.OnNextModal([](forms::Form& form) {
        auto& screen = dynamic_cast<TPchemFate&>(form);
        screen.ChemId->ChooseItem(0);
        screen.ChemName->SetText("chosen");
        screen.CloseFateScreenClick();
        return screen.ModalResult();
    });
    TPchemFate screen;
    EXPECT_EQ(screen.ShowModal(), forms::mrOk);
    // The committed chemical and its new name remain current after ShowModal returns.
    EXPECT_EQ(CurrentPmn.CaseNum, "abc");
    EXPECT_EQ(CurrentPmn.CHEMNAME, "chosen");
}

}  // namespace

namespace {

// A commit that stored the new chemical's rows but was refused by the closing checks, then the
// window closed: the chosen chemical, its modules and the current record are the old chemical's.
TEST_F(CommitTest, ARefusedCommitThenClosedWindowKeepsOneChemicalChosen) {
    AddRelease("new", "1", [](pmn_record& r) {
        // The weight fractions are left unset, so the closing checks refuse this chemical with the
        // 90th percentile message.
        r.MODGUYS = "000100000";  // the consumer model: the weight fractions must be given
        r.CHEMNAME = "new chemical";
        r.MW = 10;
        r.VP = 1;
    });
    AddRelease("old", "1", [](pmn_record& r) {
        r.MODGUYS = "100000000";
        r.CHEMNAME = "old chemical";
        r.BCF = 5;
    });
    // "old" is made current and chosen with surface water published, as if it had been committed
    // before.
    LoadScenarioRecord("old,1");
    SelectedChemId = "old";
    SurfaceWaterSelected = 1;
    ui.OnNextModal([this](forms::Form& form) {
        auto& screen = dynamic_cast<TPchemFate&>(form);
        screen.ChemId->ChooseItem(0);
        QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
        EXPECT_EQ(BoxTexts().back(),
                  "90th %ile weight fraction must be greater than 0 and less than or equal to 1");
        EXPECT_NE(screen.ModalResult(), forms::mrOk);
        return int(forms::mrCancel);  // the window closed
    });
    // Opens the properties screen modally, which runs the callback above.
    intro.CasSelectClick();
    EXPECT_EQ(SelectedChemId, "old");
    EXPECT_EQ(CurrentPmn.CaseNum, "old");
    EXPECT_EQ(CurrentPmn.CHEMNAME, "old chemical");
    EXPECT_EQ(SurfaceWaterSelected, 1);
    // Flag 4 of the refused chemical is not published; the old chemical's flags stay.
    EXPECT_EQ(KivSelected, 0);
    EXPECT_EQ(Row("new,1").MODGUYS, "000100000") << "the refused commit stored its rows";
}

// Enter in a field presses "Select This Chemical ID", the default button, without leaving the
// field: the commit stored what the field's own check refuses when it is left (the refusal only
// came up as the screen closed). Every checked field of the screen, typed as a person types.
TEST_F(CommitTest, EnterCommitsOnlyWhatTheFieldsCheckTakes) {
    // Each case pairs a screen field and its typed text with the row field it fills and the
    // refusal the field's own check gives.
    const struct {
        forms::TEdit* TPchemFate::*edit;
        const char* text;
        double pmn_record::*field;
        const char* refusal;
    } cases[] = {
        {&TPchemFate::StackRemoval, "100", &pmn_record::INCIN_LO,
         "Stack treatment removal must be less than 100%"},
        {&TPchemFate::FugitiveRemoval, "100", &pmn_record::INCIN_HI,
         "% Fugitive treatment removal must be less than 100%"},
        {&TPchemFate::Wwt, "150", &pmn_record::WWT_LOW,
         "Wastewater treatment removal must be less than or equal to 100%"},
        {&TPchemFate::Dwt, "150", &pmn_record::DWT,
         "Drinking water treatment removal must be less than 100%"},
        {&TPchemFate::WfMed, "2", &pmn_record::WTFRAC_MED,
         "Median Weight Fraction must be less than or = 1"},
    };
    AddChemical();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Read from release 2 before the screen opens. After Enter, both releases 1 and 2 must
        // still hold this value.
        const double stored = Row("abc,2").*c.field;
        TPchemFate screen;
        screen.show();
        screen.FormActivate();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        screen.ChemId->ChooseItem(0);
        forms::TEdit* edit = screen.*c.edit;
        ui.ClearShown();
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, c.text);
        // Return presses the default button while the field still has focus, so its exit check has
        // not run yet.
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_FALSE(ui.Boxes().empty());
        // The first box must be the field's own refusal, not a later closing check.
        EXPECT_EQ(ui.Boxes()[0].text, c.refusal);
        EXPECT_EQ(Row("abc,1").*c.field, stored);
        EXPECT_EQ(Row("abc,2").*c.field, stored);
    }
}

}  // namespace
