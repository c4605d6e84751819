#include "Korrin/Rewards/Claiming/ClaimMetaData.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Korrin {

REFLECT(FlyInClaimMetaData, Object) {
    type.JsonName("ClaimMetaData");
}

REFLECT(OpenWindowClaimMetaData, Object) {
    FIELD(Behavior).Json("CWBeh");
    FIELD(VisualPreset).Json("VisPres");
    FIELD(AllowToTripleRewards).Json("ExtraAdRew");
    FIELD(ClaimWindowOverride);
    FIELD(ClaimWindowExtraData);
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
