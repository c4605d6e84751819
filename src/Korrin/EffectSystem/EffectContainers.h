#pragma once

#include <functional>

#include "Korrin/DataStructures/PriorityList.h"
#include "Korrin/EffectSystem/Effect.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Effects to look at. Each query adds what it finds to `destination`, the highest priority first.
class IReadonlyEffectContainer : public virtual Object {
public:
    /// In the order of adding. `visit` must not change the container.
    virtual void ForEachEffect(const std::function<void(IEffect&)>& visit) const = 0;

    bool HasEffects() const { return ContainsEffect<IEffect>(); }

    // The queries are the extension operations below, which any set of effects answers alike.
    template <class T>
    bool ContainsEffect() const;
    IntPriorityList<IEffect> GetEffects(IntPriorityList<IEffect> destination = {}) const;
    template <class T>
    IntPriorityList<T> GetFilteredEffects(IntPriorityList<T> destination = {}) const;
    template <class TFiltered, class TBase>
    IntPriorityList<TBase> CastFilteredEffects(IntPriorityList<TBase> destination = {},
                                               const std::function<bool(TFiltered&)>& filter = {}) const;
    template <class T>
    IntPriorityList<T> GetFilteredTriggerEffects(const EffectTriggerDefinition& trigger,
                                                 IntPriorityList<T> destination = {}) const;

    ListenerList<IReadonlyEffectContainer&> OnEffectsUpdatedEvent;
};

/// The queries over a set of effects, which the containers answer with: a container's, or a list that some object owns
/// and saves. Missing entries of a list are passed over.
namespace EffectContainerExtensionMethods {

using EffectList = std::span<const Ref<IEffect>>;

namespace Detail {
inline void ForEach(const IReadonlyEffectContainer& effects, const std::function<void(IEffect&)>& visit) {
    effects.ForEachEffect(visit);
}
inline void ForEach(EffectList effects, const std::function<void(IEffect&)>& visit) {
    for (const Ref<IEffect>& effect : effects) {
        if (effect) visit(*effect);
    }
}
}  // namespace Detail

template <class T, class Effects>
bool ContainsEffect(const Effects& effects) {
    bool found = false;
    Detail::ForEach(effects, [&](IEffect& effect) { found = found || Cast<T>(&effect); });
    return found;
}

template <class TFiltered, class TBase, class Effects>
IntPriorityList<TBase> CastFilteredEffects(const Effects& effects, IntPriorityList<TBase> destination,
                                           const std::function<bool(TFiltered&)>& filter = {}) {
    Detail::ForEach(effects, [&](IEffect& effect) {
        auto* match = Cast<TFiltered>(&effect);
        if (match && (!filter || filter(*match))) destination.Add(match);
    });
    return destination;
}

template <class T, class Effects>
IntPriorityList<T> GetFilteredEffects(const Effects& effects, IntPriorityList<T> destination) {
    return CastFilteredEffects<T, T>(effects, std::move(destination));
}

template <class Effects>
IntPriorityList<IEffect> GetEffects(const Effects& effects, IntPriorityList<IEffect> destination) {
    return GetFilteredEffects(effects, std::move(destination));
}

/// The effects of class T that listen to the trigger.
template <class T, class Effects>
IntPriorityList<T> GetFilteredTriggerEffects(const Effects& effects, const EffectTriggerDefinition& trigger,
                                             IntPriorityList<T> destination) {
    return CastFilteredEffects<T, T>(effects, std::move(destination),
                                     [&](T& effect) { return effect.ListensTo(trigger); });
}

}  // namespace EffectContainerExtensionMethods

template <class T>
bool IReadonlyEffectContainer::ContainsEffect() const {
    return EffectContainerExtensionMethods::ContainsEffect<T>(*this);
}
inline IntPriorityList<IEffect> IReadonlyEffectContainer::GetEffects(IntPriorityList<IEffect> destination) const {
    return EffectContainerExtensionMethods::GetEffects(*this, std::move(destination));
}
template <class T>
IntPriorityList<T> IReadonlyEffectContainer::GetFilteredEffects(IntPriorityList<T> destination) const {
    return EffectContainerExtensionMethods::GetFilteredEffects(*this, std::move(destination));
}
template <class TFiltered, class TBase>
IntPriorityList<TBase> IReadonlyEffectContainer::CastFilteredEffects(
    IntPriorityList<TBase> destination, const std::function<bool(TFiltered&)>& filter) const {
    return EffectContainerExtensionMethods::CastFilteredEffects<TFiltered, TBase>(*this, std::move(destination),
                                                                                  filter);
}
template <class T>
IntPriorityList<T> IReadonlyEffectContainer::GetFilteredTriggerEffects(const EffectTriggerDefinition& trigger,
                                                                       IntPriorityList<T> destination) const {
    return EffectContainerExtensionMethods::GetFilteredTriggerEffects(*this, trigger, std::move(destination));
}

/// Holds effects, and lets go of those that expire or are disposed.
class IEffectContainer : public IReadonlyEffectContainer {
public:
    virtual void AddEffect(IEffect& effect, bool dispatchChangeEvent = true) = 0;
    virtual bool RemoveEffect(IEffect& effect, bool dispatchChangeEvent = true) = 0;
};

/// A container over a list of effects, its own or another object's.
class AEffectListContainer : public IEffectContainer {
public:
    void AddEffect(IEffect& effect, bool dispatch = true) override;
    bool RemoveEffect(IEffect& effect, bool dispatch = true) override;
    void ForEachEffect(const std::function<void(IEffect&)>& visit) const override;

protected:
    virtual std::vector<Ref<IEffect>>& List() = 0;
    /// For effects that got into the list by another way than AddEffect.
    void WatchListedEffects();

private:
    void Watch(IEffect& effect);
    void OnEffectEnded(AEffect& effect) { RemoveEffect(effect); }
    void OnEffectChanged(AEffect&) { OnEffectsUpdatedEvent(*this); }
};

/// Owns and saves a list of effects.
class IEffectDataContainer : public virtual Object {
public:
    virtual std::vector<Ref<IEffect>>& EffectsData() = 0;
};

/// Shows its effects.
class IHasReadonlyEffectContainer : public virtual Object {
public:
    virtual IReadonlyEffectContainer& GetEffectContainer() = 0;
};

/// Lets others change its effects.
class IHasEffectContainer : public IHasReadonlyEffectContainer {
public:
    IEffectContainer& GetEffectContainer() override = 0;
};

/// A container with a saved list of its own.
class EffectContainer final : public AEffectListContainer {
    REFLECTED(EffectContainer);

public:
    const std::vector<Ref<IEffect>>& Effects() const { return _effects; }

private:
    std::vector<Ref<IEffect>>& List() override { return _effects; }

    std::vector<Ref<IEffect>> _effects;
};

/// A container over another object's list. That object must outlive it.
class EffectContainerProxy final : public AEffectListContainer {
public:
    explicit EffectContainerProxy(IEffectDataContainer& data) : _effectDataContainer(&data) { WatchListedEffects(); }

private:
    std::vector<Ref<IEffect>>& List() override { return _effectDataContainer->EffectsData(); }

    Weak<IEffectDataContainer> _effectDataContainer;
};

/// Several containers, seen as one.
class IEffectContainerGroup : public IReadonlyEffectContainer {
public:
    virtual void AddEffectContainer(IReadonlyEffectContainer& container, bool dispatchChangeEvent = true) = 0;
    virtual bool RemoveEffectContainer(IReadonlyEffectContainer& container, bool dispatchChangeEvent = true) = 0;
};

class EffectContainerGroup final : public IEffectContainerGroup {
public:
    void AddEffectContainer(IReadonlyEffectContainer& container, bool dispatchChangeEvent = true) override;
    bool RemoveEffectContainer(IReadonlyEffectContainer& container, bool dispatchChangeEvent = true) override;
    void ForEachEffect(const std::function<void(IEffect&)>& visit) const override;

    /// Tells only the effects of that class that listen to the trigger, by priority. The list is borrowed from the
    /// pool, and goes back to it whatever an effect throws.
    template <class T>
    void ActivateTriggerEffects(EffectTriggerDefinition& trigger, Object* target = nullptr,
                                EffectArguments arguments = {}) {
        TempPriorityList<Ref<T>> effects;
        ForEachEffect([&](IEffect& effect) {
            if (T* listener = Cast<T>(&effect); listener && listener->ListensTo(trigger)) effects.Add(listener);
        });
        for (const Ref<T>& effect : effects) effect->OnTriggerActivated(trigger, target, arguments);
    }

private:
    void OnContainerUpdated(IReadonlyEffectContainer&) { OnEffectsUpdatedEvent(*this); }

    std::vector<Ref<IReadonlyEffectContainer>> _effectContainers;
};

/// Fires triggers.
namespace TriggerEffectExtensions {

/// Tells every effect of the group, also one that an earlier one has ended.
void TriggerEffects(EffectTriggerDefinition& trigger, const IReadonlyEffectContainer& group, Object* target = nullptr,
                    EffectArguments arguments = {});

}  // namespace TriggerEffectExtensions

}  // namespace Korrin
