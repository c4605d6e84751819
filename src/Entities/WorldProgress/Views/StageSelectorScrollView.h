#pragma once

#include "Entities/Prelude.h"
#include "Entities/View/Controls/SelectorCarousel.h"
#include "Entities/WorldProgress/StageDiffMode.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/Views/StageDiffModeSwitcher.h"

namespace Korrin {
class AToggleableBehaviour;
}  // namespace Korrin

namespace Entities {

class StageDisplay;
class StageInstance;

/// One entry of the stage carousel; without a stage it is a placeholder.
struct StageScrollerItemData {
    /// A placeholder.
    StageScrollerItemData() = default;
    StageScrollerItemData(Ref<StageInstance> stage, bool isHardModeUnlocked, StageScrollerContext context)
        : Stage(std::move(stage)), IsHardModeUnlocked(isHardModeUnlocked), Context(std::move(context)) {}

    bool HasStage() const { return Stage != nullptr; }

    Ref<StageInstance> Stage;
    bool IsHardModeUnlocked = false;
    StageScrollerContext Context;
};

/// The card of one stage in the carousel.
class StageSelectorItemDisplay final : public AAnimatedCarouselCell<StageScrollerItemData> {
    REFLECTED(StageSelectorItemDisplay);

public:
    void UpdateContent(const StageScrollerItemData& item) override;
    Task<> TryPlayChestArrivalAnimations();

private:
    void OnWake() override;
    void OnStageModeChanged(StageDiffMode mode);
    void OnStarChestClaimed(const EventStarChestClaimed&) { RefreshTabs(); }
    void RefreshTabs();

    Weak<StageDisplay> _StageDisplay;
    Weak<AToggleableBehaviour> _UnknownToggle;  ///< On for a placeholder.
    Weak<StageDiffModeSwitcher> _StageModeSwitcher;

    StageScrollerItemData _currentData;
};

/// The unlocked stages in a row.
class StageSelectorScrollView final : public ASelectorCarousel<StageScrollerItemData> {
    REFLECTED(StageSelectorScrollView);

public:
    /// Jumps there.
    void SetStage(const StageInstance& stage);
    /// May be null.
    const StageScrollerItemData* CurrentStage() const { return CurrentItem(); }
    StageSelectorItemDisplay* TryGetCurrentCellDisplay() const;

    Signal<const StageScrollerItemData*> CurrentStageChanged;

private:
    void OnCurrentItemChanged() override { CurrentStageChanged.Dispatch(CurrentStage()); }
};

}  // namespace Entities
