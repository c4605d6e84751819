#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// A started routine that can be stopped by itself. Dropping the handle lets it run on.
class Routine {
public:
    Routine() = default;
    Routine(Task<> task, CancellationSource source) : _task(std::move(task)), _source(std::move(source)) {}

    bool IsRunning() const { return !_task.IsDone() && !_source.IsCanceled(); }
    void Stop() { _source.Cancel(); }

private:
    Task<> _task;
    CancellationSource _source;
};

/// Starts and stops single routines.
inline namespace Utils {
inline namespace RoutineUtils {
namespace RoutineUtility {

/// `start` takes the routine's token and returns its task.
template <class Start>
Routine EnhancedStartRoutine(Component& component, Start start) {
    CancellationSource source(component.RoutineToken());
    Task<> task = start(source.Token());
    return {std::move(task), std::move(source)};
}

/// Stops a routine that `component` started with EnhancedStartRoutine; a null routine is no error.
inline void EnhancedStopRoutine(Component& component, Routine* routine) {
    if (routine) routine->Stop();
}

}  // namespace RoutineUtility
}  // namespace RoutineUtils
}  // namespace Utils

}  // namespace Korrin
