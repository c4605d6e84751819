#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Data/UTimeSpan.h"

namespace Korrin {
class ARewardGenerator;
class BundleDefinition;
class CurrencyDefinitionRegenInt;
}  // namespace Korrin

namespace Entities {

/// The two tiers of membership. `None` names no tier.
enum class VipType { None, Basic, Premium };

/// The names are the ids of the states that the membership views must have.
enum class VipMembershipState { NotPurchased, Active, ClaimAvailable };

/// What a membership gives and how long it lasts. Remote data may replace it.
class VipConfig final : public EnhancedDataAsset {
    REFLECTED(VipConfig);

public:
    UTimeSpan VipDuration() const { return _VipDuration; }
    /// How long the reminder badge keeps quiet after the membership window was opened.
    UTimeSpan ReminderInterval() const { return _ReminderInterval; }
    /// Null when no currency's maximum is raised.
    const Ref<CurrencyDefinitionRegenInt>& EnergyCurrency() const { return _EnergyCurrency; }
    /// Added to the energy maximum while the premium tier runs.
    int AdditionalMaxEnergy() const { return _AdditionalMaxEnergy; }

    /// Null for `None`; throws for a value that names no tier.
    Ref<ARewardGenerator> GetDailyRecurringReward(VipType type) const;
    Ref<ARewardGenerator> GetPurchaseReward(VipType type) const;

private:
    Ref<BundleDefinition> _BasicDailyRewardBundle;
    Ref<BundleDefinition> _PremiumDailyRewardBundle;
    Ref<BundleDefinition> _BasicPurchaseRewardBundle;
    Ref<BundleDefinition> _PremiumPurchaseRewardBundle;
    UTimeSpan _VipDuration = TimeSpan::FromDays(30);
    UTimeSpan _ReminderInterval;
    Ref<CurrencyDefinitionRegenInt> _EnergyCurrency;
    int _AdditionalMaxEnergy = 0;
};

}  // namespace Entities
