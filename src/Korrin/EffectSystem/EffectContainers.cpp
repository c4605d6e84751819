#include "Korrin/EffectSystem/EffectContainers.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(EffectContainer, Object) {
    type.AfterRead(&EffectContainer::WatchListedEffects).AfterLoad(&EffectContainer::WatchListedEffects);
    FIELD(_Effects).Json("Effects").Replace();
}

namespace {

template <class T>
bool EraseFirst(std::vector<Ref<T>>& list, const T& item) {
    const auto found = std::ranges::find(list, &item, &Ref<T>::Get);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

void IEffectContainer::AddEffect(AEffect& effect, bool dispatch) {
    List().emplace_back(&effect);
    Watch(effect);
    if (dispatch) OnEffectsUpdatedEvent(*this);
}

bool IEffectContainer::RemoveEffect(AEffect& effect, bool dispatch) {
    const bool removed = EraseFirst(List(), effect);
    effect.OnDisposeEvent.Remove({this, &IEffectContainer::OnEffectEnded});
    effect.OnEffectChanged.Remove({this, &IEffectContainer::OnEffectChanged});
    effect.OnExpiredEvent.Remove({this, &IEffectContainer::OnEffectEnded});
    if (removed && dispatch) OnEffectsUpdatedEvent(*this);
    return removed;
}

void IEffectContainer::ForEachEffect(const std::function<void(AEffect&)>& visit) const {
    for (const Ref<AEffect>& effect : const_cast<IEffectContainer*>(this)->List()) {
        if (effect) visit(*effect);
    }
}

void IEffectContainer::WatchListedEffects() {
    ForEachEffect([this](AEffect& effect) { Watch(effect); });
}

void IEffectContainer::Watch(AEffect& effect) {
    effect.OnDisposeEvent.Add({this, &IEffectContainer::OnEffectEnded});
    effect.OnEffectChanged.Add({this, &IEffectContainer::OnEffectChanged});
    effect.OnExpiredEvent.Add({this, &IEffectContainer::OnEffectEnded});
}

void EffectContainerGroup::AddEffectContainer(IReadonlyEffectContainer& container, bool dispatch) {
    _effectContainers.emplace_back(&container);
    container.OnEffectsUpdatedEvent.Add({this, &EffectContainerGroup::OnContainerUpdated});
    if (dispatch) OnEffectsUpdatedEvent(*this);
}

bool EffectContainerGroup::RemoveEffectContainer(IReadonlyEffectContainer& container, bool dispatch) {
    if (!EraseFirst(_effectContainers, container)) return false;
    container.OnEffectsUpdatedEvent.Remove({this, &EffectContainerGroup::OnContainerUpdated});
    if (dispatch) OnEffectsUpdatedEvent(*this);
    return true;
}

void EffectContainerGroup::ForEachEffect(const std::function<void(AEffect&)>& visit) const {
    for (const auto& container : _effectContainers) container->ForEachEffect(visit);
}

void TriggerEffectExtensions::TriggerEffects(EffectTriggerDefinition& trigger, const IReadonlyEffectContainer& group,
                                             Object* target, EffectArguments arguments) {
    for (const Ref<AEffect>& effect : group.GetEffects()) effect->OnTriggerActivated(trigger, target, arguments);
}

}  // namespace Korrin
