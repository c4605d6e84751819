/*
 * Binds the membership settings to their JSON keys, with limits on both durations and on the
 * energy bonus, and picks the daily or purchase reward of a tier. The limits stand in the field
 * registration, while the getters return the values as they are.
 */
#include "Entities/Vip/VipConfig.h"

#include <stdexcept>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/Rewards/Generators/RecordGenerators.h"

namespace Entities {

namespace {
// A membership that ends as it starts, or runs past the date arithmetic, is no membership.
constexpr double SHORTEST_MEMBERSHIP_SECONDS = 60 * 60;
// Worked out in int before it becomes a double: 31,622,400 still fits.
constexpr double LONGEST_MEMBERSHIP_SECONDS = 366 * 24 * 60 * 60;
}  // namespace

REFLECT(VipConfig, EnhancedDataAsset) {
    FIELD(_BasicDailyRewardBundle).Json("BasicDailyRew");
    FIELD(_PremiumDailyRewardBundle).Json("PremiumDailyRew");
    FIELD(_BasicPurchaseRewardBundle).Json("BasicPurchaseRew");
    FIELD(_PremiumPurchaseRewardBundle).Json("PremiumPurchaseRew");
    // The default of 30 days, 2,592,000 seconds, lies between the limits of 3,600 and 31,622,400.
    FIELD(_VipDuration).Json("VipDuration").Min(SHORTEST_MEMBERSHIP_SECONDS).Max(LONGEST_MEMBERSHIP_SECONDS);
    FIELD(_ReminderInterval).Json("ReminderTime").Min(SHORTEST_MEMBERSHIP_SECONDS).Max(LONGEST_MEMBERSHIP_SECONDS);
    FIELD(_EnergyCurrency).Json("CurrencyMaxEnergy");
    FIELD(_AdditionalMaxEnergy).Json("AdditionalMaxEnergy").Min(0).Max(CurrencyDefinitionRegenInt::MOST_REGEN_MAX);
}

Ref<ARewardGenerator> VipConfig::GetDailyRecurringReward(VipType type) const {
    switch (type) {
        case VipType::None: return nullptr;
        case VipType::Basic: return _BasicDailyRewardBundle;
        case VipType::Premium: return _PremiumDailyRewardBundle;
    }
    // Every named tier has returned by now, so only a number cast to the enum gets here.
    throw std::out_of_range("type");
}

Ref<ARewardGenerator> VipConfig::GetPurchaseReward(VipType type) const {
    switch (type) {
        case VipType::None: return nullptr;
        case VipType::Basic: return _BasicPurchaseRewardBundle;
        case VipType::Premium: return _PremiumPurchaseRewardBundle;
    }
    throw std::out_of_range("type");
}

}  // namespace Entities
