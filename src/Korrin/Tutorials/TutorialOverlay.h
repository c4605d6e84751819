#pragma once

#include <optional>

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Math/Rect.h"
#include "Engine/UI/Anchor.h"
#include "Korrin/Tutorials/ATutorialController.h"
#include "Korrin/Tutorials/TutorialTargets.h"
#include "Korrin/Tweens/TweenAnimationField.h"

namespace Engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace Korrin {

/// A few words, a thing to look at, or both. It ends with its wait; or else with a tap on the target, if the hand
/// points at that; or else with any tap. Without words or target it shows nothing, and only acts or waits.
class TutorialStep final : public ATutorialStep {
    REFLECTED(TutorialStep);

public:
    LocalizedString Text;
    Ref<ATutorialSceneObjectReference> Target;
    bool Hand = true;                   ///< Off: the target is only shown, and takes no taps.
    bool Spotlight = true;              ///< Off: the rest of the screen stays bright and takes taps.
    Vector2 Padding{10};                ///< Around the target; all that there is of a target in the world.
    Vector2 HandOffset{0};              ///< From the middle of the target, so as not to hide what that says.
    std::optional<float> SpeechHeight;  ///< Above the middle of the screen; beside the target if left out.
};

/// A place for the button that skips a tutorial, in the overlay's safe area.
struct TutorialSkipPlace {
    REFLECTED_STRUCT(TutorialSkipPlace);

    Engine::Anchor Anchor = Engine::Anchor::TopLeft;
    Vector2 Position;  ///< From the anchor to the button's pivot, which is at the anchor.
};

/// A tutorial for the TutorialOverlay.
class TutorialStepList final : public ATutorialStepList<TutorialStep> {
    REFLECTED(TutorialStepList);
};

/// The pointing hand. Its object's origin is the fingertip, and it turns so as to stay on the screen.
class TutorialHandGuideController final : public Component {
    REFLECTED(TutorialHandGuideController);

public:
    /// In the space of its parent, which fills the screen.
    void PointAt(Vector2 position);
    void Hide() { Owner().SetActive(false); }

private:
    float _Reach = 110;  ///< How far it extends to the right and down.
};

/// Dims all but the target, points at that and speaks. It never traps the player: it steps aside while the target is
/// missing, covered or disabled, and offers to skip a step that lasts.
class TutorialOverlay final : public ATutorialController<TutorialStepList, TutorialStep> {
    REFLECTED(TutorialOverlay);

private:
    void OnWake() override;
    void Show(TutorialStep& step) override;
    bool Update(TutorialStep& step) override;
    void HideStep() override;

    /// In the content's space; nothing when the player cannot see it or, if need be, tap it.
    std::optional<Rect> Locate(SceneObject& target, bool mustTakeTaps) const;
    /// What a tap there would hit but for the overlay; may be null.
    const SceneObject* HitBelow(Vector2 screenPoint) const;
    bool TakesTaps(const SceneObject& target, Vector2 screenPoint) const;
    void Arrange(const TutorialStep& step, const std::optional<Rect>& spot);
    void PlaceSpeech(const std::optional<Rect>& spot, bool pointing);
    /// At the first of its places where it hides no words, no tag, nor the speech or what it points at.
    void PlaceSkipButton();
    /// In screen pixels.
    std::vector<Rect> WhatSkipMustNotHide() const;
    void AwaitTapOn(SceneObject& target);
    void ListenTo(Button* button);
    void OnTapAnywhere();

    Weak<RectTransform> _Content;
    Weak<RectTransform> _Spot;  ///< Takes the target's rectangle.
    Weak<SceneObject> _Mask;    ///< Dims and blocks what is around the spot.
    Weak<SceneObject> _Frame;
    Weak<Button> _TapAnywhere;
    Weak<TutorialHandGuideController> _Hand;
    Weak<RectTransform> _Speech;
    Weak<Text> _Text;
    Weak<SceneObject> _ContinueHint;
    Weak<Button> _SkipButton;
    TweenAnimationField _SpeechAnimation;
    float _SkipDelay = 3;  ///< Real seconds into a step.
    /// In order of preference. Without any, the button stays where it is authored.
    std::vector<TutorialSkipPlace> _SkipPlaces;
    float _ReadingTime = 0.4f;  ///< A double tap does not dismiss words unread.

    Weak<Button> _targetButton;
    float _shownFor = 0;
    float _skipPlacedFor = 0;  ///< Real seconds since the button last looked for its place.
};

}  // namespace Korrin
