#pragma once

#include "Engine/Tasks/CompletionSource.h"
#include "Korrin/Data/AUniqueDefinition.h"

namespace Korrin {

/// What load groups and load items share: for the length of one run, others can wait for them.
class ALoadStep : public AUniqueDefinition {
public:
    virtual void Initialize();
    /// Ends the run: whoever still waits is cancelled, and nothing further starts.
    virtual void Terminate();
    /// Only between Initialize and Terminate, and only once it has finished well.
    bool IsLoaded() const { return _completion && _completion->Status() == TaskStatus::Succeeded; }

    /// For this run, does not wait for a dependency that would never finish.
    void IgnoreDependency(ALoadStep& dependency) { _ignoredDependencies.emplace_back(&dependency); }
    bool WaitsFor(const ALoadStep* dependency) const;

protected:
    /// A finished task when the dependency is not waited for.
    Task<> WaitFor(const ALoadStep* dependency) const;
    /// This run's, which a load that outlasts its run must not mistake for the next one's.
    CompletionSource<> Completion() const { return _completion.value_or(CompletionSource<>()); }
    /// Cancelled when this run ends.
    CancellationToken RunToken() { return _running.Token(); }

private:
    CancellationSource _running;
    std::optional<CompletionSource<>> _completion;
    std::vector<Weak<ALoadStep>> _ignoredDependencies;
};

}  // namespace Korrin
