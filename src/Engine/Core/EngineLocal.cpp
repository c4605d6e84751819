/*
 * Keeps a stack of the engine-local values made so far and unwinds it when the engine stops.
 */
#include "Engine/Core/EngineLocal.h"

#include <utility>
#include <vector>

namespace Engine::Detail {
namespace {

std::vector<std::pair<void*, void (*)(void*)>>& MadeLocals() {
    static std::vector<std::pair<void*, void (*)(void*)>> locals;
    return locals;
}

}  // namespace

void TrackEngineLocal(void* local, void (*reset)(void*)) {
    MadeLocals().emplace_back(local, reset);
}

bool ResetEngineLocals() {
    const bool any = !MadeLocals().empty();
    while (!MadeLocals().empty()) {
        const auto [local, reset] = MadeLocals().back();
        // Popped before the reset, whose destructor may make another local; the loop then destroys
        // that too.
        MadeLocals().pop_back();
        reset(local);
    }
    return any;
}

}  // namespace Engine::Detail
