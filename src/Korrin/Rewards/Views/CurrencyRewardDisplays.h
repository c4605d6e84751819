#pragma once

#include "Korrin/Rewards/CurrencyRewardDefinition.h"
#include "Korrin/Rewards/Views/RewardDefinitionDisplays.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplays.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"

namespace Korrin {

class CurrencyDefinitionDisplay;
class CurrencyDisplay;

/// Shows a currency reward.
class CurrencyRewardInstanceDisplay final : public ARewardInstanceDisplay<ICurrencyRewardInstance> {
    REFLECTED(CurrencyRewardInstanceDisplay);

    void Display(ICurrencyRewardInstance& reward) override;

    Weak<Korrin::CurrencyDefinitionDisplay> CurrencyDefinitionDisplay;
    Weak<Korrin::CurrencyDisplay> CurrencyDisplay;
};

/// One slot of a CurrencyRIDisplayController. Every part is optional.
struct CurrencyRewardInstanceDisplays {
    REFLECTED_STRUCT(CurrencyRewardInstanceDisplays);

    Weak<SceneObject> RootTransform;
    // Three views of the amount, whatever their names say.
    Weak<Korrin::CurrencyDisplay> CurrencyDisplay;
    Weak<Korrin::CurrencyDisplay> CurrencyDefinitionDisplay;
    Weak<Korrin::CurrencyDisplay> CurrencyValueDisplay;
    Weak<AToggleableBehaviour> VisibilityToggle;
};

/// Shows the currencies of a reward in authored slots, and hides the slots that are left over.
class CurrencyRIDisplayController : public AListRewardInstanceDisplayController {
    REFLECTED(CurrencyRIDisplayController);

public:
    void SetRewardInstance(const Ref<IRewardInstance>& reward) override;
    void Hide() override { Owner().SetActive(false); }
    void CleanDisplay() override {}
    /// The next free slot.
    int CurrencyDisplayIndex() const { return static_cast<int>(_currencyDisplayIndex); }
    bool TryDisplayReward(const Ref<IRewardInstance>& reward) override;
    /// False when no slot is free.
    virtual bool DisplayCurrencyReward(const CurrencyAmount& amount);

private:
    std::vector<CurrencyRewardInstanceDisplays> RewardDisplays;

    size_t _currencyDisplayIndex = 0;
};

/// Shows the amount, or the range, that a currency preset pays.
class CurrencyRewardPresetDisplay final : public ABaseRewardPresetDisplay {
    REFLECTED(CurrencyRewardPresetDisplay);

public:
    bool CanDisplayReward(const ARewardPreset& preset) const override;
    void DisplayReward(ARewardPreset& preset, const GeneratorContext& context) override;

private:
    Weak<CurrencyDefinitionDisplay> _CurrencyDisplay;
    DoubleMinMaxDisplay _ValueDisplay;
};

/// Shows a currency definition's amount or range, and its chance.
class CurrencyRewardDefinitionDisplay final : public RandomRewardDefinitionDisplay {
    REFLECTED(CurrencyRewardDefinitionDisplay);

public:
    bool CanDisplay(const IRewardDefinition& definition) const override {
        return Cast<ACurrencyRewardDefinition>(&definition);
    }

private:
    void DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) override;
    void DisplayCurrency(const ACurrencyRewardDefinition& rewardDefinition);

    Weak<Korrin::CurrencyDisplay> CurrencyDisplay;
    Weak<Korrin::CurrencyDisplay> CurrencyValueDisplay;
    DoubleMinMaxDisplay RandomAmountDisplay;
};

/// A preset for some currencies only.
class CurrencyRewardDefinitionDisplayPreset final : public RewardDefinitionDisplayPreset {
    REFLECTED(CurrencyRewardDefinitionDisplayPreset);

public:
    bool CanDisplayRewardDefinition(const IRewardDefinition& definition) const override;

    CurrencyFilterMode FilterMode = CurrencyFilterMode::NoFilter;
    std::vector<Ref<ABaseCurrencyDefinition>> Currencies;
};

/// Shows the chance of a currency that is yet to be picked.
class RandomMultiCurrencyRewDefDisplay final : public RandomAmountRewardDefinitionDisplay {
    REFLECTED(RandomMultiCurrencyRewDefDisplay);

public:
    bool CanDisplay(const IRewardDefinition& definition) const override {
        return Cast<RandomMultiCurrencyRewardDefinition>(&definition);
    }
};

}  // namespace Korrin
