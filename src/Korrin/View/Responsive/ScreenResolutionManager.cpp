/*
 * Compares the screen size with the last one kept at each frame update and signals a difference;
 * the orientation is worked out from that kept size.
 */
#include "Korrin/View/Responsive/ScreenResolutionManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"

namespace Korrin {
inline namespace View {

REFLECT(ScreenResolutionManager, ALoadableServiceManager<>) {}

ScreenOrientation ScreenResolutionManager::CurrentOrientation() const {
    // A square screen, or the zero size before the first frame, counts as Portrait.
    return _currentScreenSize.x > _currentScreenSize.y ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

void ScreenResolutionManager::OnFrameUpdate() {
    if (_currentScreenSize == Screen::Size()) return;
    _currentScreenSize = Screen::Size();
    OnResolutionChanged.Dispatch(_currentScreenSize);
}

}  // namespace View
}  // namespace Korrin
