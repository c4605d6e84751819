/*
 * Tells a component the screen size when it is enabled and whenever it changes, and for widescreen
 * components reduces that to a wide or tall state. Sizes come from the signal of
 * ScreenResolutionManager or from an update handler that reads the screen; both routes meet in
 * Adapt, which drops repeats.
 */
#include "Korrin/View/Responsive/AResponsiveBehaviour.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Responsive/ScreenResolutionManager.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

REFLECT(AResponsiveBehaviour, Component) {
    FIELD(_AlwaysRefresh);
}

REFLECT(AWidescreenResponsiveBehaviour, AResponsiveBehaviour) {
    FIELD(_ThresholdAspectRatio);
}

void AResponsiveBehaviour::OnEnable() {
    if (_AlwaysRefresh) return AGame::AddUpdateHandler(this);
    if (const auto manager = AGame::TryGetService<ScreenResolutionManager>()) {
        manager->OnResolutionChanged.AddListener(this, &AResponsiveBehaviour::Adapt);
        // The signal only brings later changes, so the present size is applied here.
        return Adapt(manager->CurrentScreenSize());
    }
    const Type* type = DescribedTypeOf(*this);
    DebugLite::LogWarningFormat(
        "[{}] - {} not loaded. Falling back to manual resolution check, which is less efficient!",
        type ? std::string(type->FullName()) : TypeName(), "ScreenResolutionManager");
    AGame::AddUpdateHandler(this);
}

void AResponsiveBehaviour::OnDisable() {
    // OnEnable doesn't record which route it took, so both are undone.
    AGame::RemoveUpdateHandler(this);
    if (const auto manager = AGame::TryGetService<ScreenResolutionManager>()) {
        manager->OnResolutionChanged.RemoveListener(this, &AResponsiveBehaviour::Adapt);
    }
}

void AResponsiveBehaviour::OnUpdate() {
    Adapt(Screen::Size());
}

void AResponsiveBehaviour::Adapt(Vector2Int size) {
    // The last size survives disabling, so enabling again at the same size doesn't call
    // OnResolutionChanged.
    if (std::exchange(_currentScreenSize, size) != size) OnResolutionChanged(size);
}

void AWidescreenResponsiveBehaviour::SetState(bool state) {
    // _state starts empty, which differs from false as well as true, so the first call is reported
    // even on a tall screen.
    if (std::exchange(_state, state) != state) OnWidescreenStateChange(state);
}

void AWidescreenResponsiveBehaviour::OnResolutionChanged(Vector2Int size) {
    // The threshold itself counts as tall: at 0.75, 1536x2048 is tall, and so is 1080x1920
    // (0.5625), while 1920x1080 (about 1.78) is wide.
    SetState(_ThresholdAspectRatio < static_cast<float>(size.x) / static_cast<float>(size.y));
}

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
