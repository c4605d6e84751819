/*
 * Registers the one switch of each iOS build setting; only the token setting also gets an asset
 * menu entry here.
 */
#include "Korrin/Authoring/BuildSettings.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(IOSDisableBitcodeSetting, Asset) {
    FIELD(_DisableBitcode);
}

REFLECT(DiagnosticsUseFakeTokenSetting, Asset) {
    type.With(AssetMenu("Korrin/iOS/Diagnostics Use Fake Token Setting", "DiagnosticsUseFakeTokenSetting"));
    FIELD(_Enabled);
}

}  // namespace Korrin
