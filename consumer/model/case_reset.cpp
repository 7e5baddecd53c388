// The fixed defaults of a new case.
#include "consumer/model/case_reset.h"

#include "consumer/model/case_state.h"

namespace consumer {

// Gives a new case its identity and chemical defaults: blank names, the "General Purpose Cleaner"
// scenario with its keyword, class 2, the adult age group (1) and a potential dose.
void ResetCaseIdentity(ExposureInputs& inputs) {
    inputs.ScenarioKeyword = "appliedsurfacecleaner";
    // One blank each (assigned by count: GCC 12 misreports a one-character literal here).
    inputs.IdNumber.assign(1, ' ');
    inputs.ChemicalName.assign(1, ' ');
    inputs.ProductName.assign(1, ' ');
    inputs.ScenarioName = "General Purpose Cleaner";
    inputs.ScenarioClass = 2;
    inputs.AgeGroup = 1;
    inputs.DoseType = "Potential";
    inputs.Comments.clear();
    inputs.ScenarioApplyCount = 1;
    // ScenarioChosen is program-wide state outside the case record, so it is reset here along with
    // the case.
    ScenarioChosen = 0;
    inputs.MOLECWEIGHT = 0;
    inputs.VAPORPRESS = 0;
    inputs.WeightFractionMedian = 0;
    // The high-end weight fraction starts at 1 and the median at 0, so the check that the high end
    // is not below the median passes until values are typed.
    inputs.WeightFraction90 = 1.0;
    inputs.HENRYSLAW = 1.0;
}

// Every exposure input zeroed here fails its "greater than zero" check before a run, so a reset
// case cannot run until the person enters them.
void ResetExposureInputs(ExposureInputs& inputs, ExposureResults& results) {
    for (double* value :
         {&inputs.MassUsedCentral, &inputs.MassUsedHighEnd, &inputs.DurationCentral,
          &inputs.DurationHighEnd, &inputs.AIREXRATE, &inputs.ZONE1VOL, &inputs.HOUSEVOL,
          &inputs.AmountOnSkin, &inputs.EVENTSPERYEAR, &inputs.FrequencyHands,
          &inputs.FrequencyBody, &inputs.PermeabilityCoefficient, &inputs.KowValue,
          &inputs.DermalEventDuration, &inputs.FormulationDensity, &inputs.Dilution}) {
        *value = 0;
    }
    // Goes through SetYearsOfUse so the averaging time of the average daily dose is zeroed
    // together with the years.
    SetYearsOfUse(inputs, 0);
    inputs.PermeabilitySource = 0;
    // 0.01 is the one aerosol fraction for which the inhalation check shows no warning.
    inputs.FRACTAEROSOL = 0.01;
    inputs.AveragingTimeAcute = 1.0;
    inputs.ROOMOFUSE = 3;
    inputs.STARTTIME = 12;
    inputs.NonUseDayPattern = kDaysAfterUsePattern;
    inputs.ActivityPattern = kAdultUseDayPattern;
    // Entries 0 to 11 and 17 to 22 are cleared; entries 12 to 16, among them the mass inhaled per
    // event, keep their values.
    for (int i = 0; i <= 11; ++i)
        results[i] = 0;
    for (int i = 17; i <= 22; ++i)
        results[i] = 0;
}

}  // namespace consumer
