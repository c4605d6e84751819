#include "Korrin/View/Windows/ReturnValues.h"

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace ReturnValues {

REFLECT(ACustomReturnValue<>, Asset) {}
REFLECT(BoolReturnValue, ACustomReturnValue<bool>) {}
REFLECT(IntReturnValue, ACustomReturnValue<int>) {}
REFLECT(StringReturnValue, ACustomReturnValue<std::string>) {}

}  // namespace ReturnValues
}  // namespace Window
}  // namespace View
}  // namespace Korrin
