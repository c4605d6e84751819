#pragma once

#include "Korrin/Core/Handlers.h"
#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

/// A component that adapts to the size of the screen. It learns the size once it is enabled, and at each change.
class AResponsiveBehaviour : public Component, public virtual IUpdateHandler {
    REFLECTED(AResponsiveBehaviour);

public:
    void OnUpdate() override;

protected:
    virtual void OnResolutionChanged(Vector2Int size) = 0;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Adapt(Vector2Int size);

    bool _AlwaysRefresh = false;  ///< Looks at the screen itself, and so needs no ScreenResolutionManager.
    Vector2Int _currentScreenSize{0};
};

/// A responsive component that only tells a wide screen from a tall one.
class AWidescreenResponsiveBehaviour : public AResponsiveBehaviour {
    REFLECTED(AWidescreenResponsiveBehaviour);

public:
    /// True for a wide screen.
    virtual bool State() const { return _state.value_or(false); }
    virtual void SetState(bool state);

protected:
    virtual void OnWidescreenStateChange(bool state) = 0;
    void OnResolutionChanged(Vector2Int size) override;

private:
    float _ThresholdAspectRatio = 0.75f;  ///< Width over height; anything above it is wide.
    std::optional<bool> _state;
};

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
