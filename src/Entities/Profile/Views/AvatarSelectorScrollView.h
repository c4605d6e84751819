#pragma once

#include "Engine/Animation/PoseMixer.h"
#include "Engine/Tweens/Ease.h"
#include "Engine/UI/CarouselView.h"
#include "Entities/Prelude.h"
#include "Entities/Profile/AvatarDefinition.h"

namespace Engine {
class Button;
class CarouselScroller;
class Tween;
}  // namespace Engine

namespace Entities {

class AvatarDisplay;

/// One entry of the avatar carousel.
struct AvatarScrollerItemData {
    Ref<AvatarDefinition> Avatar;
    bool Equipped = false;
};

/// A cell of the avatar carousel. A clip of one second gives its look from one end of the carousel to the other.
class AvatarScrollSelectorItemDisplay final : public CarouselCell<AvatarScrollerItemData> {
    REFLECTED(AvatarScrollSelectorItemDisplay);

public:
    void UpdateContent(const AvatarScrollerItemData& item) override;
    void UpdatePosition(float position) override;

private:
    void OnWake() override;
    void OnEnable() override { UpdatePosition(_currentPosition); }

    Weak<AvatarDisplay> _Display;
    Ref<AnimationClip> _Animation;
    PoseMixer _pose;
    float _currentPosition = 0.5f;
};

/// All avatars in a row. The one that the player brings to the middle is selected.
class AvatarSelectorScrollView final : public CarouselView<AvatarScrollerItemData> {
    REFLECTED(AvatarSelectorScrollView);

public:
    /// It keeps its position.
    void Initialize(const Ref<AvatarDefinition>& equippedAvatar, const std::vector<Ref<AvatarDefinition>>& avatars);
    /// Jumps there, without OnAvatarSelected.
    void SelectAvatar(const Ref<AvatarDefinition>& avatar);
    void ScrollToIndex(int index);

    int CurrentCellIndex() const { return _currentCellIndex; }
    void SetCurrentCellIndex(int index);
    /// May be null.
    const AvatarScrollerItemData* CurrentAvatar() const;

    Signal<const AvatarScrollerItemData*> CurrentWorldChanged;
    Signal<Ref<AvatarDefinition>> OnAvatarSelected;

private:
    void OnWake() override;
    void OnInitialize() override;
    void OnScrolled(float position);
    void BringCurrentToFront();
    int LastIndex() const { return static_cast<int>(Items().size()) - 1; }

    Weak<CarouselScroller> _Scroller;
    Weak<Button> _PreviousButton;
    Weak<Button> _NextButton;
    float _ScrollToTweenTime = 0.4f;
    Ease _ScrollToEase = Ease::OutQuad;

    int _currentCellIndex = -1;
    Weak<Tween> _scrollTween;
};

}  // namespace Entities
