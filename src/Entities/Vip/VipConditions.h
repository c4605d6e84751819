#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/ConditionBases.h"

// Whether a membership runs, for authored data such as the game speeds. Each is false without the membership service.
namespace Entities {

class AnyVipActiveCondition final : public ABoolCondition {
    REFLECTED(AnyVipActiveCondition);

public:
    bool GetValue() const override;
};

class VipBasicActiveCondition final : public ABoolCondition {
    REFLECTED(VipBasicActiveCondition);

public:
    bool GetValue() const override;
};

class VipPremiumActiveCondition final : public ABoolCondition {
    REFLECTED(VipPremiumActiveCondition);

public:
    bool GetValue() const override;
};

}  // namespace Entities
