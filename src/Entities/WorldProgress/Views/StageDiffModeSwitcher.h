#pragma once

#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Button.h"
#include "Entities/Prelude.h"
#include "Entities/WorldProgress/StageDiffMode.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
class AToggleableBehaviour;
}  // namespace Korrin

namespace Entities {

/// Whose mode a row of tabs shows and sets: the world's, or a window's own.
struct StageScrollerContext {
    StageDiffMode ModeOrNormal() const { return GetStageMode ? GetStageMode() : StageDiffMode::Normal; }

    Delegate<StageDiffMode()> GetStageMode;
    Action<StageDiffMode> SetStageModeCallback;
    Signal<StageDiffMode>* StageModeChangedSignal = nullptr;  ///< Lives as long as the callbacks' receiver.
};

/// The tab of one mode.
class StageDiffModeButton final : public AViewBehaviour {
    REFLECTED(StageDiffModeButton);

public:
    void SetLockedState(bool locked);
    void SetSelectedState(bool selected);
    void SetNotificationState(bool notified);

    Signal<> ButtonClickedSignal;

private:
    void OnWake() override;

    Weak<Button> _Button;
    Weak<AToggleableBehaviour> _LockedToggle;
    Weak<AToggleableBehaviour> _NotificationToggle;
    Weak<AToggleableBehaviour> _SelectedToggle;
};

/// Says which mode a tab stands for.
struct StageModeTab {
    REFLECTED_STRUCT(StageModeTab);

    StageModeTab() = default;
    explicit StageModeTab(StageDiffMode stageDiffMode) : _StageDiffMode(stageDiffMode) {}

    bool operator==(const StageModeTab& other) const { return _StageDiffMode == other._StageDiffMode; }
    /// The mode's value.
    size_t GetHashCode() const { return static_cast<size_t>(_StageDiffMode); }

    StageDiffMode _StageDiffMode = StageDiffMode::Normal;
    Weak<StageDiffModeButton> _Button;
};

/// A row of tabs, one for each mode.
class StageDiffModeSwitcher final : public Component {
    REFLECTED(StageDiffModeSwitcher);

public:
    using ModeStates = OrderedMap<StageDiffMode, bool>;

    StageDiffMode CurrentStageDiffMode() const { return Context.ModeOrNormal(); }
    void Refresh();
    // The tab of a mode that is not named stays as it is.
    void SetLockStates(const ModeStates& lockStates);
    void SetNotificationStates(const ModeStates& notificationStates);

    StageScrollerContext Context;

private:
    void OnWake() override;
    void SetStates(const ModeStates& states, void (StageDiffModeButton::*set)(bool));

    std::vector<StageModeTab> _StageModeTabs;
};

}  // namespace Entities
