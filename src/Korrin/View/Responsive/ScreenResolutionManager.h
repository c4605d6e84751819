#pragma once

#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Korrin {
inline namespace View {

enum class ScreenOrientation { Portrait, Landscape };

/// Watches the size of the screen for all responsive components.
class ScreenResolutionManager final : public ALoadableServiceManager<ScreenResolutionManager> {
    REFLECTED(ScreenResolutionManager);

public:
    /// Zero until its first frame.
    Vector2Int CurrentScreenSize() const { return _currentScreenSize; }
    ScreenOrientation CurrentOrientation() const;

    Signal<Vector2Int> OnResolutionChanged;

private:
    Task<> LoadRoutine(ProgressCallback progress) override { return {}; }
    void OnFrameUpdate() override;

    Vector2Int _currentScreenSize{0};
};

}  // namespace View
}  // namespace Korrin
