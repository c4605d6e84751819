#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Notifications/LocalNotificationPresets.h"

namespace Korrin {
class CurrencyDefinitionRegenInt;
}

namespace Entities {

class PeriodicOfferSelectorDefinitionProvider;

/// Due when a refilling currency is full again; none while it is full.
class CurrencyFullNotificationPreset final : public LocalNotificationPreset {
    REFLECTED(CurrencyFullNotificationPreset);

public:
    std::optional<ScheduleSetup> OnRescheduleRequest(NotificationData& customData) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    Ref<CurrencyDefinitionRegenInt> _Currency;
};

/// Due when a periodic offer's period ends, while the offer can be had.
class PeriodicOfferNotificationPreset final : public LocalNotificationPreset {
    REFLECTED(PeriodicOfferNotificationPreset);

public:
    std::optional<ScheduleSetup> OnRescheduleRequest(NotificationData& customData) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    Ref<ICondition> _condition;
    Ref<PeriodicOfferSelectorDefinitionProvider> _Offer;
};

}  // namespace Entities
