// The inhalation results of a run held to the project's stage-by-stage reference integration of
// the same model input.
#pragma once

#include <string>

#include "consumer/model/case_records.h"

namespace consumer_stateful {

// Empty when the run's inhalation doses, concentrations and peak are the reference's (within
// 1e-9 relative); otherwise what differs. The model input is written into the folder given.
std::string InhalationReferenceFault(const consumer::ExposureInputs& inputs,
                                     const consumer::ExposureResults& results,
                                     const std::string& folder);

}  // namespace consumer_stateful
