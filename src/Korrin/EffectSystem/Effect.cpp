/*
 * Implements how effects count down, expire, react to triggers and pass their values to copies.
 * The owner reports uses, turns and triggers; the matching expiration decides, and Expire tells
 * the listeners.
 */
#include "Korrin/EffectSystem/Effect.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(AEffectOrigin, Object) {}

REFLECT(AEffect, Object) {
    FIELD(_Priority).Json("Prt");
    FIELD(_expirationMods).Json("ExpMods").Alias("ExpirationMods");
    FIELD(_EffectOrigin).Json("Src");
}

REFLECT(ATriggerEffect, AEffect) {
    FIELD(_triggers).Json("Trigs").Alias("Triggers");
}

bool AEffect::OnEffectApplied() {
    const auto uses = TryGetExpirationMod<UseCountEffectExpiration>();
    // Without a use count the effect does not expire by being applied, and the answer is false.
    return uses && CountDown(uses->RemainingUses);
}

bool AEffect::OnTurnIncrement() {
    const auto turns = TryGetExpirationMod<TurnsEffectExpiration>();
    return turns && CountDown(turns->RemainingTurns);
}

// Counts down and expires below 1: 2 becomes 1 and the effect stays, 1 becomes 0 and it expires. A
// count already at 0 or less expires again on each call, and the decrement stops at INT16_MIN.
bool AEffect::CountDown(int& remaining) {
    if (remaining > INT16_MIN) --remaining;
    if (remaining >= 1) return false;
    Expire();
    return true;
}

void AEffect::OnTriggerActivated(EffectTriggerDefinition& trigger, Object*, EffectArguments) {
    const auto expiration = TryGetExpirationMod<TriggerEffectExpiration>();
    if (expiration && expiration->TryExpire(trigger)) Expire();
}

void AEffect::SetEffectOrigin(Ref<AEffectOrigin> origin) {
    // Only warns; the new origin still replaces the old one.
    if (_EffectOrigin) Debug::LogWarning("Overwriting existing effect origin");
    _EffectOrigin = std::move(origin);
}

void AEffect::Dispose() {
    // Raised first, so listeners still see the expirations, and before the loop clears the list
    // being called.
    OnDisposeEvent(*this);
    _expirationMods.clear();
    for (auto* listeners : {&OnExpiredEvent, &OnEffectChanged, &OnDisposeEvent}) listeners->Clear();
}

void AEffect::CopyValuesTo(AEffect& target) const {
    target._Priority = _Priority;
    if (_expirationMods.empty()) return;
    target._expirationMods = _expirationMods;
    // The assignment shared the expiration objects; copying each one keeps a countdown on the
    // target from lowering this effect's count.
    for (Ref<AEffectExpiration>& expiration : target._expirationMods) expiration = expiration->GetCopy();
    target._EffectOrigin = _EffectOrigin;
}

bool ITriggerEffect::ListensTo(const EffectTriggerDefinition& trigger) const {
    return std::ranges::any_of(Triggers(), [&](const auto& own) { return own == &trigger; });
}

void ATriggerEffect::OnTriggerActivated(EffectTriggerDefinition& trigger, Object* target, EffectArguments arguments) {
    // Expiration comes first, so an effect that ends on this trigger still reacts to it, after its
    // expiry listeners have run.
    AEffect::OnTriggerActivated(trigger, target, arguments);
    if (ListensTo(trigger)) OnEffectTriggered(trigger, target, arguments);
}

void ATriggerEffect::CopyValuesTo(AEffect& target) const {
    AEffect::CopyValuesTo(target);
    // A target of another class gets the base values alone, and an empty trigger list leaves the
    // target's own triggers in place.
    if (auto* triggered = Cast<ATriggerEffect>(&target); triggered && HasTriggers()) triggered->_triggers = _triggers;
}

}  // namespace Korrin
