/*
 * Keeps containers in step with the effects they hold, and groups in step with their containers. A
 * list container listens to each effect: an ended effect is removed, a changed one is announced.
 * Both come out as OnEffectsUpdatedEvent, which a group passes on as its own.
 */
#include "Korrin/EffectSystem/EffectContainers.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(EffectContainer, Object) {
    // Reading fills the list without AddEffect, so the listeners are attached here; without them
    // an expired effect would stay listed.
    type.AfterRead(&EffectContainer::WatchListedEffects).AfterLoad(&EffectContainer::WatchListedEffects);
    FIELD(_effects).Json("Effects").Alias("Effects").Replace();
}

namespace {

template <class T>
bool EraseFirst(std::vector<Ref<T>>& list, const T& item) {
    // Matches by address and stops at the first hit; an item listed twice keeps its second entry.
    const auto found = std::ranges::find(list, &item, &Ref<T>::Get);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

void AEffectListContainer::AddEffect(IEffect& effect, bool dispatch) {
    List().emplace_back(&effect);
    Watch(effect);
    if (dispatch) OnEffectsUpdatedEvent(*this);
}

// The effect is still used after its entry is erased, so the caller has to keep it alive. The
// listeners are taken off even if it was not listed, but the update event needs an actual removal.
bool AEffectListContainer::RemoveEffect(IEffect& effect, bool dispatch) {
    const bool removed = EraseFirst(List(), effect);
    effect.OnDisposeEvent.Remove({this, &AEffectListContainer::OnEffectEnded});
    effect.OnEffectChanged.Remove({this, &AEffectListContainer::OnEffectChanged});
    effect.OnExpiredEvent.Remove({this, &AEffectListContainer::OnEffectEnded});
    if (removed && dispatch) OnEffectsUpdatedEvent(*this);
    return removed;
}

void AEffectListContainer::ForEachEffect(const std::function<void(IEffect&)>& visit) const {
    // List is not const because it hands out the list for changes; this loop only reads it.
    for (const Ref<IEffect>& effect : const_cast<AEffectListContainer*>(this)->List()) {
        if (effect) visit(*effect);
    }
}

void AEffectListContainer::WatchListedEffects() {
    ForEachEffect([this](IEffect& effect) { Watch(effect); });
}

// Disposal and expiry share one handler, as both end in removal. Keep these three registrations
// matched with those RemoveEffect takes off.
void AEffectListContainer::Watch(IEffect& effect) {
    effect.OnDisposeEvent.Add({this, &AEffectListContainer::OnEffectEnded});
    effect.OnEffectChanged.Add({this, &AEffectListContainer::OnEffectChanged});
    effect.OnExpiredEvent.Add({this, &AEffectListContainer::OnEffectEnded});
}

void EffectContainerGroup::AddEffectContainer(IReadonlyEffectContainer& container, bool dispatch) {
    _effectContainers.emplace_back(&container);
    container.OnEffectsUpdatedEvent.Add({this, &EffectContainerGroup::OnContainerUpdated});
    if (dispatch) OnEffectsUpdatedEvent(*this);
}

bool EffectContainerGroup::RemoveEffectContainer(IReadonlyEffectContainer& container, bool dispatch) {
    // An unknown container returns early, with no event raised.
    if (!EraseFirst(_effectContainers, container)) return false;
    container.OnEffectsUpdatedEvent.Remove({this, &EffectContainerGroup::OnContainerUpdated});
    if (dispatch) OnEffectsUpdatedEvent(*this);
    return true;
}

void EffectContainerGroup::ForEachEffect(const std::function<void(IEffect&)>& visit) const {
    // Goes container by container in the order they were added; an effect held by two containers
    // is visited twice.
    for (const auto& container : _effectContainers) container->ForEachEffect(visit);
}

void TriggerEffectExtensions::TriggerEffects(EffectTriggerDefinition& trigger, const IReadonlyEffectContainer& group,
                                             Object* target, EffectArguments arguments) {
    // GetEffects builds a separate list, so effects that expire and leave their container do not
    // disturb this loop.
    for (const Ref<IEffect>& effect : group.GetEffects()) effect->OnTriggerActivated(trigger, target, arguments);
}

}  // namespace Korrin
