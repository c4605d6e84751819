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
    /// member, in a column of bytes, which hook the pass calls: 0 for the virtual one, or one more than the direct
    /// hook's place in _directHooks; with PASSED_OVER set for a paused member or a hole. A pass reads the column, and
    /// a member's pointer only for one that runs or is fetched ahead: a crowd's list is read in every pass, its members
    /// mostly paused in some, and the pointers take eight times the lines of the column.
    struct HookList {
        std::vector<Component*> Members;
        std::vector<uint8_t> Kinds;
        /// For each block of members, how many of them run, neither paused nor holes: a pass steps over a block that
        /// has none without reading its kinds, and so do the fetches ahead. A block is a line's worth of kinds.
        std::vector<uint8_t> Running;
        size_t Holes = 0;
        /// The kinds that have been listed here and have a BeforePass.
        std::vector<uint8_t> KindsBeforePass;
    };
    static constexpr uint8_t PASSED_OVER = 0x80;
    static constexpr size_t BLOCK = 64;
    static constexpr size_t MOST_DIRECT_HOOKS = PASSED_OVER - 1;

    void Enter(Component& component);
    void List(Component& component, Component::FrameHook hook);
    void Leave(Component& component);
    void Unlist(Component& component, Component::FrameHook hook);
    /// Marks its place as the component's pause says.
    void MarkPaused(Component& component, Component::FrameHook hook);
    void RunFirstFrameHooks();
    void Run(Component::FrameHook hook, void (Component::*call)());
    /// The kind of member that a component with that direct hook is.
    uint8_t KindOf(const Component::DirectHook& direct);
    void FetchAhead(const HookList& list, size_t place, int round) const;
    /// Counts the members that run in the blocks from that one on.
    static void CountRunning(HookList& list, size_t firstBlock);
    void CloseHoles(Component::FrameHook hook);

    std::array<HookList, Component::FRAME_HOOK_COUNT> _lists;
    std::vector<const Component::DirectHook*> _directHooks;
    std::vector<Weak<Component>> _awaitingFirstFrame;
    std::vector<Ref<SceneObject>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;
};

}  // namespace Engine
