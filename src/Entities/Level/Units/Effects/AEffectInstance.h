#pragma once

#include "Entities/Level/Units/Effects/AEffectTypeDefinition.h"

namespace Entities {

class EffectsController;

/// One type of effect at work on one unit, with an entry for each application that it has kept.
class AEffectInstance : public virtual Object {
public:
    explicit AEffectInstance(AEffectTypeDefinition& definition) : _definition(&definition) {}

    const Ref<AEffectTypeDefinition>& EffectDefinition() const { return _definition; }
    virtual bool IsActive() const = 0;
    /// Data of another class is ignored.
    virtual void AddEffectEntry(AEffectData& data, EffectsController& controller) = 0;
    virtual void TickEffect(float deltaTime, EffectsController& controller) = 0;
    virtual void RemoveExpiredEffects() = 0;
    /// Undoes what it did to the unit; once, when the controller drops it.
    virtual void Terminate(EffectsController& controller) {}

private:
    Ref<AEffectTypeDefinition> _definition;
};

/// An instance whose entries are TData.
template <class TData>
class AEffectInstanceOf : public AEffectInstance {
public:
    using AEffectInstance::AEffectInstance;

    const std::vector<Ref<TData>>& Data() const { return _data; }
    bool IsActive() const final { return !_data.empty(); }

    void AddEffectEntry(AEffectData& data, EffectsController& controller) final {
        if (typeid(data) == typeid(TData)) AddEffectInternal(static_cast<TData&>(data), controller);
    }
    void TickEffect(float deltaTime, EffectsController& controller) override {
        for (const Ref<TData>& entry : _data) entry->CurrentTime += deltaTime;
    }
    void RemoveExpiredEffects() final {
        std::erase_if(_data, [](const Ref<TData>& entry) { return entry->IsExpired(); });
    }

protected:
    virtual void AddEffectInternal(TData& data, EffectsController& controller) = 0;

    /// For a kind that does not stack: a further application adds its duration to the first.
    void AddOrExtend(TData& data) {
        if (_data.empty()) return _data.push_back(&data);
        _data.front()->SetDuration(_data.front()->Duration() + data.Duration());
    }

    std::vector<Ref<TData>> _data;
};

}  // namespace Entities
