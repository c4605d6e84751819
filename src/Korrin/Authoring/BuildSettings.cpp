#include "Korrin/Authoring/BuildSettings.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(IOSDisableBitcodeSetting, Asset) {
    FIELD(_DisableBitcode);
}

REFLECT(DiagnosticsUseFakeTokenSetting, Asset) {
    FIELD(_Enabled);
}

}  // namespace Korrin
