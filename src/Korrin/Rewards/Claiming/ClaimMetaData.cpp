/*
 * Registers two kinds of claim metadata for reflection, and builds and copies them. The window
 * kind accepts several spellings of its fields, and its full constructor sets the window override
 * through the setter, so that the stored window and its switch agree. Copies are made by passing
 * the present values through the constructors.
 */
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

Ref<AClaimMetaData> FlyInClaimMetaData::GetCopy() const {
    return New<FlyInClaimMetaData>(SourcePosition, CallbackOnClaimWindowOpened());
}

OpenWindowClaimMetaData::OpenWindowClaimMetaData(Korrin::ClaimWindowBehavior behavior,
                                                 VisualPresetDefinedBundle visualPreset,
                                                 Action<> callbackOnClaimWindowOpened, bool allowTripleAdRewards,
                                                 Ref<WindowDefinition> claimWindowOverride,
                                                 Ref<Object> claimWindowExtraData)
    : AClaimMetaData(std::move(callbackOnClaimWindowOpened)),
      _ClaimWindowExtraData(std::move(claimWindowExtraData)),
      _ClaimWindowBehavior(behavior),
      _VisualPreset(std::move(visualPreset)),
      _AllowTripleAdRewards(allowTripleAdRewards) {
    SetClaimWindowOverride(std::move(claimWindowOverride));
}

void OpenWindowClaimMetaData::SetClaimWindowOverride(Ref<WindowDefinition> window) {
    // The window is copied, not moved: braced initializers run left to right, so a move in the
    // first could leave the second testing an emptied reference.
    _ClaimWindowOverride = {window, static_cast<bool>(window)};
}

// The override is read through EvaluateField and set again by the constructor, so the copy's
// switch is worked out anew. The extra data is passed on as a reference, so original and copy
// share that object.
Ref<AClaimMetaData> OpenWindowClaimMetaData::GetCopy() const {
    return New<OpenWindowClaimMetaData>(_ClaimWindowBehavior, _VisualPreset, CallbackOnClaimWindowOpened(),
                                        _AllowTripleAdRewards, ClaimWindowOverride(), _ClaimWindowExtraData);
}

}  // namespace Korrin
