// The predictor's window: start-up and the exchange files, the release shown with its defaults,
// submits that run, refuse or fail, and what reaches the row and chimra.out.
#include "predictor/main_form.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/text.h"
#include "predictor/model_deck.h"
#include "predictor/units.h"
#include "tests/predictor/model_doubles.h"
#include "tests/predictor/scenario_fixture.h"
#include "tests/predictor/temp_folder.h"
#include "tests/support/mounts.h"
#include "tests/support/read_only_file.h"

namespace {

using Lines = std::vector<std::string>;

// Each test lays out one folder holding the table, a data.drv pointing back at that folder, a
// chimra.in with the release and caller, and the model script in plumo3; ui records every box
// shown and answers them from a queue filled by AnswerNextBox.
class PredictorFormTest : public ::testing::Test {
  protected:
    // A failed ASSERT here ends only this helper, not the test; the model defaults to the echo
    // model.
    void Prepare(const std::vector<RowValues>& rows, const std::string& request,
                 const char* model = kEchoModel) {
        MakeScenarioTable(folder.path(), rows);
        ASSERT_TRUE(sys::WriteWholeFile(folder / "data.drv", folder.path() + "/\n"));
        ASSERT_TRUE(sys::WriteWholeFile(folder / "chimra.in", request));
        // The result is not checked, so a second Prepare in one test finds the folder already
        // there.
        sys::MakeFolder(folder / "plumo3");
        ASSERT_TRUE(sys::WriteWholeFile(folder / "plumo3/plumos.bat", model));
    }
    TMainForm& Open() {
        // make_unique builds the new form before the old one is released, and FormActivate runs
        // the start-up, which reads the exchange files, opens the table and writes the first
        // answer.
        form = std::make_unique<TMainForm>(PredictorOptions{folder.path(), 2000});
        form->FormActivate();
        return *form;
    }
    Lines ChimraOut() {
        Lines lines;
        sys::ReadTextLines(folder / "chimra.out", lines);
        return lines;
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const forms::ShownItem& item : ui.Boxes())
            texts.push_back(item.text);
        return texts;
    }
    // Gives the named field of the row with this key, or "<no row>" when the table has no such
    // row.
    std::string Field(const std::string& key, const std::string& field) {
        return FieldOf(folder.path(), key, field);
    }
    void ClickSubmit() { QTest::mouseClick(form->Submit, Qt::LeftButton); }

    TempFolder folder;
    forms::ScriptedUi ui;
    std::unique_ptr<TMainForm> form;
};

// A row that holds inputs and the results computed for them; STABCLASS 3 shows as D because
// classes are counted from A at 0.
const RowValues kStored = {{"IREL_DOWN", "0.00123"}, {"ACUTE_CONC", "0.0045"},
                           {"IREL_DOWNF", "0.0067"}, {"ACUTECONCF", "0.0089"},
                           {"DOWNWASH", "1"},        {"METCLASS", "Stability Class Only"},
                           {"STABCLASS", "3"}};

TEST_F(PredictorFormTest, StartUpNamesTheCallerAndHandsTheStoredValuesBack) {
    // A,1 releases X and so is not listed, which leaves two entries; the key comes from chimra.in
    // and cannot be changed in the list.
    Prepare({ReleaseRow("A,1", {{"RELEASES", "X"}}), ReleaseRow("A,2"), ReleaseRow("A,3", kStored)},
            "A,3\ndide2\n");
    TMainForm& f = Open();
    EXPECT_EQ(f.Caption(), "dide2 Downwind Concentration Predictor");
    EXPECT_EQ(f.BitBtn1->text().toStdString(), "Return to dide2");
    EXPECT_EQ(f.Label1->Text().substr(0, 29), "dide2 will use Varn's PLUMO3 ");
    EXPECT_EQ(f.PMNNumber->ItemCount(), 2);
    EXPECT_EQ(f.PMNNumber->Text(), "A,3");
    EXPECT_FALSE(f.PMNNumber->isEnabled());
    // Leaving without a run hands back what the release already holds.
    EXPECT_TRUE(AnswerMatchesRow(folder.path(), "A,3"));
    // 0.00123 comes back as 1.23e-03, DOWNWASH 1 as true and class 3 as D, in the order IREL_DOWN,
    // ACUTE_CONC, IREL_DOWNF, ACUTECONCF.
    EXPECT_EQ(ChimraOut(), (Lines{"1.23e-03", "4.5e-03", "6.7e-03", "8.9e-03", "true",
                                  "Stability Class Only", "D"}));
    EXPECT_TRUE(ui.Boxes().empty());
    // Returning to the caller closes the table.
    f.BitBtn1Click();
    EXPECT_FALSE(f.TableOpen());
}

TEST_F(PredictorFormTest, AnyOtherCallerWordIsTheMainProgram) {
    // Only the exact lower-case caller word is recognised; the upper-case form gives the default
    // name.
    Prepare({ReleaseRow("A,1")}, "A,1\nDIDE2\n");
    EXPECT_EQ(Open().Caption(), "Ombrix 2014 Downwind Concentration Predictor");
}

TEST_F(PredictorFormTest, AKeyNotListedIsRefusedByName) {
    // The asked release A,2 releases X, so it is refused in one box; chimra.out still comes from
    // A,2's own row, whose downwash is false.
    Prepare({ReleaseRow("A,1"), ReleaseRow("A,2", {{"RELEASES", "X"}})}, "A,2\n");
    Open();
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("The release A,2 has no stack or fugitive release"),
              std::string::npos);
    EXPECT_EQ(ChimraOut()[4], "false") << "the release's own values, nothing from A,1";
}

TEST_F(PredictorFormTest, MissingExchangeFilesAreNamedAndNothingIsOpened) {
    Prepare({ReleaseRow("A,1", kStored)}, "A,1\n");
    // Without data.drv the table cannot be found: one box names the folder, and no chimra.out is
    // written.
    sys::DeleteFile(folder / "data.drv");
    EXPECT_FALSE(Open().TableOpen());
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0],
              "Could not read the data folder from data.drv in " + folder.path() + ".");
    EXPECT_FALSE(sys::FileExists(folder / "chimra.out")) << "no answer: the caller keeps its own";

    // ClearShown empties the record of boxes, so the second half counts only its own.
    ui.ClearShown();
    sys::WriteWholeFile(folder / "data.drv", folder.path() + "/\n");
    sys::DeleteFile(folder / "chimra.in");
    EXPECT_FALSE(Open().TableOpen());
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0].substr(0, 44), "Could not read the release to open from chim");
}

TEST_F(PredictorFormTest, MissingTableAsksToRetryAndCancelLeavesItClosed) {
    Prepare({ReleaseRow("A,1")}, "A,1\n");
    sys::DeleteFile(folder / "nyr01.dbf");
    // A stale answer from an earlier run must be gone after Cancel, so that the caller cannot take
    // it for this one.
    sys::WriteWholeFile(folder / "chimra.out", "1\n2\n3\n4\ntrue\nFull\nB\n");  // an earlier run's
    // Retry and then Cancel: the question is asked twice, and the table stays closed.
    ui.AnswerNextBox(forms::mrRetry);
    ui.AnswerNextBox(forms::mrCancel);
    TMainForm& f = Open();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>(
                              2,
                              "Could not find required database file! Do you wish to retry "
                              "or cancel?")));
    EXPECT_FALSE(f.TableOpen());
    EXPECT_FALSE(sys::FileExists(folder / "chimra.out")) << "no answer: the caller keeps its own";
}

TEST_F(PredictorFormTest, ShowsDefaultsAndOnlyTheSourcesReleased) {
    // A,1 has INCINREL 0, so no stack is shown; its unknown rod units and FUGRELHT -9 exercise the
    // defaults.
    Prepare({ReleaseRow("A,1", {{"INCINREL", "0"},
                                {"STKHTU", "ft"},
                                {"FIELDLENU", "rod"},
                                {"FWIDTHU", "rod"},
                                {"FUGRELHT", "-9"}}),
             ReleaseRow("A,2", {{"INCINREL", "2"}})},
            "A,1\n");
    TMainForm& f = Open();
    EXPECT_FALSE(forms::Visible(f.StkHt));
    EXPECT_TRUE(forms::Visible(f.FugRelHt));
    // On A,1 the -9 resets the fugitive dimensions to metres, so rod does not survive; on A,2,
    // which has no -9, the same unit shows as yds further down.
    EXPECT_EQ(f.FieldWidthUnits->Text(), "m");
    // -9 shown on the first activation becomes a 3 m release from a 10 m by 10 m opening.
    EXPECT_EQ(f.FugRelHt->Text(), "3");
    EXPECT_EQ(f.FieldLen->Text(), "10");
    EXPECT_EQ(f.FieldLenUnits->Text(), "m");
    EXPECT_EQ(f.AmbTemp->Text(), "298");
    EXPECT_EQ(f.Distance->Text(), "100");
    EXPECT_EQ(f.LandUse->Text(), "Urban");
    // The Full met class hides stability class and wind speed, and with downwash off the third tab
    // is hidden.
    EXPECT_EQ(f.MetClass->Text(), "Full");
    EXPECT_FALSE(forms::Visible(f.StabClass));
    EXPECT_FALSE(forms::Visible(f.WindSpeed));
    EXPECT_FALSE(f.PageControl1->isTabVisible(2));

    // Prepare rewrites the exchange files for A,2 over an empty table, which the next line
    // replaces with a table holding A,2 alone.
    Prepare({}, "A,2\n");  // the same table, the other release
    MakeScenarioTable(folder.path(),
                      {ReleaseRow("A,2", {{"INCINREL", "2"}, {"FIELDLENU", "rod"}})});
    TMainForm& g = Open();
    // INCINREL 2 shows the stack, with defaults of 10 m high and an exit temperature of 293.
    EXPECT_TRUE(forms::Visible(g.StkHt));
    EXPECT_EQ(g.StkHt->Text(), "10");
    EXPECT_EQ(g.StkHtUnits->Text(), "m");
    EXPECT_EQ(g.StkExitTemp->Text(), "293");
    EXPECT_EQ(g.FieldLenUnits->Text(), "yds") << "an unknown length unit was yards";
}

// A table left by a deletion of release 1 that was stopped before the others were renumbered:
// the predictor numbers them 1..n again before it lists them, and opens the release it was asked
// for under its new number.
TEST_F(PredictorFormTest, ReleasesLeftWithAGapAreNumberedAgainAndTheAskedOneFollowed) {
    // No A,1 is left, so A,2 becomes A,1 and A,3 becomes A,2, while B,1, already first of its
    // prefix, stays.
    Prepare({ReleaseRow("A,2", {{"STK_HT", "22"}}), ReleaseRow("A,3", {{"STK_HT", "33"}}),
             ReleaseRow("B,1", {{"STK_HT", "44"}})},
            "A,3\n");
    TMainForm& f = Open();
    // The streamed message is built only on failure, so BoxTexts()[0] is read only when a box
    // exists.
    EXPECT_TRUE(ui.Boxes().empty()) << BoxTexts()[0];
    ASSERT_EQ(f.PMNNumber->ItemCount(), 3);
    EXPECT_EQ(f.PMNNumber->Item(0) + " " + f.PMNNumber->Item(1) + " " + f.PMNNumber->Item(2),
              "A,1 A,2 B,1");
    // The asked A,3 is followed to its new number A,2, and its stack height of 33 is shown.
    EXPECT_EQ(f.PMNNumber->Text(), "A,2");
    EXPECT_EQ(f.StkHt->Text(), "33");
    EXPECT_EQ(Field("A,1", "STK_HT"), "22");
    EXPECT_EQ(Field("A,2", "STK_HT"), "33");
    // The old key no longer names a row.
    EXPECT_EQ(Field("A,3", "STK_HT"), "<no row>");
}

TEST_F(PredictorFormTest, SubmitRunsPostsAtFullPrecisionAndHandsTheResultsBack) {
    Prepare({ReleaseRow("A,1", kStored)}, "A,1\n");
    TMainForm& f = Open();
    f.StkHt->SetText("20");
    ClickSubmit();
    EXPECT_TRUE(ui.Boxes().empty()) << BoxTexts()[0];
    // The echo model gives the emission as mg/m3: 10 kg/day for 250 days is 0.0792745 g/s
    // (annual, x 0.08), for 365 days 0.115741 (x 0.4); the fugitive 1 kg/day, 50 % removal,
    // 365 days over 10 m x 10 m, 5.78704e-05 (annual x 0.08, 24-hour as it is).
    EXPECT_EQ(Field("A,1", "IREL_DOWN"), sys::Format("%.15g", 0.0792745 * 0.08));
    EXPECT_EQ(Field("A,1", "ACUTE_CONC"), sys::Format("%.15g", 0.115741 * 0.4));
    EXPECT_EQ(Field("A,1", "IREL_DOWNF"), sys::Format("%.15g", 5.78704e-05 * 0.08));
    EXPECT_EQ(Field("A,1", "ACUTECONCF"), sys::Format("%.15g", 5.78704e-05));
    EXPECT_EQ(Field("A,1", "STK_HT"), "20");
    // The form shows two decimals in exponent form while chimra.out carries exact digits: 6.34E-03
    // on the form against 6.34196e-03 in the file.
    EXPECT_EQ(f.Results->Text(), "6.34E-03");
    EXPECT_EQ(f.ResultsAcuteFug->Text(), "5.79E-05");
    EXPECT_TRUE(forms::Visible(f.Results));
    // 0.115741 x 0.4 = 0.0462964 and 5.78704e-05 x 0.08 = 4.629632e-06, each written with as many
    // digits as read back.
    EXPECT_EQ(ChimraOut(), (Lines{"6.34196e-03", "4.62964e-02", "4.629632e-06", "5.78704e-05",
                                  "true", "Stability Class Only", "D"}));
    EXPECT_TRUE(AnswerMatchesRow(folder.path(), "A,1")) << "every digit the row holds";
    // The class goes to the model as 4 (D) and stays 3 in the row.
    Lines deck;
    sys::ReadTextLines(folder / "badinput12", deck);
    // Indices 16 and 17 are the deck's 17th and 18th lines.
    EXPECT_EQ(Lines(deck.begin() + 16, deck.begin() + 18), (Lines{"2", "4"}));
    EXPECT_EQ(Field("A,1", "STABCLASS"), "3");
    EXPECT_EQ(Field("A,1", "FACLEN"), "10") << "the facility the model ran with";
    EXPECT_EQ(Field("A,1", "INCINREL"), "10") << "read-only values are not written back";
}

TEST_F(PredictorFormTest, FullMetClassStoresNoClassAndAnswersA) {
    Prepare({ReleaseRow("A,1", kStored)}, "A,1\n");
    TMainForm& f = Open();
    EXPECT_EQ(f.StabClass->Text(), "D");
    // ShowMetParams is called directly to apply the change of met class before the submit.
    f.MetClass->SetText("Full");
    f.ShowMetParams();
    ClickSubmit();
    // Full stores class 0 in the row and answers A, whatever class the form showed before.
    EXPECT_EQ(Field("A,1", "STABCLASS"), "0");
    EXPECT_EQ(Field("A,1", "METCLASS"), "Full");
    EXPECT_EQ(ChimraOut()[5], "Full");
    EXPECT_EQ(ChimraOut()[6], "A");
}

TEST_F(PredictorFormTest, RefusalsShowOnceAndRunNothing) {
    Prepare({ReleaseRow("A,1", kStored)}, "A,1\n");
    TMainForm& f = Open();
    // There are two bad fields, but only the first refusal shows, because ambient temperature is
    // checked before terrain height.
    f.AmbTemp->SetText("-1");
    f.TerrainHt->SetText("-1");
    ClickSubmit();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "The Ambient Temperature must be greater than or equal to zero."});
    // Neither the model's input file nor its message file exists, so no run began.
    EXPECT_FALSE(sys::FileExists(folder / "plumo3.dat"));
    EXPECT_FALSE(sys::FileExists(folder / "badmessages"));
}

// Every refusal of a submit stores nothing: the row, read by an independent reader, keeps the
// inputs it held and the results computed for them, and chimra.out and the result boxes still
// hand those results back.
TEST_F(PredictorFormTest, ARefusedSubmitLeavesTheRowAndItsResultsAsTheyWere) {
    // A pointer to member picks which edit each case spoils, so one loop covers every field.
    const struct {
        forms::TEdit* TMainForm::*edit;
        const char* text;
        const char* message;  // the start of the one box shown
    } cases[] = {
        {&TMainForm::Distance, "-5", "The Distance to the Residence of Concern must be greater"},
        {&TMainForm::Distance, "0", "The Distance to the Residence of Concern must be greater"},
        {&TMainForm::AmbTemp, "-1", "The Ambient Temperature must be greater than or equal"},
        {&TMainForm::TerrainHt, "-2", "The Terrain Height must be greater than or equal"},
        {&TMainForm::StkHt, "-3", "The Stack Height must be greater than or equal"},
        {&TMainForm::StkDiam, "-1", "The Stack Diameter must be greater than or equal"},
        {&TMainForm::StkExitVel, "-4", "The Stack Gas Exit Velocity must be greater than"},
        {&TMainForm::StkExitTemp, "-5", "The Stack Temperature must be greater than or equal"},
        {&TMainForm::FugRelHt, "-1", "The Fugitive Emissions Release Height must be greater"},
        {&TMainForm::FieldWidth, "-2", "The Area width must be greater than or equal"},
        {&TMainForm::FacLen, "-7", "The Facility Length must be greater than or equal"},
        {&TMainForm::FacHt, "-1", "The Facility Height must be greater than or equal"},
        {&TMainForm::FieldLen, "101", "Length of opening cannot be more than 10 times"},
        {&TMainForm::FieldLen, "ten", "The Length of Release Opening \"ten\" is not a number."},
    };
    // Each case starts from a fresh table and form, records the row through an independent reader,
    // and compares the row with that record after the refusal.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " / " + c.text);
        Prepare({ReleaseRow("A,1", kStored)}, "A,1\n");
        const std::string before = RowByDbfread(folder.path(), "A,1");
        ASSERT_NE(before.find("\"IREL_DOWN\": 0.00123"), std::string::npos) << before;
        TMainForm& f = Open();
        // Clearing after start-up leaves only the submit's box to count.
        ui.ClearShown();
        (f.*c.edit)->SetText(c.text);
        ClickSubmit();
        ASSERT_EQ(ui.Boxes().size(), 1u) << ::testing::PrintToString(BoxTexts());
        EXPECT_EQ(BoxTexts()[0].substr(0, std::string(c.message).size()), c.message);
        EXPECT_FALSE(sys::FileExists(folder / "plumo3.dat")) << "no model run";
        EXPECT_EQ(RowByDbfread(folder.path(), "A,1"), before);
        EXPECT_TRUE(AnswerMatchesRow(folder.path(), "A,1"));
        // The result boxes still show the stored 0.00123 and 0.0089, formatted the way the form
        // shows them.
        EXPECT_EQ(f.Results->Text(), ShowNumberText(0.00123));
        EXPECT_EQ(f.ResultsAcuteFug->Text(), ShowNumberText(0.0089));
        // The form is closed before the next case rebuilds the table under it.
        form.reset();
    }
}

TEST_F(PredictorFormTest, ZeroDistanceOrWindSpeedIsRefusedByNameBeforeAnyRun) {
    Prepare({ReleaseRow("A,1", kStored)}, "A,1\n");
    TMainForm& f = Open();
    // Choosing a met class that includes wind speed brings the wind speed field into the inputs.
    f.MetClass->SetText("Stability and Wind Speed");
    f.ShowMetParams();
    const std::string wind = "The Wind Speed must be greater than zero.";
    const std::string distance =
        "The Distance to the Residence of Concern must be greater than zero.";
    // The messages are held by reference to the two strings above, which outlive the array.
    const struct {
        const char* windSpeed;
        const char* distance;
        const std::string& message;
    } cases[] = {{"0", "100", wind},
                 {"-2", "100", wind},
                 {"", "100", wind},
                 {"3", "0", distance},
                 {"3", "-5", distance}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.windSpeed) + " / " + c.distance);
        ui.ClearShown();
        // An empty wind speed is refused in the same way as zero or a negative one.
        f.WindSpeed->SetText(c.windSpeed);
        f.Distance->SetText(c.distance);
        ClickSubmit();
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(sys::FileExists(folder / "plumo3.dat")) << "no model run";
    }
    ui.ClearShown();
    // Wind speed is still 3 from the last case, so only the distance has to change for the submit
    // to pass.
    f.Distance->SetText("250");
    ClickSubmit();
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(Field("A,1", "WNDSPD"), "3");
    EXPECT_EQ(Field("A,1", "NEAR_RES"), "250");
}

TEST_F(PredictorFormTest, AspectRatioAndNonNumbersRefuseBeforeAnythingIsStored) {
    // This row has no stored results, so an empty STK_HT means nothing was posted.
    Prepare({ReleaseRow("A,1")}, "A,1\n");
    TMainForm& f = Open();
    f.FieldLen->SetText("101");
    // A valid new stack height is set alongside the refusal, and the refusal must come before
    // anything is stored.
    f.StkHt->SetText("33");
    ClickSubmit();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(BoxTexts()[0].substr(0, 22), "Length of opening cann");
    EXPECT_EQ(Field("A,1", "STK_HT"), "") << "nothing posted";
    ui.ClearShown();
    f.FieldLen->SetText("ten");
    ClickSubmit();
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"The Length of Release Opening \"ten\" is not a number."});
    EXPECT_EQ(Field("A,1", "STK_HT"), "");
}

// Every box for a failed run starts with this text, followed by the source and run that failed and
// the reason.
const std::string kRunFailed =
    "An error has occurred running PLUMO3. Please check your inputs and rerun the model.\n\n";

TEST_F(PredictorFormTest, AFailedRunSaysWhyAndShowsWhatIsStored) {
    Prepare({ReleaseRow("A,1", kStored)}, "A,1\n");
    TMainForm& f = Open();
    // A first, successful submit records what the row, the form and chimra.out hold for these
    // inputs.
    ClickSubmit();
    ASSERT_TRUE(ui.Boxes().empty()) << BoxTexts()[0];
    const std::string computed = Field("A,1", "IREL_DOWN");
    const std::string shown = f.Results->Text();
    std::string answer = sys::ReadWholeFile(folder / "chimra.out").value();
    // The model is swapped for one that writes no plumo.out, so the next run fails.
    ASSERT_TRUE(sys::WriteWholeFile(folder / "plumo3/plumos.bat", kSilentModel));

    ClickSubmit();
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{
                  kRunFailed + "Stack source, annual average: the model wrote no plumo.out"});
    // The same inputs: the row and chimra.out keep the results computed for them, and so does
    // the form.
    EXPECT_EQ(Field("A,1", "IREL_DOWN"), computed);
    EXPECT_EQ(f.Results->Text(), shown);
    EXPECT_EQ(sys::ReadWholeFile(folder / "chimra.out"), answer);

    // A new stack height: the inputs are kept, the results of the old one are not.
    ui.ClearShown();
    f.StkHt->SetText("20");
    ClickSubmit();
    // There is one box again, for the failed run with the new height.
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(Field("A,1", "STK_HT"), "20") << "the inputs are kept";
    // The results are cleared to zero, shown as 0.00, and chimra.out follows the row.
    EXPECT_EQ(Field("A,1", "IREL_DOWN"), "0");
    EXPECT_EQ(Field("A,1", "ACUTECONCF"), "0");
    EXPECT_EQ(f.Results->Text(), "0.00");
    EXPECT_EQ(f.ResultsAcuteFug->Text(), "0.00");
    EXPECT_TRUE(AnswerMatchesRow(folder.path(), "A,1"));
}

TEST_F(PredictorFormTest, TheModelsReasonForRefusingAnInputIsShown) {
    Prepare({ReleaseRow("A,1", kStored)}, "A,1\n");
    ASSERT_TRUE(InstallStandInModel(folder.path()));
    TMainForm& f = Open();
    // The model refuses a stack gas temperature of 0 K.
    f.StkExitTemp->SetText("0");
    f.StkExitTempUnits->SetText("K");
    ClickSubmit();
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{
                  kRunFailed + "Stack source, annual average: ERROR IN INPUT: line 7: the stack "
                               "gas temperature must be above 0"});
    EXPECT_EQ(f.Results->Text(), "0.00") << "no results for a temperature of 0";
}

TEST_F(PredictorFormTest, DownwashTickShowsItsPageWithUnits) {
    Prepare({ReleaseRow("A,1")}, "A,1\n");
    TMainForm& f = Open();
    // The form is shown so that the checkbox has a size for the mouse click to land on.
    f.show();
    f.PageControl1->setCurrentWidget(f.MetData);
    EXPECT_FALSE(f.PageControl1->isTabVisible(2));
    // The click lands 8 pixels in from the left edge, at mid height.
    QTest::mouseClick(f.Downwash, Qt::LeftButton, {}, QPoint(8, f.Downwash->height() / 2));
    EXPECT_TRUE(f.Downwash->Checked());
    EXPECT_TRUE(f.PageControl1->isTabVisible(2));
    // Ticking downwash shows its page, tab 2, with the facility units defaulting to metres.
    EXPECT_EQ(f.FacLenUnits->Text(), "m");
    f.FacHt->SetText("12");
    f.FacHtUnits->SetText("ft");
    ClickSubmit();
    EXPECT_EQ(Field("A,1", "DOWNWASH"), "1");
    EXPECT_EQ(Field("A,1", "FACHT"), "12");
    EXPECT_EQ(Field("A,1", "FACHTU"), "ft");
    EXPECT_EQ(Field("A,1", "FACWD"), "10");
    Lines deck;
    sys::ReadTextLines(folder / "badinput11", deck);
    EXPECT_EQ(Lines(deck.begin() + 10, deck.begin() + 14),
              (Lines{"y", "3.6576", "10", "10"}));  // 12 ft = 3.6576 m
}

// The predictor's own folder, where chimra.out goes, elsewhere than the data folder (the fixture's
// folder, which holds the table): its exchange files and the model.
void PrepareOwnFolder(const std::string& own, const std::string& dataFolder,
                      const std::string& model) {
    // A failed ASSERT here ends only this helper.
    ASSERT_TRUE(sys::WriteWholeFile(own + "/data.drv", dataFolder + "/\n"));
    ASSERT_TRUE(sys::WriteWholeFile(own + "/chimra.in", "A,1\n"));
    ASSERT_TRUE(sys::MakeFolder(own + "/plumo3"));
    ASSERT_TRUE(sys::WriteWholeFile(own + "/plumo3/plumos.bat", model));
}

// The echo model that, as the last run of a submit of a stack and fugitive release ends (its four
// runs made twice), runs `spoil` in its caller's folder, so that the answer is the first write to
// meet it.
std::string SpoilingModel(const std::string& spoil) {
    // The count lives in a file named runs beside the model, and a missing file reads as 0; the
    // subshell keeps the cd from moving the script itself, and exit 0 makes the run succeed.
    return std::string(kEchoModel) +
           "n=$(cat runs 2>/dev/null || echo 0)\nn=$((n + 1))\necho $n > runs\n"
           "if [ $n -eq 8 ]; then (cd .. && " +
           spoil + "); fi\nexit 0\n";
}

// The answer chimra.out cannot be written, at start-up and after a submit by the mouse, in a
// folder that takes no new files and on a full disk: the box names chimra.out and the cause the
// disk shows, never a file in use, and the answer written before the run is kept whole.
TEST_F(PredictorFormTest, AnAnswerThatCannotBeWrittenNamesTheCause) {
    MakeScenarioTable(folder.path(), {ReleaseRow("A,1", kStored)});
    // There are four cases: start-up or submit, each against a read-only folder and a full disk;
    // GTEST_SKIP ends the whole test, not just the case.
    for (const bool submit : {false, true}) {
        for (const bool fullDisk : {false, true}) {
            SCOPED_TRACE(std::string(submit ? "after a submit" : "at start-up") +
                         (fullDisk ? ", a full disk" : ", a folder that takes no new files"));
            std::optional<test_support::FullDisk> disk;
            std::string own = folder / "predictor";
            if (fullDisk) {
                disk.emplace("256k");
                if (!disk->Mounted())
                    GTEST_SKIP() << "no disk can be mounted here";
                // On a full disk, the predictor's own folder lives on that disk.
                own = disk->path();
            }
            ASSERT_TRUE(sys::MakeFolder(own));
            const std::string spoil =
                fullDisk ? "cat /dev/zero > .filler 2>/dev/null" : "chattr +i . 2>/dev/null";
            PrepareOwnFolder(own, folder.path(), submit ? SpoilingModel(spoil) : kEchoModel);
            const std::string cause =
                fullDisk ? disk->Cause()
                         : "the folder " + own +
                               " takes no new files (it is read-only for you): choose another "
                               "folder, or ask for write permission";
            std::optional<test_support::ReadOnlyFile> closed;
            // At start-up the folder is spoiled before the form opens; after a submit, the model
            // spoils it during its eighth run.
            if (!submit && fullDisk)
                disk->Fill();
            if (!submit && !fullDisk) {
                closed.emplace(own);
                if (!closed->made())
                    GTEST_SKIP() << "no folder can be made read-only here";
            }
            ui.ClearShown();
            form = std::make_unique<TMainForm>(PredictorOptions{own, 2000});
            form->FormActivate();
            if (submit) {
                ASSERT_TRUE(ui.Boxes().empty()) << BoxTexts()[0];
                ClickSubmit();
                if (!fullDisk)
                    closed.emplace(own);  // made read-only by the model; writable again at the end
            }
            // The form is closed and the disk and folder are made writable again before anything
            // is read or removed.
            form.reset();
            if (disk)
                disk->Free();
            closed.reset();
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                                      "Could not write the results to chimra.out: " + cause + "."});
            // No answer at start-up; after a submit the one written before the run, whole.
            const std::optional<std::string> answer = sys::ReadWholeFile(own + "/chimra.out");
            // chimra.out exists only after a submit, where it is the answer written before the run
            // and must still parse.
            EXPECT_EQ(answer.has_value(), submit);
            if (answer) {
                EXPECT_TRUE(ParseChimraOut(*answer)) << *answer;
            }
            std::filesystem::remove_all(folder / "predictor");
        }
    }
}

// A table that is there but cannot be used is not "not found": the question to retry names the
// table and the cause the disk shows, or the table's own fault.
TEST_F(PredictorFormTest, ATableThatCannotBeUsedIsNamedWithItsCause) {
    // The table sits in a data subfolder so that each case can set it up and remove it.
    const std::string data = folder / "data";
    const std::string table = data + "/nyr01.dbf";
    std::optional<test_support::ReadOnlyDisk> readOnlyDisk;
    std::optional<test_support::ReadOnlyFile> readOnlyTable;
    // Each case makes the table unusable in its own way and returns the cause the box should name,
    // or an empty string to skip a case that cannot be made here.
    const struct {
        const char* name;
        std::function<std::string()> make;  // the cause, "" where it cannot be made here
    } cases[] = {
        {"a table on a read-only disk",
         [&]() -> std::string {
             // The disk is set up before the table is written, and sealed read-only afterwards.
             readOnlyDisk.emplace(data);
             MakeScenarioTable(data, {ReleaseRow("A,1")});
             if (!readOnlyDisk->Seal())
                 return "";
             return "the disk of " + data + " is read-only: choose a folder on another disk";
         }},
        {"a table that may not be written",
         [&]() -> std::string {
             MakeScenarioTable(data, {ReleaseRow("A,1")});
             readOnlyTable.emplace(table);
             if (!readOnlyTable->made())
                 return "";
             return "the file " + table + " is read-only: choose another name, or make it writable";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sys::MakeFolder(data));
        const std::string cause = c.make();
        if (cause.empty())
            continue;
        ASSERT_TRUE(sys::WriteWholeFile(folder / "data.drv", data + "/\n"));
        ASSERT_TRUE(sys::WriteWholeFile(folder / "chimra.in", "A,1\n"));
        ui.ClearShown();
        // Cancel is queued so that the question is asked only once.
        ui.AnswerNextBox(forms::mrCancel);
        EXPECT_FALSE(Open().TableOpen());
        form.reset();
        // The form, then the disk and file protections, are released before the box is checked and
        // the folder removed.
        readOnlyDisk.reset();
        readOnlyTable.reset();
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The database file " + table +
                                                       " could not be opened: " + cause +
                                                       ". Do you wish to retry or cancel?"});
        std::filesystem::remove_all(data);
    }
}

}  // namespace
