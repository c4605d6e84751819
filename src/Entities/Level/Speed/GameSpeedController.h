#pragma once

#include "Entities/Prelude.h"
#include "Korrin/InfoBubbles/InfoBubbleDefinitions.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
class WindowDetail;
enum class WindowEventType;
}  // namespace Korrin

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
    void OnDestroy() override;

private:
    void ResolveCurrentSpeeds();
    void ShowSpeed(float seconds);
    void OnButtonClicked();

    AInfoBubbleController<>* ShowBubble(InfoBubbleDefinition& definition);
    void OnWaveStarted(int waveIndex);
    void ShowHint();
    void OnHintVisibilityChanged(bool visible);
    void OnWindowEvent(WindowEventType type, WindowDetail* window);
    bool IsLockedBubbleShown() const;

    Weak<Text> _SpeedupText;
    Weak<Button> _SpeedupButton;
    float _TotalDegrees = 120;  ///< The handle's sweep from the slowest speed to the fastest.
    Weak<SceneObject> _SpeedUpHandle;
    Weak<Image> _GlowOnIncreasedSpeed;
    float _GlowPerSpeedup = 1;
    Weak<AToggleableBehaviour> _MaxSpeedToggle;
    Weak<SceneObject> _BubbleRoot;  ///< Its own object if left out.
    InfoBubblePlacement _BubblePreferredPlacement = InfoBubblePlacement::TopMiddle;
    Ref<InfoBubbleDefinition> _LockedInfoBubble;  ///< Answers a tap while there is only one speed.
    Ref<InfoBubbleDefinition> _HintInfoBubble;    ///< For a player who could go faster, on one wave of one stage.
    int _HintStageIndex = 0;
    int _HintWaveNumber = 5;

    Weak<RunInstance> _run;
    std::vector<float> _baseSpeeds;
    std::vector<float> _currentSpeeds;
    Weak<AInfoBubbleController<>> _lockedBubble;
    Weak<AInfoBubbleController<>> _hintBubble;
    bool _hintDue = false;  ///< From its wave until the player has seen it go.
    int _currentIndex = 0;
    float _startingAngle = 0;
};

}  // namespace Entities
