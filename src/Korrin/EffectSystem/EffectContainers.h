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
    virtual void ForEachEffect(const std::function<void(AEffect&)>& visit) const = 0;

    bool HasEffects() const { return ContainsEffect<AEffect>(); }

    // The queries are the extension operations below, which any set of effects answers alike.
    template <class T>
    bool ContainsEffect() const;
    IntPriorityList<AEffect> GetEffects(IntPriorityList<AEffect> destination = {}) const;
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

/// The queries over a set of effects, which the containers answer with.
namespace EffectContainerExtensionMethods {

template <class T>
bool ContainsEffect(const IReadonlyEffectContainer& effects) {
    bool found = false;
    effects.ForEachEffect([&](AEffect& effect) { found = found || Cast<T>(&effect); });
    return found;
}

template <class TFiltered, class TBase>
IntPriorityList<TBase> CastFilteredEffects(const IReadonlyEffectContainer& effects, IntPriorityList<TBase> destination,
                                           const std::function<bool(TFiltered&)>& filter = {}) {
    effects.ForEachEffect([&](AEffect& effect) {
        auto* match = Cast<TFiltered>(&effect);
        if (match && (!filter || filter(*match))) destination.Add(match);
    });
    return destination;
}

template <class T>
IntPriorityList<T> GetFilteredEffects(const IReadonlyEffectContainer& effects, IntPriorityList<T> destination) {
    return CastFilteredEffects<T, T>(effects, std::move(destination));
}

inline IntPriorityList<AEffect> GetEffects(const IReadonlyEffectContainer& effects,
                                           IntPriorityList<AEffect> destination) {
    return GetFilteredEffects(effects, std::move(destination));
}

/// The effects of class T that listen to the trigger.
template <class T>
IntPriorityList<T> GetFilteredTriggerEffects(const IReadonlyEffectContainer& effects,
                                             const EffectTriggerDefinition& trigger, IntPriorityList<T> destination) {
    return CastFilteredEffects<T, T>(effects, std::move(destination),
                                     [&](T& effect) { return effect.ListensTo(trigger); });
}

}  // namespace EffectContainerExtensionMethods

template <class T>
bool IReadonlyEffectContainer::ContainsEffect() const {
    return EffectContainerExtensionMethods::ContainsEffect<T>(*this);
}
inline IntPriorityList<AEffect> IReadonlyEffectContainer::GetEffects(IntPriorityList<AEffect> destination) const {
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
    void AddEffect(AEffect& effect, bool dispatchChangeEvent = true);
    bool RemoveEffect(AEffect& effect, bool dispatchChangeEvent = true);
    void ForEachEffect(const std::function<void(AEffect&)>& visit) const override;

protected:
    virtual std::vector<Ref<AEffect>>& List() = 0;
    /// For effects that got into the list by another way than AddEffect.
    void WatchListedEffects();

private:
    void Watch(AEffect& effect);
    void OnEffectEnded(AEffect& effect) { RemoveEffect(effect); }
    void OnEffectChanged(AEffect&) { OnEffectsUpdatedEvent(*this); }
};

/// Owns and saves a list of effects.
class IEffectDataContainer : public virtual Object {
public:
    virtual std::vector<Ref<AEffect>>& EffectsData() = 0;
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
class EffectContainer final : public IEffectContainer {
    REFLECTED(EffectContainer);

public:
    const std::vector<Ref<AEffect>>& Effects() const { return _Effects; }

private:
    std::vector<Ref<AEffect>>& List() override { return _Effects; }

    std::vector<Ref<AEffect>> _Effects;
};

/// A container over another object's list. That object must outlive it.
class EffectContainerProxy final : public IEffectContainer {
public:
    explicit EffectContainerProxy(IEffectDataContainer& data) : _effectDataContainer(&data) { WatchListedEffects(); }

private:
    std::vector<Ref<AEffect>>& List() override { return _effectDataContainer->EffectsData(); }

    Weak<IEffectDataContainer> _effectDataContainer;
};

/// Several containers, seen as one.
class EffectContainerGroup final : public IReadonlyEffectContainer {
public:
    void AddEffectContainer(IReadonlyEffectContainer& container, bool dispatchChangeEvent = true);
    bool RemoveEffectContainer(IReadonlyEffectContainer& container, bool dispatchChangeEvent = true);
    void ForEachEffect(const std::function<void(AEffect&)>& visit) const override;

    /// Tells only the effects of that class that listen to the trigger.
    template <class T>
    void ActivateTriggerEffects(EffectTriggerDefinition& trigger, Object* target = nullptr,
                                EffectArguments arguments = {}) {
        for (const Ref<T>& effect : GetFilteredTriggerEffects<T>(trigger))
            effect->OnTriggerActivated(trigger, target, arguments);
    }

private:
    void OnContainerUpdated(IReadonlyEffectContainer&) { OnEffectsUpdatedEvent(*this); }

    std::vector<Ref<IReadonlyEffectContainer>> _effectContainers;
};

using IEffectContainerGroup = EffectContainerGroup;

/// Fires triggers.
namespace TriggerEffectExtensions {

/// Tells every effect of the group, also one that an earlier one has ended.
void TriggerEffects(EffectTriggerDefinition& trigger, const IReadonlyEffectContainer& group, Object* target = nullptr,
                    EffectArguments arguments = {});

}  // namespace TriggerEffectExtensions

}  // namespace Korrin
