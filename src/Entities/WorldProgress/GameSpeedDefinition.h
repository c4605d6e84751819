/*
 * Holds two pairs of battle speeds and picks one by evaluating a condition at the time of each
 * request.
 */
#pragma once

#include "Engine/Assets/Asset.h"
#include "Entities/Prelude.h"
#include "Korrin/Conditions/ICondition.h"

namespace Entities {

/// How fast battles run: at first, and once their stage has been won. Members get a faster pair.
class GameSpeedDefinition final : public Asset {
    REFLECTED(GameSpeedDefinition);

public:
    // Nothing is cached, so the result can change between two calls when the condition does.
    float GetDefaultSpeed() const { return IsVip() ? _VipDefaultSpeed : _DefaultSpeed; }
    float GetAfterCompletionSpeed() const { return IsVip() ? _VipAfterCompletionSpeed : _AfterCompletionSpeed; }

    // These accessors return the stored values whatever the condition says.
    float BaseDefaultSpeed() const { return _DefaultSpeed; }
    float BaseAfterCompletionSpeed() const { return _AfterCompletionSpeed; }
    float VipDefaultSpeed() const { return _VipDefaultSpeed; }
    float VipAfterCompletionSpeed() const { return _VipAfterCompletionSpeed; }
    const Ref<ICondition>& VipCondition() const { return _VipCondition; }

private:
    // Without a condition nobody counts as a member, and the base pair applies.
    bool IsVip() const { return _VipCondition && _VipCondition->Evaluate(); }

    float _DefaultSpeed = 1.5f;
    float _AfterCompletionSpeed = 2;
    float _VipDefaultSpeed = 2;
    float _VipAfterCompletionSpeed = 2.5f;
    Ref<ICondition> _VipCondition;
};

}  // namespace Entities
