// Names of the product scenarios by number, and the rule that ties the averaging time to the years.
#include "consumer/model/case_records.h"

namespace consumer {

void SetYearsOfUse(ExposureInputs& inputs, double years) {
    inputs.YEARSOFUSE = years;
    inputs.AveragingTimeAdd = years;
}

std::string ScenarioNameOfNumber(int number) {
    static const char* const kNames[] = {"General Purpose Cleaner",
                                         "Latex Paint",
                                         "Fabric Protector",
                                         "Aerosol Paint",
                                         "Laundry Detergent",
                                         "Solid Air Freshener",
                                         "Bar Soap",
                                         "Used Motor Oil",
                                         "User Defined"};
    if (number < 1 || number > 9)
        return "";
    return kNames[number - 1];
}

}  // namespace consumer
