/*
 * Raises the change signal only on a real switch, after storing the new value.
 */
#include "Korrin/Core/Handlers.h"

namespace Korrin {

void AEndOfFrameHandler::SetEndOfFrameCallbackEnabled(bool enabled) {
    if (enabled == _endOfFrameCallbackEnabled) return;
    _endOfFrameCallbackEnabled = enabled;
    _callbackChange.Dispatch(*this, enabled);
}

}  // namespace Korrin
