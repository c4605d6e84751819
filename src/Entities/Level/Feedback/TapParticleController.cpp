/*
 * Watches for new touches each frame and shows a pooled particle for those that count as taps. The
 * preference drives it: its change event starts or stops the one checking loop, and the loop
 * starts a separate ProcessTap for each touch. That task waits to tell a tap from a drag, places
 * the particle, and later gives it back to the pool.
 */
#include "Entities/Level/Feedback/TapParticleController.h"

#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/EventSystem.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Saving/Preferences/PlayerPrefsVariables.h"
#include "Korrin/Utils/Pooling/ObjectPools.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(TapParticleController, Component) {
    FIELD(_TapParticleTemplate).Required();
    FIELD(_Parent).Required();
    FIELD(_TapParticleEnabledVariable).Required();
    FIELD(_ScreensWithOnlyOverUI);
}

namespace {

constexpr int POOL_CAPACITY = 5;
constexpr float DRAG_CHECK_SECONDS = 0.15f;
constexpr float PARTICLE_SECONDS = 2;
constexpr float DRAG_INCHES = 0.5f;

// Empty once the finger has lifted or its touch is no longer listed.
std::optional<Vector2> PositionOf(int finger) {
    for (const Touch& touch : Input::Touches()) {
        if (touch.FingerId == finger && !touch.IsOver()) return touch.Position;
    }
    return std::nullopt;
}

}  // namespace

bool TapParticleController::TapParticleEnabled() const {
    return _TapParticleEnabledVariable->GetValue();
}

void TapParticleController::SetTapParticleEnabled(bool enabled) {
    // The loop isn't switched here; that is left to the listener added in OnFirstFrame.
    _TapParticleEnabledVariable->SetValue(enabled);
    _TapParticleEnabledVariable->SaveValue();
}

void TapParticleController::OnFirstFrame() {
    _pools = New<ObjectPools>();
    // The pool must exist before the check below starts, since a tap takes its particle from it.
    _pools->CreatePool(_tapParticlePoolId, _TapParticleTemplate, POOL_CAPACITY, false, _Parent.Get());
    ToggleTapCheck(TapParticleEnabled());
    _TapParticleEnabledVariable->OnChangedEvent.Add({this, &TapParticleController::OnPreferenceChanged});
}

void TapParticleController::OnDestroy() {
    // The preference outlives the game that listens to it.
    if (_TapParticleEnabledVariable)
        _TapParticleEnabledVariable->OnChangedEvent.Remove({this, &TapParticleController::OnPreferenceChanged});
}

void TapParticleController::OnPreferenceChanged(IVariable<>&) {
    ToggleTapCheck(TapParticleEnabled());
}

void TapParticleController::ToggleTapCheck(bool enabled) {
    if (!enabled) {
        _tapCheck.Cancel();
        // Cleared so that the next enabling starts a new loop; while it is set, enabling again
        // does nothing.
        _checking = false;
    } else if (!std::exchange(_checking, true)) {
        TapCheckRoutine(_tapCheck.Restart(DestroyToken()));
    }
}

Task<> TapParticleController::TapCheckRoutine(CancellationToken token) {
    while (true) {
        for (const Touch& touch : Input::Touches()) {
            if (touch.Phase == TouchPhase::Began && CountsAsTap(touch.FingerId)) {
                // Takes the component's token and not the loop's, so switching the preference off
                // lets a particle already under way finish and return to the pool.
                ProcessTap(touch.FingerId, touch.Position, DestroyToken());
            }
        }
        // One look per frame, or the same beginning of a touch would be counted again.
        co_await NextFrame(token);
    }
}

bool TapParticleController::CountsAsTap(int finger) const {
    const auto screens = AGame::Service<ScreenManager>();
    const auto windows = AGame::Service<WindowManager>();
    if (!screens || !windows) return false;
    const auto isCurrent = [&](const Ref<ScreenDefinition>& screen) {
        return screen->ID() == screens->CurrentScreenID();
    };
    // An open window has the same effect as a listed screen: touches beside the interface are
    // ignored. Elsewhere a touch counts wherever it lands.
    const bool onlyOverUI = !windows->OpenedWindows().empty() || std::ranges::any_of(_ScreensWithOnlyOverUI, isCurrent);
    return !onlyOverUI || EventSystem::IsPointerOverUI(finger);
}

Task<> TapParticleController::ProcessTap(int finger, Vector2 start, CancellationToken token) {
    // Real time, so that taps are still marked while game time is stopped.
    co_await DelayRealtime(DRAG_CHECK_SECONDS, token);
    // A finger that has lifted by now made a tap where it first touched.
    const Vector2 point = PositionOf(finger).value_or(start);
    // Measured in inches, to feel alike on dense and coarse screens: at 320 dots per inch the
    // limit is 160 pixels, so a move of 200 is a drag.
    if (Distance(point, start) / Screen::Dpi() > DRAG_INCHES) co_return;

    // A tap that starts a reboot outlives the game's windows when the frames are slow.
    const Weak<WindowManager> windows = AGame::Service<WindowManager>();
    if (!windows) co_return;
    const Vector3 position = windows->TransformScreenPositionToTopUI(Vector3(point, 0));
    const Weak<SceneObject> particle =
        &_pools->GetPool(_tapParticlePoolId)->TakeOut(_Parent.Get(), position, _Parent->Rotation());
    co_await DelayRealtime(PARTICLE_SECONDS, token);
    // Held weakly across the wait, as the particle may have been destroyed meanwhile; then there
    // is nothing to return.
    if (particle) _pools->GetPool(_tapParticlePoolId)->Recycle(*particle);
}

}  // namespace Entities
