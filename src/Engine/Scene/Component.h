#pragma once

#include <array>
#include <string>

#include "Engine/Reflection/Reflected.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tasks/Cancellation.h"

namespace Engine {

/// The behaviour and data of a scene object. Its object owns it, so point at it with Weak.
/// An exception from a hook is logged, and the frame goes on.
class Component : public virtual Object {
    REFLECTED(Component);

public:
    /// The object it sits on; still readable after both have been destroyed.
    SceneObject& Owner() const { return *_sceneObject; }
    std::string ToString() const override;

    bool Enabled() const { return _Enabled; }
    void SetEnabled(bool enabled);
    /// True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _running; }
    bool HasWoken() const { return _woken; }

    /// Removes this component alone, at the end of the frame. For the whole object: `Owner().Destroy()`.
    void DestroyComponent();
    void DestroyComponentImmediately();

    /// Cancelled when the component is destroyed.
    CancellationToken DestroyToken() { return _lifetime.Token(); }
    /// The token of a routine: also cancelled when the object is deactivated, and by StopAllRoutines.
    CancellationToken RoutineToken();
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const {
        return Owner().GetComponent<T>();
    }
    template <class T>
    T* GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return Owner().GetComponentInParent<T>(inactive);
    }
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return Owner().GetComponentInChildren<T>(inactive);
    }

protected:
    /// Once, inside the call that first makes the object active, whether or not the component is enabled.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Once, before the first per-frame hook.
    virtual void OnFirstFrame() {}
    virtual void OnDisable() {}
    /// Only if the component woke. Handles to everything that is destroyed with it are still good.
    virtual void OnDestroy() {}

    /// The object, or one above it, got another parent. This and the hooks below reach only components that woke.
    virtual void OnParentChanged() {}
    /// A child was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}

    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    enum FrameHook { PHYSICS_STEP, FRAME_UPDATE, LATE_UPDATE, FRAME_HOOK_COUNT };
    /// Takes the component off a hook's list while it has nothing to do there, so that many idle ones cost nothing: it
    /// stays off, also across disabling and enabling, until WakeHook. Only for a component whose hook does not care
    /// when it runs among the others: woken, it joins the end of the list, and runs in the next pass of that hook (this
    /// frame's, if that is still to come).
    void SleepHook(FrameHook hook);
    void WakeHook(FrameHook hook);
    /// Like SleepHook, for a component whose hook must keep its turn among the others: it keeps its place on the list,
    /// which the runner passes over without reading the component, and runs there again once resumed, as if it had
    /// run all along with nothing to do. A pause also lasts across disabling and enabling.
    void PauseHook(FrameHook hook);
    void ResumeHook(FrameHook hook);

private:
    friend class ComponentRunner;
    friend class SceneObject;
    friend class TreeBuilder;
    static constexpr int NOT_LISTED = -1;
    static constexpr int NOT_OVERRIDDEN = -2;
    static constexpr int ASLEEP = -3;

    // The per-frame hooks run while the component is active and enabled, in the order of enabling. Override them like
    // the others. They are private because reaching one of these bodies takes the component off that hook's list.
    virtual void OnPhysicsStep();
    virtual void OnFrameUpdate();
    virtual void OnLateUpdate();

    void DropHook(FrameHook hook);
    void WakeIfDue();
    void RefreshRunning();
    void RunDestroyHook();
    void FinishDestruction();

    bool _Enabled = true;
    std::array<bool, FRAME_HOOK_COUNT> _hookPaused{};  ///< By PauseHook. Beside _Enabled, in what is padding otherwise.

    Ref<SceneObject> _sceneObject;
    CancellationSource _lifetime;
    CancellationSource _routines;
    std::array<int, FRAME_HOOK_COUNT> _hookPlaces{NOT_LISTED, NOT_LISTED, NOT_LISTED};
    bool _woken = false;
    bool _running = false;
    bool _started = false;
    bool _dying = false;
};

}  // namespace Engine
