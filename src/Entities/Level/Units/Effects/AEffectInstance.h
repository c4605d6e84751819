#pragma once

#include "Entities/Level/Units/Effects/AEffectTypeDefinition.h"

namespace Entities {

class EffectsController;

/// One type of effect at work on one unit, with an entry for each application that it has kept.
template <>
class AEffectInstance<void> : public virtual Object {
public:
    explicit AEffectInstance(AEffectTypeDefinition<>& definition) : _definition(&definition) {}

    const Ref<AEffectTypeDefinition<>>& EffectDefinition() const { return _definition; }
    virtual bool IsActive() const = 0;
    /// Data of another class is ignored.
    virtual void AddEffectEntry(AEffectData& data, EffectsController& controller) = 0;
    virtual void TickEffect(float deltaTime, EffectsController& controller) = 0;
    virtual void RemoveExpiredEffects(EffectsController& controller) = 0;
    /// Undoes what it did to the unit; once, when the controller drops it.
    virtual void Terminate(EffectsController& controller) {}

private:
    Ref<AEffectTypeDefinition<>> _definition;
};

/// An instance whose entries are TEffectData.
template <class TEffectData>
class AEffectInstance : public AEffectInstance<> {
public:
    explicit AEffectInstance(AEffectTypeDefinition<TEffectData>& definition) : AEffectInstance<>(definition) {}

    const std::vector<Ref<TEffectData>>& Data() const { return _data; }
    /// The type, as the kind whose entries these are.
    AEffectTypeDefinition<TEffectData>& TypedEffectDefinition() const {
        return static_cast<AEffectTypeDefinition<TEffectData>&>(*EffectDefinition());
    }
    bool IsActive() const final { return !_data.empty(); }

    void AddEffectEntry(AEffectData& data, EffectsController& controller) final {
        if (typeid(data) == typeid(TEffectData)) AddEffectInternal(static_cast<TEffectData&>(data), controller);
    }
    void TickEffect(float deltaTime, EffectsController& controller) override {
        for (const Ref<TEffectData>& entry : _data) entry->CurrentTime += deltaTime;
    }
    /// From the last entry to the first, each expired one leaves the list and then goes to RemoveEffectInternal.
    void RemoveExpiredEffects(EffectsController& controller) final {
        for (size_t index = _data.size(); index-- > 0;) {
            if (!_data[index]->IsExpired()) continue;
            const Ref<TEffectData> expired = std::move(_data[index]);
            _data.erase(_data.begin() + static_cast<std::ptrdiff_t>(index));
            RemoveEffectInternal(*expired, controller);
        }
    }
    void ClearData() { _data.clear(); }

protected:
    virtual void AddEffectInternal(TEffectData& data, EffectsController& controller) = 0;
    /// After an expired entry has left the list.
    virtual void RemoveEffectInternal(TEffectData& data, EffectsController& controller) {}

    /// For a kind that does not stack: a further application adds its duration to the first.
    void AddOrExtend(TEffectData& data) {
        if (_data.empty()) return _data.push_back(&data);
        _data.front()->SetDuration(_data.front()->Duration() + data.Duration());
    }

    std::vector<Ref<TEffectData>> _data;
};

}  // namespace Entities
