#include "Entities/Level/Units/Effects/EffectsController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/Units/Effects/AEffectInstance.h"
#include "Entities/Level/Units/Effects/EffectWithData.h"
#include "Entities/Level/Units/IUnit.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT_STRUCT(EffectsVisualEntry) {
    FIELD(_EffectType).Required();
    FIELD(_EffectActiveToggle).Required();
}

REFLECT(EffectsController, Component) {
    FIELD(_EffectVisuals);
}

void EffectsController::Initialize(IUnit& unit, std::vector<Ref<AEffectTypeDefinition<>>> ignoredEffects) {
    RemoveAllEffects();
    _unit = &unit;
    _ignoredEffects = std::move(ignoredEffects);
    for (const EffectsVisualEntry& visual : _EffectVisuals) visual._EffectActiveToggle->SetState(false);
}

AEffectInstance<>* EffectsController::ApplyEffect(AEffectTypeDefinition<>& type, const Ref<AEffectData>& data) {
    if (!data || !_unit || !_unit->IsAlive()) return nullptr;
    if (std::ranges::find(_ignoredEffects, &type, &Ref<AEffectTypeDefinition<>>::Get) != _ignoredEffects.end())
        return nullptr;

    Ref<AEffectInstance<>> instance = Find(&type);
    if (!instance) {
        instance = type.CreateEffectInstance();
        if (!instance) return nullptr;
        _effects.push_back(instance);
        ResumeHook(FRAME_UPDATE);
    }
    // Each kind shows its own visual, or none.
    instance->AddEffectEntry(*data, *this);
    return instance.Get();
}

void EffectsController::ApplyEffects(std::span<const EffectWithData> effects) {
    for (const EffectWithData& effect : effects) ApplyEffect(*effect.Effect(), effect.Data()->GetCopy());
}

bool EffectsController::IsEffectActive(const AEffectTypeDefinition<>* type) const {
    const AEffectInstance<>* instance = Find(type);
    return instance && instance->IsActive();
}

void EffectsController::RemoveEffect(AEffectInstance<>& instance) {
    if (std::erase(_effects, &instance) > 0) End(instance);
}

void EffectsController::RemoveAllEffects() {
    for (const Ref<AEffectInstance<>>& instance : std::exchange(_effects, {})) End(*instance);
}

void EffectsController::End(AEffectInstance<>& instance) {
    ToggleEffect(*instance.EffectDefinition(), false);
    // A unit can be destroyed from inside the signal that ends its life.
    if (_unit) instance.Terminate(*this);
}

void EffectsController::ToggleEffect(const AEffectTypeDefinition<>& type, bool active) {
    for (const EffectsVisualEntry& visual : _EffectVisuals) {
        if (visual._EffectType == &type && visual._EffectActiveToggle) visual._EffectActiveToggle->SetState(active);
    }
}

void EffectsController::OnFrameUpdate() {
    // A tick may kill the unit, which empties the list, so each turn looks at its size again.
    for (size_t i = _effects.size(); i-- > 0;) {
        if (i < _effects.size()) _effects[i]->TickEffect(Time::DeltaTime(), *this);
    }
    for (size_t i = _effects.size(); i-- > 0;) {
        if (i >= _effects.size()) continue;
        AEffectInstance<>& instance = *_effects[i];
        instance.RemoveExpiredEffects(*this);
        if (!instance.IsActive()) RemoveEffect(instance);
    }
    // Most units have no effect most of the time. The ticks of different units must keep their order, which decides
    // the order of their kills, so the hook pauses in its place rather than sleeping.
    if (_effects.empty()) PauseHook(FRAME_UPDATE);
}

AEffectInstance<>* EffectsController::Find(const AEffectTypeDefinition<>* type) const {
    for (const Ref<AEffectInstance<>>& instance : _effects) {
        if (instance->EffectDefinition().Get() == type) return instance.Get();
    }
    return nullptr;
}

}  // namespace Entities
