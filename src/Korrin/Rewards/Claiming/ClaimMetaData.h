#pragma once

#include "Korrin/Rewards/Claiming/ClaimResultContext.h"
#include "Korrin/Utils/ToggleableField.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin {

class WindowDefinition;

/// Says how a claim is to be shown.
class IClaimMetaData : public virtual Object {
public:
    /// Run when the claim's window has opened; may be empty.
    virtual const Action<>& CallbackOnClaimWindowOpened() const = 0;
};

/// What every kind of claim metadata keeps.
class AClaimMetaData : public IClaimMetaData {
public:
    explicit AClaimMetaData(Action<> callbackOnClaimWindowOpened = nullptr)
        : _callbackOnClaimWindowOpened(std::move(callbackOnClaimWindowOpened)) {}

    const Action<>& CallbackOnClaimWindowOpened() const final { return _callbackOnClaimWindowOpened; }
    virtual Ref<AClaimMetaData> GetCopy() const = 0;

private:
    Action<> _callbackOnClaimWindowOpened;
};

/// As currency that flies in from a place.
class FlyInClaimMetaData final : public AClaimMetaData {
    REFLECTED(FlyInClaimMetaData);

public:
    explicit FlyInClaimMetaData(VisualSourcePosition source = {}, Action<> callbackOnClaimWindowOpened = nullptr)
        : AClaimMetaData(std::move(callbackOnClaimWindowOpened)), SourcePosition(source) {}

    Ref<AClaimMetaData> GetCopy() const override;

    VisualSourcePosition SourcePosition;
};

enum class ClaimWindowBehavior { ShowOnlySummary, ShowOnlyPopup, ShowBoth, ShowSimpleClaimSummary };

/// In a window.
class OpenWindowClaimMetaData final : public AClaimMetaData {
    REFLECTED(OpenWindowClaimMetaData);

public:
    explicit OpenWindowClaimMetaData(
        Korrin::ClaimWindowBehavior behavior = Korrin::ClaimWindowBehavior::ShowOnlySummary)
        : _ClaimWindowBehavior(behavior) {}
    OpenWindowClaimMetaData(Korrin::ClaimWindowBehavior behavior, VisualPresetDefinedBundle visualPreset,
                            Action<> callbackOnClaimWindowOpened, bool allowTripleAdRewards,
                            Ref<WindowDefinition> claimWindowOverride, Ref<Object> claimWindowExtraData);

    Ref<AClaimMetaData> GetCopy() const override;

    /// The window to open in place of the claimer's own; none unless one was given.
    Ref<WindowDefinition> ClaimWindowOverride() const { return _ClaimWindowOverride.EvaluateField(); }
    /// A window of none switches the override off.
    void SetClaimWindowOverride(Ref<WindowDefinition> window);
    Korrin::ClaimWindowBehavior ClaimWindowBehavior() const { return _ClaimWindowBehavior; }
    void SetClaimWindowBehavior(Korrin::ClaimWindowBehavior behavior) { _ClaimWindowBehavior = behavior; }
    const VisualPresetDefinedBundle& VisualPreset() const { return _VisualPreset; }
    void SetVisualPreset(VisualPresetDefinedBundle preset) { _VisualPreset = std::move(preset); }
    /// The window may offer to triple the rewards for a video.
    bool AllowToTripleRewards() const { return _AllowTripleAdRewards; }
    void SetAllowToTripleRewards(bool allow) { _AllowTripleAdRewards = allow; }
    const Ref<Object>& ClaimWindowExtraData() const { return _ClaimWindowExtraData; }
    void SetClaimWindowExtraData(Ref<Object> data) { _ClaimWindowExtraData = std::move(data); }

private:
    ToggleableField<Ref<WindowDefinition>> _ClaimWindowOverride;
    Ref<Object> _ClaimWindowExtraData;
    Korrin::ClaimWindowBehavior _ClaimWindowBehavior;
    VisualPresetDefinedBundle _VisualPreset;
    bool _AllowTripleAdRewards = false;
};

/// The context of a claim window.
class IClaimWindowContext : public virtual Object {
public:
    virtual Ref<IClaimMetaData> GetMetaData() const = 0;
};

}  // namespace Korrin
