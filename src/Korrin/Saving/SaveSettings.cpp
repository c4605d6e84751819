/*
 * Makes the salt and passwords known to reflection, with only the salt required, and fetches them
 * from Settings.
 */
#include "Korrin/Saving/SaveSettings.h"

#include "Engine/Assets/Settings.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(SaveSettings, Object) {
    FIELD(Salt).Required();
    FIELD(ContainersPassword);
    FIELD(TimersPassword);
    FIELD(CurrencyPassword);
}

SaveSettings& SaveSettings::Get() {
    return Settings::Get<SaveSettings>();
}

}  // namespace Korrin
