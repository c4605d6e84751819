/*
 * Implements an effect that attacks its unit once per interval, each application stacking as an
 * entry with its own clock. A hit or an attribute can first rewrite the tick damage or the
 * duration of the data; the instance then keeps the data and attacks with it on each tick. The
 * duration lives twice, in the expiration that ends the entry and in a stat made on demand, and
 * SetDuration brings the two together.
 */
#include "Entities/Level/Units/Effects/DamageOverTimeEffect.h"

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/Units/Effects/APeriodicEffectInstance.h"
#include "Entities/Modifiers/GlobalAttributes.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(DamageOverTimeEffectData, APeriodicEffectData) {
    FIELD(_AttackInfo).Json("attackInfo");
    // Goes through the accessors so that setting it also rebuilds the expiration; it reads as
    // empty until the stat exists.
    type.Property("DotDuration", &DamageOverTimeEffectData::StatDuration, &DamageOverTimeEffectData::SetDuration);
}

REFLECT(DamageOverTimeEffectTypeDefinition, AEffectTypeDefinition<>) {
    type.With(AssetMenu("Pellar/Effects/Damage Over Time", "NewDamageOverTimeEffect"));
    FIELD(_SetDamageFromHit);
    FIELD(_DamageFromHitModifier);
}

namespace {

class DamageOverTimeEffectInstance final : public APeriodicEffectInstance<DamageOverTimeEffectData> {
public:
    using APeriodicEffectInstance::APeriodicEffectInstance;

private:
    // Only switches the visual on; the controller switches it off when it ends the instance, after
    // the last entry has gone.
    void AddEffectInternal(DamageOverTimeEffectData& data, EffectsController& controller) override {
        APeriodicEffectInstance::AddEffectInternal(data, controller);
        controller.ToggleEffect(*EffectDefinition(), true);
    }

    void ApplyTick(const DamageOverTimeEffectData& entry, IUnit& unit) const override {
        AGame::Service<LevelManager>()->InitiateAttack(nullptr, unit, entry.GetAttackInfo(), unit.Position());
    }
};

}  // namespace

Ref<AEffectData> DamageOverTimeEffectData::GetCopy() const {
    const auto copy = New<DamageOverTimeEffectData>();
    CopyTimingTo(*copy);
    copy->_AttackInfo = _AttackInfo;
    // Must follow CopyTimingTo, since SetDuration replaces the expiration that the copy holds by
    // then. The stat's current value becomes the copy's base value.
    copy->SetDuration(StatDuration());
    return copy;
}

bool DamageOverTimeEffectData::Equals(const AEffectData& other) const {
    if (!APeriodicEffectData::Equals(other)) return false;
    // The cast relies on the base comparison having refused data of another class.
    const AttackInfo& theirs = static_cast<const DamageOverTimeEffectData&>(other)._AttackInfo;
    return _AttackInfo.BaseDamage == theirs.BaseDamage && _AttackInfo.DamageVariability == theirs.DamageVariability &&
           _AttackInfo.DamageType() == theirs.DamageType();
}

void DamageOverTimeEffectData::PopulateParams(LocalizedString& text) const {
    text.Set("DAMAGE", _AttackInfo.BaseDamage).Set("COOLDOWN", _ApplyInterval);
    if (const auto* timed = Cast<DurationEffectExpiration>(_Expiration.Get())) text.Set("DURATION", timed->Duration());
}

void DamageOverTimeEffectData::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    const float* number = std::get_if<float>(&value);
    if (!number) return;
    // The attribute is per second but the data holds damage per tick: 10 a second at an interval
    // of 0.5 gives 5.
    if (GlobalAttributes::DotDamagePerSecond() == &attribute) SetTickDamage(*number * _ApplyInterval);
    if (GlobalAttributes::DotDuration() == &attribute) SetDuration(*number);
}

// Created at the first request, from the expiration's duration, or 0 if it has none. Changing the
// stat through this reference leaves this data's own expiration as it was.
FloatModifiableVariable& DamageOverTimeEffectData::DotDuration() {
    if (_dotDuration) return *_dotDuration;
    const auto* timed = Cast<DurationEffectExpiration>(_Expiration.Get());
    return _dotDuration.emplace(timed ? timed->Duration() : 0);
}

std::optional<float> DamageOverTimeEffectData::StatDuration() const {
    return _dotDuration ? std::optional(_dotDuration->CurrentValue()) : std::nullopt;
}

void DamageOverTimeEffectData::SetDuration(std::optional<float> seconds) {
    if (!seconds) return;
    DotDuration().SetBaseValue(*seconds);
    // Built from the stat, not from the argument. An expiration of another kind stays, and then
    // only the stat changes.
    if (Cast<DurationEffectExpiration>(_Expiration)) _Expiration = New<DurationEffectExpiration>(DotDuration());
}

Ref<AEffectInstance<>> DamageOverTimeEffectTypeDefinition::CreateEffectInstance() {
    return New<DamageOverTimeEffectInstance>(*this);
}

Ref<AEffectData> DamageOverTimeEffectTypeDefinition::ProcessEffectData(Ref<AEffectData> effectData, const AHitModifier&,
                                                                       const AttackInfo& attackInfo) const {
    auto* data = Cast<DamageOverTimeEffectData>(effectData.Get());
    // Writes into the data it was given, so the caller must pass a copy. A hit of 40 with a
    // modifier of 0.25 makes each tick deal 10, whatever the interval.
    if (_SetDamageFromHit && data) data->SetTickDamage(attackInfo.BaseDamage * _DamageFromHitModifier);
    return effectData;
}

}  // namespace Entities
