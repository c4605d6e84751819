#pragma once

#include <string>
#include <vector>

#include "Engine/Math/Color.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Korrin {

class AProgressBarController;

/// Colours the changed stretch of the delta bar on its object by whether it is a gain or a loss.
class DeltaProgressBarColorController final : public Component {
    REFLECTED(DeltaProgressBarColorController);

public:
    Color IncreasingColor = Color::GREEN;
    Color DecreasingColor = Color::RED;

private:
    void OnWake() override;
};

/// Colours the bar on its object by how full it is.
class ProgressBarGradientColorController : public Component {
    REFLECTED(ProgressBarGradientColorController);

public:
    virtual Color GetColor(float fill) const { return Lerp(EmptyColor, FullColor, fill * fill); }

    Color EmptyColor = Color::RED;
    Color FullColor = Color::GREEN;

protected:
    void OnWake() override;

private:
    void Recolor(AProgressBarController& bar) const;
};

/// Writes a bar's progress as a percentage, which counts along with a delta bar.
class ProgressBarPercentageDisplay final : public AViewBehaviour {
    REFLECTED(ProgressBarPercentageDisplay);

public:
    void DisplayPercentage(float progress);
    static std::string GetPercentageString(float progress);

    Weak<AProgressBarController> ProgressBarController;
    Weak<Text> ValueText;

private:
    void OnShow() override;
    void OnHide() override;
    void OnProgressChanged();

    float _currentTweenTarget = 0;
    float _lastShownValue = 0;
};

/// The row of marks that divides a bar into steps.
class ProgressBarSegmentsController final : public Component {
    REFLECTED(ProgressBarSegmentsController);

public:
    void SetSegmentCount(int count);

private:
    std::vector<Weak<SceneObject>> _segments;  ///< Grows as more are asked for.
    Ref<SceneObject> _segmentTemplate;
};

}  // namespace Korrin
