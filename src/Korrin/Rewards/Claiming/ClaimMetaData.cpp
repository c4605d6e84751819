#include "Korrin/Rewards/Claiming/ClaimMetaData.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Korrin {

REFLECT(FlyInClaimMetaData, Object) {
    type.JsonName("ClaimMetaData");
}

REFLECT(OpenWindowClaimMetaData, Object) {
    // Content may write them as they are, without the underscore, or under the names of their properties.
    FIELD(_ClaimWindowOverride).Alias("_ClaimWindowOverride");
    FIELD(_ClaimWindowExtraData).Alias("_ClaimWindowExtraData");
    FIELD(_ClaimWindowBehavior).Json("CWBeh").Alias("_ClaimWindowBehavior").Alias("Behavior");
    FIELD(_VisualPreset).Json("VisPres").Alias("_VisualPreset");
    FIELD(_AllowTripleAdRewards).Json("ExtraAdRew").Alias("_AllowTripleAdRewards").Alias("AllowToTripleRewards");
}

Ref<IClaimMetaData> FlyInClaimMetaData::GetCopy() const {
    const auto copy = New<FlyInClaimMetaData>(SourcePosition);
    copy->CallbackOnClaimWindowOpened = CallbackOnClaimWindowOpened;
    return copy;
}

void OpenWindowClaimMetaData::SetClaimWindowOverride(Ref<WindowDefinition> window) {
    _ClaimWindowOverride = {window, static_cast<bool>(window)};
}

Ref<IClaimMetaData> OpenWindowClaimMetaData::GetCopy() const {
    const auto copy = New<OpenWindowClaimMetaData>(_ClaimWindowBehavior);
    copy->CallbackOnClaimWindowOpened = CallbackOnClaimWindowOpened;
    copy->_VisualPreset = _VisualPreset;
    copy->_AllowTripleAdRewards = _AllowTripleAdRewards;
    copy->_ClaimWindowOverride = _ClaimWindowOverride;
    copy->_ClaimWindowExtraData = _ClaimWindowExtraData;
    return copy;
}

}  // namespace Korrin
