#include "Korrin/Rewards/Claiming/ClaimMetaData.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Korrin {

REFLECT(FlyInClaimMetaData, Object) {
    type.JsonName("ClaimMetaData");
}

REFLECT(OpenWindowClaimMetaData, Object) {
    // Authored under the names of the fields behind these properties as well.
    FIELD(Behavior).Json("CWBeh").Alias("_ClaimWindowBehavior");
    FIELD(VisualPreset).Json("VisPres").Alias("_VisualPreset");
    FIELD(AllowToTripleRewards).Json("ExtraAdRew").Alias("_AllowTripleAdRewards");
    FIELD(ClaimWindowOverride).Alias("_ClaimWindowOverride");
    FIELD(ClaimWindowExtraData).Alias("_ClaimWindowExtraData");
}

Ref<IClaimMetaData> FlyInClaimMetaData::GetCopy() const {
    const auto copy = New<FlyInClaimMetaData>(SourcePosition);
    copy->CallbackOnClaimWindowOpened = CallbackOnClaimWindowOpened;
    return copy;
}

Ref<IClaimMetaData> OpenWindowClaimMetaData::GetCopy() const {
    const auto copy = New<OpenWindowClaimMetaData>(Behavior);
    copy->CallbackOnClaimWindowOpened = CallbackOnClaimWindowOpened;
    copy->VisualPreset = VisualPreset;
    copy->AllowToTripleRewards = AllowToTripleRewards;
    copy->ClaimWindowOverride = ClaimWindowOverride;
    copy->ClaimWindowExtraData = ClaimWindowExtraData;
    return copy;
}

}  // namespace Korrin
