#pragma once

#include "Korrin/Loader/ILoadable.h"

namespace Korrin {

class WindowDefinition;

/// Turns the windows that a preload pass has finished into its progress.
class WindowsPreloadProgressHandler final : public Object {
public:
    WindowsPreloadProgressHandler(int totalWindowCount, ProgressCallback reportProgressCallback)
        : _totalWindowCount(totalWindowCount), _reportProgressCallback(std::move(reportProgressCallback)) {}

    void Report(const WindowDefinition& loadedWindow);
    /// Forgets the windows reported so far.
    void Dispose();

private:
    int _totalWindowCount;
    std::vector<ObjectId> _loadedWindows;
    ProgressCallback _reportProgressCallback;
};

/// The load item that runs the preload pass, for a window manager that does not run it itself.
class WindowPreloader final : public ILoadable, public IDependencyOwner {
    REFLECTED(WindowPreloader);

public:
    Task<> Load(ProgressCallback progress) override;
    TypeSet GetDependencies() const override;
};

}  // namespace Korrin
