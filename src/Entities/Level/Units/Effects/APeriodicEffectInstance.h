#pragma once

#include "Entities/Level/Units/Effects/AEffectInstance.h"
#include "Entities/Level/Units/Effects/EffectsController.h"
#include "Entities/Level/Units/IUnit.h"

namespace Entities {

/// An effect whose applications stack: each acts at its intervals, on a clock of its own.
template <std::derived_from<APeriodicEffectData> TEffectData>
class APeriodicEffectInstance : public AEffectInstance<TEffectData> {
public:
    using AEffectInstance<TEffectData>::AEffectInstance;

    void TickEffect(float deltaTime, EffectsController& controller) final {
        AEffectInstance<TEffectData>::TickEffect(deltaTime, controller);
        IUnit& unit = controller.Unit();
        // By index, since a tick may apply the effect again.
        for (size_t i = 0; i < this->_data.size(); ++i) {
            TEffectData& entry = *this->_data[i];
            while (unit.IsAlive() && entry.TryTakeTick()) ApplyTick(entry, unit);
        }
        if (!unit.IsAlive()) this->ClearData();
    }

protected:
    virtual void ApplyTick(const TEffectData& entry, IUnit& unit) const = 0;
    /// Its own clock starts at the application: the first tick falls one interval later.
    void AddEffectInternal(TEffectData& data, EffectsController&) override {
        data.LastApplyTime = 0;
        this->_data.emplace_back(&data);
    }
};

}  // namespace Entities
