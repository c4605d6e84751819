#pragma once

#include <array>
#include <vector>

#include "Engine/Scene/Component.h"

namespace Engine {

/// Calls the components' hooks for the frame loop, and carries out deferred destruction.
class ComponentRunner {
public:
    static ComponentRunner& Current();

    void RunPhysicsStep() { Run(Component::PHYSICS_STEP, &Component::OnPhysicsStep); }
    void RunFrameUpdate() { Run(Component::FRAME_UPDATE, &Component::OnFrameUpdate); }
    void RunLateUpdate() { Run(Component::LATE_UPDATE, &Component::OnLateUpdate); }
    void DestroyDoomed();

    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();

private:
    friend class Component;
    friend class SceneObject;

    /// A paused member keeps its place with the lowest bit of its address set (a component is aligned, so no address
    /// has it), so that a pass tells it apart without reading the component.
    struct Member {
        Component* Marked;
        const Component::DirectHook* Direct;  ///< Null for the virtual hook.
    };
    /// A component that leaves makes a hole, which the next pass closes; so the order never changes.
    struct HookList {
        std::vector<Member> Members;
        size_t Holes = 0;
    };

    void Enter(Component& component);
    void List(Component& component, Component::FrameHook hook);
    void Leave(Component& component);
    void Unlist(Component& component, Component::FrameHook hook);
    /// Marks its place as the component's pause says.
    void MarkPaused(Component& component, Component::FrameHook hook);
    void RunFirstFrameHooks();
    void Run(Component::FrameHook hook, void (Component::*call)());
    static void FetchAhead(const std::vector<Member>& members, size_t place, int round);
    /// Calls a direct hook, and logs its failure as Guarded does.
    static void RunDirect(const Member& member);
    void CloseHoles(Component::FrameHook hook);

    std::array<HookList, Component::FRAME_HOOK_COUNT> _lists;
    std::vector<Weak<Component>> _awaitingFirstFrame;
    std::vector<Ref<SceneObject>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;
};

}  // namespace Engine
