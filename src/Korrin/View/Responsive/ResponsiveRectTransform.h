#pragma once

#include "Korrin/Data/RectTransformSnapshot.h"
#include "Korrin/View/Responsive/AResponsiveBehaviour.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

/// Gives its rectangle one layout on tall screens and another on wide ones.
class ResponsiveRectTransform final : public AWidescreenResponsiveBehaviour, public IRectTransformProvider {
    REFLECTED(ResponsiveRectTransform);

public:
    RectTransform& GetRectTransform() override;
    void SetWidescreenState(bool state);

private:
    void OnWidescreenStateChange(bool state) override { SetWidescreenState(state); }

    RectTransformSnapshot _PortraitPreset;
    RectTransformSnapshot _WidescreenPreset;
};

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin
