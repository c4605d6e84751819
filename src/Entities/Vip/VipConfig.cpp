#include "Entities/Vip/VipConfig.h"

#include <stdexcept>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/Rewards/Generators/RecordGenerators.h"

namespace Entities {

REFLECT(VipConfig, EnhancedDataAsset) {
    FIELD(_BasicDailyRewardBundle).Json("BasicDailyRew");
    FIELD(_PremiumDailyRewardBundle).Json("PremiumDailyRew");
    FIELD(_BasicPurchaseRewardBundle).Json("BasicPurchaseRew");
    FIELD(_PremiumPurchaseRewardBundle).Json("PremiumPurchaseRew");
    FIELD(_VipDuration).Json("VipDuration");
    FIELD(_ReminderInterval).Json("ReminderTime");
    FIELD(_EnergyCurrency).Json("CurrencyMaxEnergy");
    FIELD(_AdditionalMaxEnergy).Json("AdditionalMaxEnergy").Min(0);
}

Ref<ARewardGenerator> VipConfig::GetDailyRecurringReward(VipType type) const {
    switch (type) {
        case VipType::None: return nullptr;
        case VipType::Basic: return _BasicDailyRewardBundle;
        case VipType::Premium: return _PremiumDailyRewardBundle;
    }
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
