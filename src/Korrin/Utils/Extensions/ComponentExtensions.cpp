#include "Korrin/Utils/Extensions/ComponentExtensions.h"

#include <algorithm>

#include "Engine/Tasks/Waits.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Korrin::inline ExtensionMethods::ComponentExtensions {

namespace {

Task<> Execute(Task<> wait, std::function<void()> action, CancellationToken token) {
    co_await wait;
    token.ThrowIfCanceled();
    action();
}

/// `wait` takes the token and returns what to wait for.
template <class Waiter>
Routine InvokeAfter(Component& component, std::function<void()> action, Waiter wait) {
    if (!action) throw std::invalid_argument("A delayed call needs an action");
    return RoutineUtility::EnhancedStartRoutine(
        component, [&](const CancellationToken& token) { return Execute(wait(token), std::move(action), token); });
}

Task<> NextEndOfFrame(CancellationToken token) {
    co_await NextFrame(token);
    co_await EndOfFrame(token);
}

}  // namespace

void SortChildren(SceneObject& parent, const std::function<bool(SceneObject&, SceneObject&)>& comesBefore) {
    std::vector<Ref<SceneObject>> children = TransformExtensions::GetChildren(parent);
    std::ranges::stable_sort(children, comesBefore, &Ref<SceneObject>::operator*);
    for (int index = 0; const Ref<SceneObject>& child : children) child->SetSiblingIndex(index++);
}

Routine InvokeAfterTime(Component& component, std::function<void()> action, float seconds) {
    return InvokeAfter(component, std::move(action), [=](auto token) { return Delay(seconds, token); });
}

Routine InvokeAfterTimeRealtime(Component& component, std::function<void()> action, float seconds) {
    return InvokeAfter(component, std::move(action), [=](auto token) { return DelayRealtime(seconds, token); });
}

Routine InvokeInFrames(Component& component, std::function<void()> action, int frames) {
    return InvokeAfter(component, std::move(action),
                       [=](auto token) { return frames > 0 ? Task<>(Frames(frames, token)) : Task<>(); });
}

Routine InvokeNextFrame(Component& component, std::function<void()> action) {
    return InvokeInFrames(component, std::move(action), 1);
}

Routine InvokeNextEndOfFrame(Component& component, std::function<void()> action) {
    return InvokeAfter(component, std::move(action), &NextEndOfFrame);
}

Routine InvokeOnEndOfFrame(Component& component, std::function<void()> action) {
    return InvokeAfter(component, std::move(action), &EndOfFrame);
}

Routine InvokeWhen(Component& component, std::function<bool()> predicate, std::function<void()> action) {
    return InvokeAfter(component, std::move(action), [&](auto token) { return Until(std::move(predicate), token); });
}

}  // namespace Korrin::inline ExtensionMethods::ComponentExtensions
