/*
 * Opens the window on the first playing tick and completes once its task is done, or at once
 * without a definition.
 */
#include "Entities/View/WindowSequenceAction.h"

namespace Entities {

void WindowSequenceAction::Advance(float) {
    if (!EnsurePlaying()) return;
    if (!_closed && _windowDefinition) _closed = _windowDefinition->OpenWindow(_context)->WaitForClosed();
    if (!_closed || _closed->IsDone()) SetAsComplete();
}

}  // namespace Entities
