/*
 * Defines the conditions that end an effect: a number of turns, a number of uses, or a trigger.
 * The counts are plain numbers that AEffect lowers, while the trigger condition keeps its own
 * flag.
 */
#include "Korrin/EffectSystem/EffectExpirations.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Korrin {

/// Has saves store triggers by id.
class EffectTriggerTranslator final : public ADefinitionsTranslator<EffectTriggerDefinition, EffectTriggerTranslator> {
    REFLECTED(EffectTriggerTranslator);
};

REFLECT(EffectTriggerTranslator, ADefinitionsTranslator) {}
REFLECT(EffectTriggerDefinition, SavedDefinition) {
    type.With(AssetMenu("Korrin/Effect System/Trigger Definition", "EffectTriggerDefinition"));
}

REFLECT(TurnsEffectExpiration, AEffectExpiration) {
    type.JsonName("EffExpirTurn");
    FIELD(RemainingTurns).Json("RT");
}

REFLECT(UseCountEffectExpiration, AEffectExpiration) {
    type.JsonName("EffExpirUse");
    FIELD(RemainingUses).Json("RT");
}

REFLECT(TriggerEffectExpiration, AEffectExpiration) {
    type.JsonName("_TrgrEE");
    FIELD(_IsExpired).Json("isExpired");
    FIELD(_Triggers).Json("trigger");
}

namespace {

/// Saves hold the counts in 16 bits.
int ToCount(int count) {
    // 40000 becomes 32767 and -40000 becomes -32768; values between pass unchanged.
    // AEffect::CountDown keeps to the same lower bound.
    return std::clamp(count, INT16_MIN, INT16_MAX);
}

}  // namespace

TurnsEffectExpiration::TurnsEffectExpiration(int remainingTurns) : RemainingTurns(ToCount(remainingTurns)) {}

UseCountEffectExpiration::UseCountEffectExpiration(int remainingUses) : RemainingUses(ToCount(remainingUses)) {}

bool TriggerEffectExpiration::TryExpire(const EffectTriggerDefinition& trigger) {
    // The flag is never reset here, so after one match every later call answers true, even for an
    // unrelated trigger. With no triggers listed, a call cannot set it.
    if (std::ranges::any_of(_Triggers, [&](const auto& own) { return own == &trigger; })) _IsExpired = true;
    return _IsExpired;
}

Ref<AEffectExpiration> TriggerEffectExpiration::GetCopy() const {
    const auto copy = New<TriggerEffectExpiration>(_Triggers);
    // The constructor receives only the triggers, so the flag is carried over separately;
    // otherwise the copy would lose an expiry that had already happened.
    copy->_IsExpired = _IsExpired;
    return copy;
}

}  // namespace Korrin
