/*
 * Joins a wait and an action into one cancellable task, and runs such tasks as routines of a
 * component. The Invoke functions go through InvokeAfter, which checks the action and hands it,
 * with the routine's token, to an Execute function. That one builds its wait and passes it on to
 * ExecuteAfter, where the action is finally called. SortChildren stands apart and works at once.
 */
#include "Korrin/Utils/Extensions/ComponentExtensions.h"

#include <algorithm>

#include "Engine/Tasks/Waits.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Korrin::inline Core::inline ExtensionMethods::ComponentExtensions {

namespace {

/// Waits, then calls the action unless the token was cancelled first.
Task<> ExecuteAfter(Task<> wait, std::function<void()> action, CancellationToken token) {
    // The parameters are taken by value, so the coroutine owns the action and the token for as
    // long as it is suspended.
    co_await wait;
    // A token cancelled by the time the wait ends throws here, before the action; past this point
    // cancelling no longer prevents the call.
    token.ThrowIfCanceled();
    action();
}

/// `execute` takes the action and the token, and gives the routine.
template <class Execute>
Routine InvokeAfter(Component& component, std::function<void()> action, Execute execute) {
    // Checked before the routine starts, so the caller gets the error instead of the routine
    // failing after its wait.
    if (!action) throw std::invalid_argument("A delayed call needs an action");
    // The lambda refers to this function's parameters and moves the action out, so it may run only
    // once, and only before this function returns.
    return RoutineUtility::EnhancedStartRoutine(
        component, [&](const CancellationToken& token) { return execute(std::move(action), token); });
}

}  // namespace

Task<> ExecuteAfterTime(std::function<void()> action, float seconds, CancellationToken token) {
    return ExecuteAfter(Delay(seconds, token), std::move(action), token);
}

Task<> ExecuteAfterTimeRealtime(std::function<void()> action, float seconds, CancellationToken token) {
    return ExecuteAfter(DelayRealtime(seconds, token), std::move(action), token);
}

Task<> ExecuteAfterFrames(std::function<void()> action, int frames, CancellationToken token) {
    // A count such as 0 or -2 takes an empty task in place of Frames, so there is nothing to wait
    // for.
    return ExecuteAfter(frames > 0 ? Task<>(Frames(frames, token)) : Task<>(), std::move(action), token);
}

Task<> ExecuteOnNextEndOfFrame(std::function<void()> action, CancellationToken token) {
    // Without this step, a call made before the current frame has ended would fire at the end of
    // that same frame, as ExecuteOnEndOfFrame does.
    co_await NextFrame(token);
    co_await ExecuteAfter(EndOfFrame(token), std::move(action), token);
}

Task<> ExecuteOnEndOfFrame(std::function<void()> action, CancellationToken token) {
    return ExecuteAfter(EndOfFrame(token), std::move(action), token);
}

Task<> ExecuteOnPredicate(std::function<bool()> predicate, std::function<void()> action, CancellationToken token) {
    return ExecuteAfter(Until(std::move(predicate), token), std::move(action), token);
}

void SortChildren(SceneObject& parent, const std::function<bool(SceneObject&, SceneObject&)>& comesBefore) {
    // A separate list, because setting sibling indices reorders the parent's children during the
    // loop.
    std::vector<Ref<SceneObject>> children = parent.Children().ToVector();
    // Stable, so children that compare equal keep their present order; comesBefore must be a
    // strict ordering, false for equal children.
    std::ranges::stable_sort(children, comesBefore, &Ref<SceneObject>::operator*);
    for (int index = 0; const Ref<SceneObject>& child : children) child->SetSiblingIndex(index++);
}

Routine InvokeAfterTime(Component& component, std::function<void()> action, float seconds) {
    return InvokeAfter(component, std::move(action),
                       [=](auto act, auto token) { return ExecuteAfterTime(std::move(act), seconds, token); });
}

Routine InvokeAfterTimeRealtime(Component& component, std::function<void()> action, float seconds) {
    return InvokeAfter(component, std::move(action),
                       [=](auto act, auto token) { return ExecuteAfterTimeRealtime(std::move(act), seconds, token); });
}

Routine InvokeInFrames(Component& component, std::function<void()> action, int frames) {
    return InvokeAfter(component, std::move(action),
                       [=](auto act, auto token) { return ExecuteAfterFrames(std::move(act), frames, token); });
}

Routine InvokeNextFrame(Component& component, std::function<void()> action) {
    return InvokeInFrames(component, std::move(action), 1);
}

Routine InvokeNextEndOfFrame(Component& component, std::function<void()> action) {
    return InvokeAfter(component, std::move(action), &ExecuteOnNextEndOfFrame);
}

Routine InvokeOnEndOfFrame(Component& component, std::function<void()> action) {
    return InvokeAfter(component, std::move(action), &ExecuteOnEndOfFrame);
}

Routine InvokeWhen(Component& component, std::function<bool()> predicate, std::function<void()> action) {
    // The predicate is captured by reference and moved into the task, so this lambda too must run
    // before InvokeWhen returns.
    return InvokeAfter(component, std::move(action), [&](auto act, auto token) {
        return ExecuteOnPredicate(std::move(predicate), std::move(act), token);
    });
}

}  // namespace Korrin::inline Core::inline ExtensionMethods::ComponentExtensions
