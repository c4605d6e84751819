#pragma once

#include "Korrin/Conditions/ConditionBases.h"

namespace Korrin::inline Adverts {

/// Whether remove-ads holds, owned or forced. False without the ads service.
class HasRemoveAdsCondition final : public ABoolCondition {
    REFLECTED(HasRemoveAdsCondition);

public:
    bool GetValue() const override;
};

/// Whether remove-ads is forced. False without the ads service.
class ForceRemoveAdsCondition final : public ABoolCondition {
    REFLECTED(ForceRemoveAdsCondition);

public:
    bool GetValue() const override;
};

}  // namespace Korrin::inline Adverts
