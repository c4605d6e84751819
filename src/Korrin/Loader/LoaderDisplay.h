#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Tweens/Ease.h"
#include "Korrin/Core/Debugging/RichText.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Loader/ALoadItemDefinition.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class Slider;
class Text;
class Toggle;
class Tween;
}  // namespace Engine

namespace Korrin {

class ALoadItemDefinition;
class BaseLoaderController;

/// How a load item's state shows in the load report.
namespace LoadItemStateExtensions {

/// Its letter in its colour: "U" blue, "P" red, "L" yellow, "C" lime.
RichText GetColoredShortString(LoadItemState state);
/// The colour that the authoring tools give the state: aqua, orange, yellow and green; clear black for another value.
Color GetColor(LoadItemState state);

}  // namespace LoadItemStateExtensions

/// The loading screen: a bar, a percentage, a report of the load items on demand, and word of a failure.
class LoaderDisplay final : public Component {
    REFLECTED(LoaderDisplay);

public:
    /// The report starts hidden; its toggle shows it.
    static constexpr bool EnableLoadReportByDefault = false;

private:
    void OnWake() override;
    void OnFrameUpdate() override;
    void OnDestroy() override;
    void ShowReport(bool show);
    void ShowFailure();

    Weak<BaseLoaderController> _LoaderController;
    Weak<Slider> _ProgressSlider;
    // The rest are optional.
    Weak<Text> _LoadPercentageText;
    Weak<SceneObject> _LoadReportRoot;
    Weak<Text> _LoadReportTextArea;
    Weak<Toggle> _LoadReportToggle;
    Weak<SceneObject> _ProgressRoot;  ///< Makes way for the failure.
    Weak<SceneObject> _FailureRoot;

    std::vector<Ref<ALoadItemDefinition>> _loadItems;
};

/// Slides the loading panel out of the way while start-up asks the player something.
class LoaderDisplayHider final : public AService<LoaderDisplayHider> {
    REFLECTED(LoaderDisplayHider);

public:
    void SetVisible(bool visible, bool immediate = false);

private:
    void OnFirstFrame() override { SetVisible(true, true); }

    Weak<RectTransform> _Root;
    Weak<CanvasGroup> _RootCanvasGroup;
    Vector2 _ActivePosition;
    float _ShowDuration = 1;
    Ease _ShowEase = Ease::Unset;
    Vector2 _DisabledPosition;
    float _HideDuration = 1;
    Ease _HideEase = Ease::Unset;

    bool _visible = true;
    Weak<Tween> _panelVisibilityTween;
};

}  // namespace Korrin
