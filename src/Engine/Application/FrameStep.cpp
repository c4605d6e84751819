/*
 * Keeps a map from order to function for each phase, which FrameStep objects fill as they are
 * constructed and Run walks in rising order.
 */
#include "Engine/Application/FrameStep.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Enum.h"

namespace Engine {
namespace {

std::map<int, void (*)()>& StepsOf(Phase phase) {
    // Made on first use, so file-scope steps can register in whatever order their files are
    // initialised.
    static std::map<Phase, std::map<int, void (*)()>> steps;
    return steps[phase];
}

}  // namespace

FrameStep::FrameStep(Phase phase, int order, void (*run)()) {
    if (StepsOf(phase).emplace(order, run).second) return;
    fmt::print(stderr, "Two steps of the phase {} have the order {}.\n", EnumName(phase), order);
    std::abort();
}

void FrameStep::Run(Phase phase) {
    for (const auto& [order, run] : StepsOf(phase)) Guarded(run);
}

}  // namespace Engine
