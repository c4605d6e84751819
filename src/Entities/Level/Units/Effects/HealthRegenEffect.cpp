/*
 * Implements healing at intervals, in health points or in percent of the maximum. The data stores
 * a rate per second, and both the tick and the description derive the amount per interval from it.
 * Applications stack, each with its own clock, and the instance switches on no visual.
 */
#include "Entities/Level/Units/Effects/HealthRegenEffect.h"

#include "Engine/Format/Format.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/Effects/APeriodicEffectInstance.h"

namespace Entities {

REFLECT(HealthRegenEffectData, APeriodicEffectData) {
    FIELD(_HealthPercentagePerSecond).Json("healthPercentagePerSecond");
    FIELD(_UseAbsoluteHealth).Json("useAbsoluteHealth");
    FIELD(_AbsoluteHealthRegenPerSecond).Json("absoluteHealthRegenPerSecond");
    FIELD(_ApplyIntervalLocID).Json("applyIntervalLocID");
    FIELD(_HealPerSecondLocID).Json("healPerSecondLocID");
    FIELD(_HealPerIntervalLocID).Json("healPerIntervalLocID");
}

REFLECT(HealthRegenEffectTypeDefinition, AEffectTypeDefinition<>) {}

namespace {

class HealthEffectRegenInstance final : public APeriodicEffectInstance<HealthRegenEffectData> {
public:
    using APeriodicEffectInstance::APeriodicEffectInstance;

private:
    void ApplyTick(const HealthRegenEffectData& entry, IUnit& unit) const override {
        // The flag on the entry decides the unit of this amount, so it must also choose the call.
        // At 2 percent a second and an interval of 0.5, a tick heals 1 percent.
        const float amount = entry.HealPerApplyInterval();
        entry.UseAbsoluteHealth() ? unit.Heal(amount) : unit.HealByPercent(amount);
    }
};

}  // namespace

Ref<AEffectData> HealthRegenEffectData::GetCopy() const {
    const auto copy = New<HealthRegenEffectData>();
    CopyTimingTo(*copy);
    // Values ties references, so this assignment writes straight into the copy's fields. A new
    // authored field must join that list to be copied and compared.
    Values(*copy) = Values(*this);
    return copy;
}

bool HealthRegenEffectData::Equals(const AEffectData& other) const {
    return APeriodicEffectData::Equals(other) &&
           Values(*this) == Values(static_cast<const HealthRegenEffectData&>(other));
}

void HealthRegenEffectData::PopulateParams(LocalizedString& text) const {
    // A variable whose authored name is empty is left out of the description.
    const auto set = [&](const std::string& name, const std::string& value) {
        if (!name.empty()) text.Set(name, value);
    };
    // The percentage is authored in percent already (2 is 2 % a second), so it is not multiplied by 100 again.
    const auto heal = [&](float amount) {
        return _UseAbsoluteHealth ? FormatNumber(amount, "N0") : FormatNumber(amount / 100, "0.##%");
    };
    set(_ApplyIntervalLocID, FormatNumber(_ApplyInterval, "#.#"));
    set(_HealPerSecondLocID, heal(PerSecond()));
    set(_HealPerIntervalLocID, heal(HealPerApplyInterval()));
}

// The inverse of HealPerApplyInterval: 6 per tick at an interval of 3 is stored as 2 a second. It
// writes only the rate that the current mode reads, and the interval must not be 0.
void HealthRegenEffectData::SetHealPerApplyInterval(float amount) {
    (_UseAbsoluteHealth ? _AbsoluteHealthRegenPerSecond : _HealthPercentagePerSecond) = amount / _ApplyInterval;
}

Ref<AEffectInstance<>> HealthRegenEffectTypeDefinition::CreateEffectInstance() {
    return New<HealthEffectRegenInstance>(*this);
}

}  // namespace Entities
