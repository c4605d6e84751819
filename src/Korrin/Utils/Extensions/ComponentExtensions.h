#pragma once

#include <functional>

#include "Korrin/Utils/Extensions/ObjectExtensions.h"
#include "Korrin/Utils/Tasks/Routine.h"

/// Delayed calls, and other helpers for components.
namespace Korrin::inline Core::inline ExtensionMethods::ComponentExtensions {

template <class Base, class T = Base>
Base& GetOrAddComponent(const Component& component, bool* newlyAdded = nullptr) {
    return ObjectExtensions::GetOrAddComponent<Base, T>(component.Owner(), newlyAdded);
}

inline Component& GetOrAddComponent(const Component& component, const Type& type) {
    return ObjectExtensions::GetOrAddComponent(component.Owner(), type);
}

void SortChildren(SceneObject& parent, const std::function<bool(SceneObject&, SceneObject&)>& comesBefore);

// Each call is a routine of the component, and is dropped if the component is destroyed or its object deactivated
// first. The action may therefore capture the component. An empty action throws.
Routine InvokeAfterTime(Component& component, std::function<void()> action, float seconds);
Routine InvokeAfterTimeRealtime(Component& component, std::function<void()> action, float seconds);
/// With 0 frames or fewer the action runs inside this call.
Routine InvokeInFrames(Component& component, std::function<void()> action, int frames);
Routine InvokeNextFrame(Component& component, std::function<void()> action);
Routine InvokeNextEndOfFrame(Component& component, std::function<void()> action);
Routine InvokeOnEndOfFrame(Component& component, std::function<void()> action);
Routine InvokeWhen(Component& component, std::function<bool()> predicate, std::function<void()> action);

// The routines behind the delayed calls: each waits, then calls the action unless its token is cancelled first.
Task<> ExecuteAfterTime(std::function<void()> action, float seconds, CancellationToken token);
Task<> ExecuteAfterTimeRealtime(std::function<void()> action, float seconds, CancellationToken token);
/// With no frames to wait, the action runs inside the call that starts the routine.
Task<> ExecuteAfterFrames(std::function<void()> action, int frames, CancellationToken token);
Task<> ExecuteOnNextEndOfFrame(std::function<void()> action, CancellationToken token);
Task<> ExecuteOnEndOfFrame(std::function<void()> action, CancellationToken token);
Task<> ExecuteOnPredicate(std::function<bool()> predicate, std::function<void()> action, CancellationToken token);

}  // namespace Korrin::inline Core::inline ExtensionMethods::ComponentExtensions
