#pragma once

namespace Engine {

/// The moments at which the engine's modules do their work.
enum class Phase {
    Starting,  ///< Once, when content and preferences are open and no scene is.
    Launched,  ///< Once, when the first scene has woken.

    // Every frame, in this order.
    Input,
    Physics,    ///< Once per physics step, after its hooks and waiting tasks: movement, then trigger events.
    Animation,  ///< After the update hooks and waiting tasks: tweens, clips, particles.
    Layout,     ///< After the late-update hooks.
    Draw,
    FrameEnd,  ///< After the end-of-frame waits and destruction.

    Paused,    ///< On going to the background, when every component has heard of it.
    Stopping,  ///< Once, when every scene has been unloaded.
};

/// Gives a module its turn. Declare one at file scope: `const FrameStep step{Phase::Animation, 10, &UpdateTweens};`
/// Within a phase the lower order runs first; no two steps may share one, lest the linker decide.
struct FrameStep {
    FrameStep(Phase phase, int order, void (*run)());

    /// Runs the steps of a phase; the failure of one is logged and the next runs.
    static void Run(Phase phase);
};

}  // namespace Engine
