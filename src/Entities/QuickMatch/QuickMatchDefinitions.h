#pragma once

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Data/AUniqueDefinition.h"

namespace Engine {
class Sprite;
}

namespace Korrin {
class IRequirement;
class IRewardInstance;
}  // namespace Korrin

namespace Entities {

class PeriodicOfferSelectorDefinitionProvider;
class RunRewardContext;

/// A run's reward without playing it, for the price of an entry offer. Members have an entry offer of their own.
class AQuickMatchDefinition : public AUniqueDefinition {
    REFLECTED(AQuickMatchDefinition);

public:
    virtual bool IsEnabled() const = 0;
    /// What one entry pays now; never null.
    virtual Ref<IRewardInstance> GetReward() = 0;
    /// What the entry shows; an empty reward when there is none.
    virtual Ref<IRewardInstance> GetDisplayReward();

    /// Enabled, and past its progress requirement when it has one.
    bool Unlocked() const;
    /// The members' entry offer while premium membership is active, else the ordinary one.
    const Ref<PeriodicOfferSelectorDefinitionProvider>& EntryOfferDefinition() const;
    /// The entry offer's current offer can be had.
    bool CanEnter() const;

    const Ref<Sprite>& TitleSprite() const { return _TitleSprite; }

private:
    Ref<Sprite> _TitleSprite;
    Ref<PeriodicOfferSelectorDefinitionProvider> _EntryOfferDefinition;
    Ref<PeriodicOfferSelectorDefinitionProvider> _VipEntryOfferDefinition;
    Ref<IRequirement> _ProgressRequirement;
};

/// Whether the quick match is on; remote configuration may switch it.
class QuickMatchConfig final : public EnhancedDataAsset {
    REFLECTED(QuickMatchConfig);

public:
    bool Enabled() const { return _Enabled; }
    /// Hours of offline earnings that a quick match is worth elsewhere; the quick match itself reads nothing of it.
    int GiveXHoursOfOfflineEarnings() const { return _GiveXHoursOfOfflineEarnings; }

private:
    bool _Enabled = false;
    int _GiveXHoursOfOfflineEarnings = 2;
};

/// Pays what a won run of a stage near the current one would pay, without some currencies (those of the run itself).
class QuickMatchRunRewardsDefinition final : public AQuickMatchDefinition {
    REFLECTED(QuickMatchRunRewardsDefinition);

public:
    bool IsEnabled() const override;
    /// Empty without the world's progress, or for a stage that pays no run reward.
    Ref<IRewardInstance> GetReward() override;
    /// The context of the last reward; null before.
    const Ref<RunRewardContext>& LastRunRewardContext() const { return _runRewardContext; }

private:
    Ref<QuickMatchConfig> _Config;
    int _OffsetForStageReward = 0;  ///< Stages after the current one; negative for before.
    std::vector<Ref<ABaseCurrencyDefinition>> _CurrencyToRemove;

    Ref<RunRewardContext> _runRewardContext;
};

/// The player entered a quick match.
struct QuickMatchEvent {
    std::vector<CurrencyAmount> CurrencySpent;
    int AdWatched = 0;  ///< 1 when an advert paid for the entry.
    Ref<IRewardInstance> Rewards;
};

}  // namespace Entities
