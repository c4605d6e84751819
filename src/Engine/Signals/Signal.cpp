/*
 * Clears and calls the listeners that receive type-erased arguments.
 */
#include "Engine/Signals/Signal.h"

namespace Engine {

BaseSignal::~BaseSignal() = default;

void BaseSignal::RemoveAllListeners() {
    BaseListener.Clear();
    OnceBaseListener.Clear();
}

void BaseSignal::CallBaseListeners(Arguments arguments) {
    BaseListener(*this, arguments);
    // Emptied before the calls, so a nested dispatch cannot repeat them.
    std::exchange(OnceBaseListener, {})(*this, arguments);
}

}  // namespace Engine
