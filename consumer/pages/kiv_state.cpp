// Program-wide state of the consumer model's windows.
#include "consumer/pages/kiv_state.h"

namespace consumer {

// The starting values. Code 'a' makes the first dispatch open the start screen.
char PageCode = 'a';
std::string NavigationPending = "0";
bool SplashPending = false;
bool ResultsReady = false;
bool CaseSaved = false;
int OutputMode = 1;
std::string PreviousScenarioKeyword;
bool ScenarioAutoApplied = false;
int ScenarioPageFirstShow = 1;
std::string HeldProductName;
std::string FractionsProductName;
std::string FractionsTakenForProduct;
std::optional<ExposureInputs> SentInputs;

// Each assignment repeats an initializer above, so a variable added there needs its line here too,
// or later starts in the same process inherit the earlier start's value.
void ResetWindowState() {
    PageCode = 'a';
    NavigationPending = "0";
    SplashPending = false;
    ResultsReady = false;
    CaseSaved = false;
    OutputMode = 1;
    PreviousScenarioKeyword.clear();
    ScenarioAutoApplied = false;
    ScenarioPageFirstShow = 1;
    HeldProductName.clear();
    FractionsProductName.clear();
    FractionsTakenForProduct.clear();
    SentInputs.reset();
}

}  // namespace consumer
