// A scratch program folder and program state for the consumer model's window tests.
#include "tests/consumer/pages/kiv_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "consumer/data/case_table.h"
#include "consumer/data/defaults.h"
#include "consumer/model/case_reset.h"
#include "consumer/model/case_state.h"
#include "consumer/output/display_texts.h"
#include "consumer/pages/intro_page.h"
#include "consumer/pages/scenario_dialogs.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/scenario_page.h"
#include "consumer/pages/startup.h"
#include "platform/sys/paths.h"

namespace consumer_test {

using namespace consumer;
namespace fs = std::filesystem;

// previousRoot_ gets sys::ProgramRoot() from its default member initializer before this body runs,
// so it holds the root as it was before SetProgramRoot below.
KivFolder::KivFolder() : root_("kivpages") {
    fs::create_directories(Kiv() + "dbfiles");
    fs::create_directories(Data());
    // Every entry of the program's kiv/dbfiles is copied. copy_file with default options throws
    // when a target already exists.
    for (const auto& entry :
         fs::directory_iterator(std::string(OMBRIX_PROGRAM_DIR) + "/kiv/dbfiles"))
        fs::copy_file(entry.path(), Kiv() + "dbfiles/" + entry.path().filename().string());
    for (const char* name : {"kiv.wpd", "kiv_ino.wpd", "kiv_dro.wpd"})
        fs::copy_file(std::string(OMBRIX_PROGRAM_DIR) + "/kiv/" + name, Kiv() + name);
    // data.drv holds the data folder path ending in a newline.
    Write("data.drv", Data() + "\n");
    // The reset clears WorkingFolder, so WorkingFolder is set only after it.
    ResetProgramState();
    WorkingFolder = Kiv();
    // The scratch folder stands for the program folder, as kiv/ lies in it in the real one.
    sys::SetProgramRoot(Root());
}

KivFolder::~KivFolder() {
    // The state is reset before the old root returns, and root_ is destroyed after this body ends.
    ResetProgramState();
    sys::SetProgramRoot(previousRoot_);
}

bool KivFolder::Exists(const std::string& relative) const {
    // The path is relative to the root, for example "data/cases.dbf".
    return fs::exists(Root() + relative);
}

void ResetProgramState() {
    *CaseInputs = ExposureInputs();
    *CaseResults = ExposureResults();
    *CaseChemical = ChemicalInfo();
    ResetCaseIdentity(*CaseInputs);
    ResetExposureInputs(*CaseInputs, *CaseResults);
    RunMode = kRunStandAlone;
    WorkingFolder.clear();
    CaseDataFolder.clear();
    InputErrorFlag = false;
    ScenarioChosen = 0;
    PreviousScenarioName.clear();
    PreviousAgeGroup = 0;
    ResetWindowState();
    ForgetCaseRow();
    consumer::Display = DisplayTexts();
}

void MakeProductCase(ExposureInputs& in, const ProductChoice& product) {
    // The identity and inputs are reset first, then the fixed id, names and chemical and the
    // product's scenario fields are written before the three Load calls run.
    ResetCaseIdentity(in);
    ResetExposureInputs(in, *CaseResults);
    in.IdNumber = "P-01-0001";
    in.ProductName = "Wall paint";
    in.ChemicalName = "Test solvent";
    in.AgeGroup = product.ageGroup;
    in.MOLECWEIGHT = 100;
    in.VAPORPRESS = 1;
    in.WeightFractionMedian = 0.01;
    in.WeightFraction90 = 0.03;
    in.ScenarioName = product.name;
    in.ScenarioNumber = product.number;
    in.ScenarioKeyword = product.keyword;
    in.ScenarioClass = product.scenarioClass;
    in.DoseType = product.doseType;
    LoadProductDefaults(in);
    LoadExposureFactors(in);
    LoadHouseVolume(in);
    if (in.DoseType == "Absorbed") {
        in.PermeabilityCoefficient = 0.0123;
        in.KowValue = 0;
        // What the absorbed-dose page asks for where the product has no default.
        auto fill = [](double& field, double value) {
            // !(field > 0) also catches NaN. For example, a Dilution of 0 becomes 0.05, while 0.2
            // stays as it is.
            if (!(field > 0))
                field = value;
        };
        fill(in.DermalEventDuration, 0.25);
        fill(in.Dilution, 0.05);
        fill(in.FormulationDensity, 1.02);
    }
    // ScenarioChosen is set to 1, as the Scenario page leaves it after a choice.
    ScenarioChosen = 1;
}

void MakeLatexPaintCase(ExposureInputs& in) {
    MakeProductCase(in, {"Latex Paint", 2, "appliedsurfacepaint", 2});
}

void MakeAppliedLatexPaintCase() {
    MakeLatexPaintCase(*CaseInputs);
    CaseInputs->ScenarioApplyCount = 2;
    PreviousScenarioName = "Latex Paint";
    PreviousAgeGroup = 1;
    ScenarioPageFirstShow = 0;
}

void RunProductCase(KIVFrame& frame, const KivFolder& folder, forms::ScriptedUi& ui,
                    const ProductChoice& product) {
    MakeProductCase(*CaseInputs, product);
    // PageCode '0' is set before the show, so the frame opens on the page cast below to
    // TInputIntro.
    PageCode = '0';
    frame.show();
    Settle();
    auto* intro = dynamic_cast<TInputIntro*>(frame.Client()->OpenPage());
    ASSERT_NE(intro, nullptr);
    intro->Identification()->SetText("P-01-0001");
    intro->Product()->SetText("Wall paint");
    intro->CommentsEdit()->SetText("Read back.");
    // The table path is queued before command 34 is triggered, so its dialog takes "cases" in the
    // data folder.
    ui.AnswerNextDialog(folder.Data() + "cases");
    frame.Command(34)->trigger();
    Settle();
}

void Settle() {
    // Five passes of processEvents let work posted during one pass run in a later one, up to five
    // rounds deep.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void Click(QWidget* widget) {
    // A failed ASSERT returns only from Click. Callers that must stop wrap their calls in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isEnabled());
    // Radio buttons and check boxes take a click only on their mark and caption.
    if (qobject_cast<QRadioButton*>(widget) || qobject_cast<QCheckBox*>(widget)) {
        // The point is 6 pixels in, at mid-height: a control 20 high is clicked at (6, 10).
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
        return;
    }
    QTest::mouseClick(widget, Qt::LeftButton);
}

void TypeOver(QLineEdit* edit, const std::string& text) {
    ASSERT_NE(edit, nullptr);
    Click(edit);
    edit->selectAll();
    // Backspace erases the selection when there is nothing to type over it.
    if (text.empty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    for (QChar c : QString::fromStdString(text)) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void TypeOverAndLeave(QLineEdit* edit, const std::string& text) {
    TypeOver(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    Settle();
}

int CountShown(const forms::ScriptedUi& ui, const std::string& kind) {
    int count = 0;
    for (const forms::ShownItem& item : ui.Shown())
        count += item.kind == kind;
    return count;
}

void ShowActive(KIVFrame& frame) {
    frame.show();
    frame.activateWindow();
    // qWaitForWindowActive returns false when it times out, which fails here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    Settle();
}

void ShowStartScreen(KIVFrame& frame) {
    // PageCode 'a' is set before the show, so the frame builds the start screen.
    PageCode = 'a';
    ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
    ASSERT_NE(frame.Client()->StartScreen(), nullptr);
}

void OpenStoredCases(KIVFrame& frame, const KivFolder& folder, forms::ScriptedUi& ui) {
    ASSERT_NO_FATAL_FAILURE(ShowStartScreen(frame));
    ui.AnswerNextDialog(folder.Data() + "cases.dbf");
    Click(frame.Client()->StartScreen()->OpenExisting());
    Settle();
    ASSERT_NE(frame.Client()->OpenPage(), nullptr);
}

void RunAndOpenProductCase(KIVFrame& frame, const KivFolder& folder, forms::ScriptedUi& ui,
                           const ProductChoice& product) {
    {
        KIVFrame first;
        ASSERT_NO_FATAL_FAILURE(RunProductCase(first, folder, ui, product));
        ASSERT_TRUE(ResultsReady);
    }
    ResetProgramState();
    WorkingFolder = folder.Kiv();
    ui.ClearShown();
    ASSERT_NO_FATAL_FAILURE(OpenStoredCases(frame, folder, ui));
}

void OpenCaseOnPage(KIVFrame& frame, const ProductChoice& product, char code) {
    MakeProductCase(*CaseInputs, product);
    PageCode = code;
    ASSERT_NO_FATAL_FAILURE(ShowActive(frame));
    ASSERT_NE(frame.Client()->OpenPage(), nullptr);
}

ConsumerCaseInput SentRequest(double years, const std::string& id, const std::string& product) {
    ConsumerCaseInput in;
    in.caseNum = id;
    in.chemName = "Test solvent";
    in.wtFracMed = 0.05;
    in.wtFrac90 = 0.2;
    in.mw = 120;
    in.vp = 0.5;
    in.bw = 71.8;
    in.inhale = 0.63;
    in.cancerAt = 78;
    in.popNum = 0;
    in.kivScen = 1;
    in.saBody = 12.26;
    in.saHand = 12.26;
    in.edKiv = years;
    in.prodName = product;
    return in;
}

void WriteRequest(const KivFolder& folder, const ConsumerCaseInput& in) {
    folder.Write("kiv/nyrinput.txt", FormatNyrInput(in));
}

void StartLinkedOn(const KivFolder& folder, const ConsumerCaseInput& request,
                   const std::function<void()>& window, const std::vector<std::string>& args) {
    // The reset clears WorkingFolder, so WorkingFolder is set again before the request is written
    // into the kiv folder.
    ResetProgramState();
    WorkingFolder = folder.Kiv();
    WriteRequest(folder, request);
    StartLinked(args, window);
}

void VisitScenarioAndSubmit(KIVFrame& frame, forms::ScriptedUi& ui) {
    Click(frame.Client()->OpenPage()->PageButton(102));
    Settle();
    // No is queued before button 101 is clicked, because leaving the Scenario page asks about the
    // defaults.
    ui.AnswerNextBox(forms::mrNo);
    Click(frame.Client()->OpenPage()->PageButton(101));
    Settle();
    frame.Command(34)->trigger();
    Settle();
    ASSERT_TRUE(ResultsReady);
}

void ChooseProduct(KIVFrame& frame, int radio) {
    Click(frame.Client()->OpenPage()->PageButton(102));
    Settle();
    auto* scenario = dynamic_cast<TScenario*>(frame.Client()->OpenPage());
    ASSERT_NE(scenario, nullptr);
    Click(scenario->Radio(radio));
    Settle();
    Click(frame.Client()->OpenPage()->PageButton(101));
    Settle();
}

void ScriptUserDefinedSkinAbsorbed(forms::ScriptedUi& ui, const char* coefficient) {
    // Scripted dialogs are taken in order: the TUserDef steps run first, then the TEnterFlux
    // steps.
    OnNext<TUserDef>(ui, [](TUserDef& dialog) {
        Click(dialog.Category(306));
        Click(dialog.Absorbed());
        Click(dialog.Source(312));
        Click(dialog.OkButton());
    });
    // The coefficient is copied into a std::string that the lambda captures by value, so it does
    // not rely on the caller's pointer staying valid.
    const std::string typed = coefficient;
    OnNext<TEnterFlux>(ui, [typed](TEnterFlux& flux) {
        TypeOver(flux.Edit(), typed);
        Click(flux.OkButton());
    });
}

void SubmitPaintCaseInto(KIVFrame& frame, forms::ScriptedUi& ui, const std::string& table) {
    // The paint choice spelled out here is the same as the tests' kPaint.
    OpenCaseOnPage(frame, {"Latex Paint", 2, "appliedsurfacepaint", 2}, '0');
    ui.AnswerNextDialog(table);
    frame.Command(34)->trigger();
    Settle();
}

}  // namespace consumer_test
