#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Analytics/AAnalyticsModule.h"

namespace Entities {

struct QuickMatchEvent;

/// Reports each quick match: what it cost, whether an advert paid for it, and what it paid.
class QuickMatchAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(QuickMatchAnalyticsModule);

public:
    static constexpr const char* PARAM_QUICK_MATCH = "quick_match";
    static constexpr const char* PARAM_AD_WATCHED = "ad_watched";

private:
    void RegisterListeners() override;
    void OnQuickMatch(const QuickMatchEvent& match);
};

}  // namespace Entities
