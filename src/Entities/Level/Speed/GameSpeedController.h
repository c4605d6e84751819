#pragma once

#include "Entities/Prelude.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
}

namespace Entities {

class RunInstance;

/// The battle's speed button: it cycles through the run's speeds, and shows the chosen one.
class GameSpeedController final : public Component {
    REFLECTED(GameSpeedController);

public:
    /// `baseSpeeds` rise.
    void Initialize(RunInstance& run, int startingIndex, std::vector<float> baseSpeeds);
    void ChangeCurrentSpeed(int index);
    const std::vector<float>& CurrentSpeeds() const { return _currentSpeeds; }
    int CurrentSpeedIndex() const { return _currentIndex; }

protected:
    void OnWake() override;

private:
    void ResolveCurrentSpeeds();
    void ShowSpeed(float seconds);
    void OnButtonClicked();

    Weak<Text> _SpeedupText;
    Weak<Button> _SpeedupButton;
    float _TotalDegrees = 120;  ///< The handle's sweep from the slowest speed to the fastest.
    Weak<SceneObject> _SpeedUpHandle;
    Weak<Image> _GlowOnIncreasedSpeed;
    float _GlowPerSpeedup = 1;
    Weak<AToggleableBehaviour> _MaxSpeedToggle;

    Weak<RunInstance> _run;
    std::vector<float> _baseSpeeds;
    std::vector<float> _currentSpeeds;
    int _currentIndex = 0;
    float _startingAngle = 0;
};

}  // namespace Entities
