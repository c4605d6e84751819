#include "Korrin/View/Windows/ReturnValues.h"

namespace Korrin {

REFLECT(ACustomReturnValue<>, Asset) {}
REFLECT(BoolReturnValue, ACustomReturnValue<bool>) {}
REFLECT(IntReturnValue, ACustomReturnValue<int>) {}
REFLECT(StringReturnValue, ACustomReturnValue<std::string>) {}

}  // namespace Korrin
