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

    /// A component that leaves makes a hole, which the next pass closes; so the order never changes. Beside each
    /// member, in a column of bytes, whether the pass passes over it: a paused member or a hole. A pass reads the
    /// column, and a member's pointer only for one that runs: a long list whose members are mostly paused costs a
    /// byte for each of them, where the pointers take eight.
    struct HookList {
        std::vector<Component*> Members;
        std::vector<uint8_t> PassedOver;
        /// For each block of members, how many of them run, neither paused nor holes: a pass steps over a block that
        /// has none without reading its column. A block is a line's worth of the column.
        std::vector<uint8_t> Running;
        size_t Holes = 0;
    };
    static constexpr size_t BLOCK = 64;

    void Enter(Component& component);
    void List(Component& component, Component::FrameHook hook);
    void Leave(Component& component);
    void Unlist(Component& component, Component::FrameHook hook);
    /// Marks its place as the component's pause says.
    void MarkPaused(Component& component, Component::FrameHook hook);
    void RunFirstFrameHooks();
    void Run(Component::FrameHook hook, void (Component::*call)());
    /// Counts the members that run in the blocks from that one on.
    static void CountRunning(HookList& list, size_t firstBlock);
    void CloseHoles(Component::FrameHook hook);

    std::array<HookList, Component::FRAME_HOOK_COUNT> _lists;
    std::vector<Weak<Component>> _awaitingFirstFrame;
    std::vector<Ref<SceneObject>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;
};

}  // namespace Engine
