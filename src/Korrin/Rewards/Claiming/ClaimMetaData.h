#pragma once

#include "Korrin/Rewards/Claiming/ClaimResultContext.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin {

class WindowDefinition;

/// Says how a claim is to be shown.
class IClaimMetaData : public virtual Object {
public:
    /// Run when the claim's window has opened; may be empty.
    virtual const Action<>& GetCallbackOnClaimWindowOpened() const = 0;
    virtual Ref<IClaimMetaData> GetCopy() const = 0;
};

/// What every kind of claim metadata keeps.
class AClaimMetaData : public IClaimMetaData {
public:
    const Action<>& GetCallbackOnClaimWindowOpened() const final { return CallbackOnClaimWindowOpened; }

    Action<> CallbackOnClaimWindowOpened;
};

/// As currency that flies in from a place.
class FlyInClaimMetaData final : public AClaimMetaData {
    REFLECTED(FlyInClaimMetaData);

public:
    explicit FlyInClaimMetaData(VisualSourcePosition source = {}) : SourcePosition(source) {}

    Ref<IClaimMetaData> GetCopy() const override;

    VisualSourcePosition SourcePosition;
};

enum class ClaimWindowBehavior { ShowOnlySummary, ShowOnlyPopup, ShowBoth, ShowSimpleClaimSummary };

/// In a window.
class OpenWindowClaimMetaData final : public AClaimMetaData {
    REFLECTED(OpenWindowClaimMetaData);

public:
    explicit OpenWindowClaimMetaData(ClaimWindowBehavior behavior = ClaimWindowBehavior::ShowOnlySummary)
        : Behavior(behavior) {}

    Ref<IClaimMetaData> GetCopy() const override;

    ClaimWindowBehavior Behavior;
    VisualPresetDefinedBundle VisualPreset;
    bool AllowToTripleRewards = false;  ///< For a video.
    Ref<WindowDefinition> ClaimWindowOverride;
    Ref<Object> ClaimWindowExtraData;
};

/// The context of a claim window.
class IClaimWindowContext : public virtual Object {
public:
    virtual Ref<IClaimMetaData> GetMetaData() const = 0;
};

}  // namespace Korrin
