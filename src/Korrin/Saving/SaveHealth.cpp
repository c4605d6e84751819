#include "Korrin/Saving/SaveHealth.h"

#include <set>

#include "Engine/Core/EngineLocal.h"

namespace Korrin::SaveHealth {

namespace {
Engine::EngineLocal<std::set<Problem>> happened;
}  // namespace

void Report(Problem problem) {
    happened->insert(problem);
}

bool HasHappened(Problem problem) {
    return happened->contains(problem);
}

}  // namespace Korrin::SaveHealth
