/*
 * Takes a component through waking, running and destruction. WakeIfDue wakes it once, and
 * RefreshRunning then brings _running into line with the object's and the component's state,
 * calling OnEnable or OnDisable on a change. Destruction sets _dying first and goes through the
 * same RefreshRunning, so a running component is disabled before OnDestroy. For each per-frame
 * hook, _hookPlaces tells whether it is listed, asleep or not overridden.
 */
#include "Engine/Scene/Component.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/ComponentRunner.h"

namespace Engine {

REFLECT(Component, Object) {
    FIELD(_Enabled);
}

std::string Component::ToString() const {
    return _sceneObject.Get() ? fmt::format("{} on {}", TypeName(), Owner().Path()) : TypeName();
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(_Enabled, enabled) != enabled) RefreshRunning();
}

void Component::DestroyComponent() {
    // Only queued here, so the component goes on running until the runner deals with the queue.
    if (!_dying) ComponentRunner::Current()._doomedComponents.push_back(this);
}

void Component::DestroyComponentImmediately() {
    if (_dying) return;
    RunDestroyHook();
    if (_sceneObject && std::erase(Owner()._components, this) > 0) ++SceneObject::componentsEpoch;
    FinishDestruction();
}

CancellationToken Component::RoutineToken() {
    if (_woken && !_dying && Owner().ActiveInHierarchy()) return _routines.Token();
    // A component that may not run routines gets a token that is already cancelled, so callers
    // need no special case.
    CancellationSource refused;
    refused.Cancel();
    return refused.Token();
}

void Component::StopAllRoutines() {
    _routines.Cancel();
    // A fresh source, so that routines started later do not get the cancelled one's token.
    _routines = {};
}

void Component::OnPhysicsStep() {
    DropHook(PHYSICS_STEP);
}

void Component::OnFrameUpdate() {
    DropHook(FRAME_UPDATE);
}

void Component::OnLateUpdate() {
    DropHook(LATE_UPDATE);
}

void Component::DropHook(FrameHook hook) {
    ComponentRunner::Current().Unlist(*this, hook);
    // Reached only when no override replaced the body; from then on sleeping, waking and pausing
    // leave this hook alone.
    _hookPlaces[hook] = NOT_OVERRIDDEN;
}

void Component::SleepHook(FrameHook hook) {
    int& place = _hookPlaces[hook];
    if (place == NOT_OVERRIDDEN || place == ASLEEP) return;
    ComponentRunner::Current().Unlist(*this, hook);
    place = ASLEEP;
}

void Component::WakeHook(FrameHook hook) {
    int& place = _hookPlaces[hook];
    if (place != ASLEEP) return;
    place = NOT_LISTED;
    // Until it starts, or while it is not running, entering the runner lists it.
    if (_running && _started) ComponentRunner::Current().List(*this, hook);
}

void Component::PauseHook(FrameHook hook) {
    // The flag changes only for an overridden hook, and a second pause does not reach the runner.
    if (_hookPlaces[hook] == NOT_OVERRIDDEN || std::exchange(_hookPaused[hook], true)) return;
    ComponentRunner::Current().MarkPaused(*this, hook);
}

void Component::ResumeHook(FrameHook hook) {
    if (!std::exchange(_hookPaused[hook], false)) return;
    ComponentRunner::Current().MarkPaused(*this, hook);
}

void Component::WakeIfDue() {
    if (_woken || _dying || !Owner().ActiveInHierarchy()) return;
    // Set before the hook, so that a nested call does not wake it twice.
    _woken = true;
    Guarded([this] { OnWake(); }, this);
}

// This looks at how things stand now, not at what changed, so a hook may switch anything on or off while it runs.
void Component::RefreshRunning() {
    if (!_woken) return;
    const bool present = !_dying && Owner().ActiveInHierarchy();
    if (!present) StopAllRoutines();
    if (_running == (present && _Enabled)) return;

    // Flipped before the hook runs, so a nested call from OnEnable or OnDisable compares against
    // the new state.
    _running = !_running;
    if (_running) {
        ComponentRunner::Current().Enter(*this);
        Guarded([this] { OnEnable(); }, this);
    } else {
        ComponentRunner::Current().Leave(*this);
        Guarded([this] { OnDisable(); }, this);
    }
}

void Component::RunDestroyHook() {
    // With _dying set, RefreshRunning sees the component as absent, stops its routines and
    // disables it; a second call returns here.
    if (std::exchange(_dying, true)) return;
    RefreshRunning();
    _lifetime.Cancel();
    if (_woken) Guarded([this] { OnDestroy(); }, this);
}

void Component::FinishDestruction() {
    // Does nothing if the destroy hook has already run, as in DestroyComponentImmediately.
    RunDestroyHook();
    MarkDestroyed();
}

}  // namespace Engine
