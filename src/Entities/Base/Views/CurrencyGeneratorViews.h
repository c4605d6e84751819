#pragma once

#include "Entities/Base/Modules/CurrencyGeneratorModule.h"
#include "Entities/Base/Modules/SkipGenerationModules.h"
#include "Entities/Base/Views/BuildingDisplays.h"
#include "Korrin/CustomUI/DynamicButtonList.h"
#include "Korrin/CustomUI/IClickableComponent.h"

namespace Engine {
class Text;
}

namespace Korrin::inline Utils::inline TimeFormatting {
class ATimeFormatter;
}  // namespace Korrin::inline Utils::inline TimeFormatting

namespace Korrin {
class AMultiStateBehaviour;
class CurrencyDisplay;
class SimpleTimerView;
class VideoButton;
}  // namespace Korrin

namespace Entities {

/// One slot of a generator's storage.
class StorageEntry final : public Component, public IClickableComponent {
    REFLECTED(StorageEntry);

public:
    /// The names are the ids of the entry's states.
    enum class State { Locked, Empty, Generating, ReadyToClaim };

    void SetCurrency(const CurrencyAmount& amount);
    void SetTimerId(const std::string& id);
    void SetState(State state);
    void SetUnlockInLevel(int level);
    void SetExpiration(bool shown, const std::string& timerId);

private:
    void OnWake() override;

    Weak<CurrencyDisplay> _CurrencyDisplay;
    Weak<AMultiStateBehaviour> _CurrencyState;
    Weak<SimpleTimerView> _CurrentGenerationTimer;
    Weak<SimpleTimerView> _ExpirationTimer;
    Weak<Button> _ClaimButton;
    Weak<Text> _UnlockInLevelText;
    Weak<AToggleableBehaviour> _ExpirationStateToggle;
};

/// A generator's slots, with their claims.
class CurrencyGeneratorDisplay final : public ABaseBuildingModuleDisplay<CurrencyGeneratorModule> {
    REFLECTED(CurrencyGeneratorDisplay);

    void OnWake() override;
    void OnDestroy() override;
    void DisplayModule(CurrencyGeneratorModule& module) override;
    void UnlinkBuilding() override;
    void Refresh();
    void OnClaimAll();
    void OnSlotClicked(int index);

    Weak<Button> _ClaimAllButton;
    Weak<AToggleableBehaviour> _IsClaimableToggle;
    DynamicButtonList<StorageEntry> _StorageList;
};

/// What a generator holds ready, at a glance: the worth of its filled slots, and whether its storage is full.
class CurrencyGeneratorStoredDisplay final : public ABaseBuildingModuleDisplay<CurrencyGeneratorModule> {
    REFLECTED(CurrencyGeneratorStoredDisplay);

    void DisplayModule(CurrencyGeneratorModule& module) override;
    void UnlinkBuilding() override;
    void Refresh();

    Weak<CurrencyDisplay> _StoredAmount;
    Weak<AToggleableBehaviour> _HasStoredToggle;  ///< On while at least one slot is filled.
    Weak<AToggleableBehaviour> _IsFullToggle;     ///< On while the storage is full, so that nothing more is made.
};

/// A value now and at the next level.
class UpgradePreviewDisplay final : public Component {
    REFLECTED(UpgradePreviewDisplay);

public:
    void SetValues(const std::string& current, const std::string& next);

private:
    Weak<Text> _CurrentValue;
    Weak<Text> _NextValue;
};

/// What the next level of a generator brings.
class CurrencyGeneratorUpgradePreviewDisplay final : public ABaseBuildingModuleDisplay<CurrencyGeneratorModule> {
    REFLECTED(CurrencyGeneratorUpgradePreviewDisplay);

    void DisplayModule(CurrencyGeneratorModule& module) override;
    std::string FormatTime(TimeSpan time) const;

    Weak<UpgradePreviewDisplay> _LevelPreview;
    Weak<UpgradePreviewDisplay> _GenerationTimePreview;
    Weak<UpgradePreviewDisplay> _StoragePreview;
    Ref<ATimeFormatter> _GenerationTimeFormatter;
    Weak<CurrencyDisplay> _RewardDisplay;
};

/// Whether a skip can be had now, and how many are left in this interval.
template <class TSkipModule>
class ASkipGenerationDisplay : public ABaseBuildingModuleDisplay<TSkipModule> {
    REFLECTED_TEMPLATE(ASkipGenerationDisplay, ABaseBuildingModuleDisplay<TSkipModule>) {
        FIELD(_IsSkipAvailableToggle);
        FIELD(_RemainingFinishNowAvailableCountText);
        FIELD(_TotalFinishNowCountText);
    }

protected:
    ASkipGenerationDisplay() = default;
    void DisplayModule(TSkipModule& module) override {
        module.StateChanged.AddListener(this, &ASkipGenerationDisplay::Refresh);
        Refresh();
    }
    void UnlinkBuilding() override {
        ABaseBuildingModuleDisplay<TSkipModule>::UnlinkBuilding();
        if (TSkipModule* module = this->Module())
            module->StateChanged.RemoveListener(this, &ASkipGenerationDisplay::Refresh);
    }
    virtual void Refresh() { RefreshCounts(); }
    void RefreshCounts();

private:
    Weak<AToggleableBehaviour> _IsSkipAvailableToggle;
    Weak<Text> _RemainingFinishNowAvailableCountText;
    Weak<Text> _TotalFinishNowCountText;
};

/// A skip for a watched video.
class SkipGenerationWithAdDisplay final : public ASkipGenerationDisplay<SkipGenerationWithAdModule> {
    REFLECTED(SkipGenerationWithAdDisplay);

    void OnWake() override;
    void DisplayModule(SkipGenerationWithAdModule& module) override;
    void Refresh() override;
    void OnVideoWatched();

    Weak<VideoButton> _FinishNowVideoButton;
};

/// A skip for a currency.
class SkipGenerationWithCurrencyDisplay final : public ASkipGenerationDisplay<SkipGenerationWithCurrencyModule> {
    REFLECTED(SkipGenerationWithCurrencyDisplay);

    void OnWake() override;
    /// The price falls as the digging runs down, and is shown as a tap would charge it.
    void OnFrameUpdate() override;
    void Refresh() override;
    void ShowPrice();
    void OnClicked();

    Weak<Button> _FinishNowButton;
    Weak<CurrencyDisplay> _FinishNowCurrencyDisplay;
};

}  // namespace Entities
