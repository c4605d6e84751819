/*
 * Opens and closes the run of a load step and lets other steps wait for its completion.
 */
#include "Korrin/Loader/ALoadStep.h"

#include <algorithm>

namespace Korrin {

void ALoadStep::Initialize() {
    _running.Restart();
    _completion.emplace();
    _ignoredDependencies.clear();
}

void ALoadStep::Terminate() {
    _running.Cancel();
    _completion.reset();
}

bool ALoadStep::WaitsFor(const ALoadStep* dependency) const {
    return dependency && std::ranges::count(_ignoredDependencies, dependency, &Weak<ALoadStep>::Get) == 0;
}

Task<> ALoadStep::WaitFor(const ALoadStep* dependency) const {
    // A dependency that has no open run also counts as finished here.
    return WaitsFor(dependency) && dependency->_completion ? dependency->_completion->GetTask() : Task<>();
}

}  // namespace Korrin
