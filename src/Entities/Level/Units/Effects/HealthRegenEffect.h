#pragma once

#include "Entities/Level/Units/Effects/AEffectTypeDefinition.h"

namespace Entities {

/// One source of regeneration.
class HealthRegenEffectData final : public APeriodicEffectData {
    REFLECTED(HealthRegenEffectData);

public:
    Ref<AEffectData> GetCopy() const override;
    bool Equals(const AEffectData& other) const override;
    void PopulateParams(LocalizedString& text) const override;

    bool UseAbsoluteHealth() const { return _UseAbsoluteHealth; }
    /// In health points if absolute, otherwise in percent.
    float HealPerApplyInterval() const { return PerSecond() * _ApplyInterval; }
    void SetHealPerApplyInterval(float amount);

private:
    float PerSecond() const { return _UseAbsoluteHealth ? _AbsoluteHealthRegenPerSecond : _HealthPercentagePerSecond; }
    /// Its own authored values, to copy or compare.
    static auto Values(auto& data) {
        return std::tie(data._HealthPercentagePerSecond, data._UseAbsoluteHealth, data._AbsoluteHealthRegenPerSecond,
                        data._ApplyIntervalLocID, data._HealPerSecondLocID, data._HealPerIntervalLocID);
    }

    float _HealthPercentagePerSecond = 2;  ///< 100 is the whole maximum.
    bool _UseAbsoluteHealth = false;
    float _AbsoluteHealthRegenPerSecond = 0;
    // The names of a description's variables.
    std::string _ApplyIntervalLocID = "COOLDOWN";
    std::string _HealPerSecondLocID = "HEAL_PER_SECOND";
    std::string _HealPerIntervalLocID = "HEAL_PER_INTERVAL";
};

/// Heals its unit at intervals.
class HealthRegenEffectTypeDefinition final : public AEffectTypeDefinition<HealthRegenEffectData> {
    REFLECTED(HealthRegenEffectTypeDefinition);

public:
    Ref<AEffectInstance<>> CreateEffectInstance() override;
};

}  // namespace Entities
