#include "Korrin/View/Windows/ReturnValues.h"

namespace Korrin {

REFLECT(ACustomReturnValue, Asset) {}
REFLECT(BoolReturnValue, ATypedReturnValue) {}
REFLECT(IntReturnValue, ATypedReturnValue) {}
REFLECT(StringReturnValue, ATypedReturnValue) {}

}  // namespace Korrin
