/*
 * Turns the state of a toggle into changes on objects, components, animators or other toggles. The
 * work sits in the UpdateState overrides, which read State() and ignore the immediate flag.
 * ToggleItems hands the state on item by item through SetToggleableAt, and ToggleItemsGroup reuses
 * that with a range.
 */
#include "Korrin/StateControls/Toggles.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/StateControls/PresetTargets.h"

namespace Korrin {

REFLECT(ToggleObject, AToggleableBehaviour) {
    FIELD(OnObject);
    FIELD(OffObject);
}

REFLECT(ToggleActiveObjects, AToggleableBehaviour) {
    FIELD(_OnTargets);
    FIELD(_OffTargets);
}

REFLECT(ToggleBehaviour, AToggleableBehaviour) {
    FIELD(TargetBehaviour).Alias("TargetComponent");
}

REFLECT(ToggleAnimator, AToggleableBehaviour) {
    FIELD(TargetAnimator);
    FIELD(RestartAnimWhenTurnedOn);
    FIELD(StateName);
}

REFLECT(ToggleItems, AToggleableBehaviour) {
    FIELD(Items);
}

REFLECT(ToggleItemsGroup, ToggleItems) {
    FIELD(StartIndex);
    FIELD(Count);
}

void ToggleObject::UpdateState(bool) {
    PresetTargets::SetActive(OnObject, State());
    PresetTargets::SetActive(OffObject, !State());
}

void ToggleActiveObjects::UpdateState(bool) {
    // Switching off comes first, so an object in both lists ends up active.
    PresetTargets::SetActive(State() ? _OffTargets : _OnTargets, false);
    PresetTargets::SetActive(State() ? _OnTargets : _OffTargets, true);
}

void ToggleBehaviour::UpdateState(bool) {
    if (TargetBehaviour) TargetBehaviour->SetEnabled(State());
}

void ToggleAnimator::SetState(bool state, bool immediate) {
    // Must be read before the base call changes the state. Setting on twice restarts the animation
    // only once.
    const bool turnsOn = state && !State();
    AToggleableBehaviour::SetState(state, immediate);
    if (turnsOn && RestartAnimWhenTurnedOn && TargetAnimator) TargetAnimator->Play(StateName);
}

void ToggleAnimator::UpdateState(bool) {
    if (TargetAnimator) TargetAnimator->SetEnabled(State());
}

void ToggleItems::SetToggleableAt(int index, bool state) {
    // An index out of range throws from at(), while an item that is gone is skipped.
    if (const Weak<AToggleableBehaviour>& item = Items.at(index)) item->SetState(state);
}

void ToggleItems::UpdateState(bool) {
    for (int i = 0; i < std::ssize(Items); ++i) SetToggleableAt(i, State());
}

void ToggleItemsGroup::Setup(bool state, int startIndex, int count) {
    // The range is stored before SetState so that an update it causes sees the new values.
    StartIndex = startIndex;
    Count = count;
    SetState(state);
}

void ToggleItemsGroup::UpdateState(bool) {
    // With five items, start 1 and count 3 turn on items 1, 2 and 3; count -1 turns on 1 to 4.
    for (int i = 0; i < std::ssize(Items); ++i)
        SetToggleableAt(i, i >= StartIndex && (Count < 0 || i - StartIndex < Count));
}

}  // namespace Korrin
