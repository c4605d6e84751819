#include "Korrin/Adverts/AdsDebug/AdsManagerCheats.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(AdsManagerCheats, Component) {}

}  // namespace Korrin
