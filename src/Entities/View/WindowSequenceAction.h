/*
 * Pairs a window definition with its context and the task that tells when the window has closed.
 * An empty task means the window is still to be opened.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Korrin/SequenceActions/ASequenceAction.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

/// Opens a window, and completes when that has closed.
class WindowSequenceAction final : public ASequenceAction {
public:
    WindowSequenceAction(Ref<WindowDefinition> windowDefinition, Ref<Object> context)
        : _windowDefinition(std::move(windowDefinition)), _context(std::move(context)) {}

private:
    void Advance(float deltaTime) override;
    // Without this, a replayed action would find the old finished task and complete without
    // opening its window.
    void DisposeActionOnReset() override { _closed.reset(); }

    Ref<WindowDefinition> _windowDefinition;
    Ref<Object> _context;
    std::optional<Task<WindowReturnData>> _closed;
};

}  // namespace Entities
