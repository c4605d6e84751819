#pragma once

#include <functional>
#include <optional>

#include "Engine/UI/PointerEvents.h"
#include "Engine/UI/UIComponent.h"
#include "Korrin/InfoBubbles/InfoBubbleDefinitions.h"
#include "Korrin/Tweens/TweenAnimationField.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Korrin {

class AMultiStateBehaviour;

/// A small panel whose arrow points at something. The manager pools them; derive from AInfoBubbleController<T>.
template <>
class AInfoBubbleController<void> : public UIComponent, public IDeselectHandler, public IPointerClickHandler {
    REFLECTED(AInfoBubbleController);

public:
    /// Where a target appears in window space.
    using Translation = std::function<Vector3(SceneObject&)>;

    virtual IInfoBubbleDefinition* CurrentBaseDefinition() const = 0;
    virtual bool CanShowDefinition(IInfoBubbleDefinition& definition) const = 0;

    /// `position` is in window space. False when it is visible already, or cannot show that definition.
    virtual bool ShowBubble(Vector3 position, IInfoBubbleDefinition& definition, const Camera& cam,
                            InfoBubblePlacement preferredPlacement);
    /// The bubble moves with the target whenever the target or the camera that sees it has moved, and goes when the
    /// target does.
    virtual void FollowTransform(SceneObject& targetTransform, SceneObject* cameraTransform,
                                 Translation translatePositionFunc);
    virtual void HideBubble();
    /// Puts it away, without a signal.
    virtual void SetDefaultState();
    /// True until its hide animation has ended.
    bool IsVisible() const { return _isVisible; }

    /// Shows or hides the object, and says so.
    void SetVisible(bool visible);
    /// Picks the placement nearest the preferred one that keeps the bubble inside the safe area.
    void UpdatePlacement(const Camera& cam, InfoBubblePlacement preferredPlacement);
    /// Moves the pivot to the arrow's tip, without moving the bubble, and then places the bubble by it.
    void AdjustPivot();
    /// At the followed target's present place, or else where it was shown.
    void UpdatePosition();
    /// Hides it once no finger is on the screen and the mouse's button is up. A later showing or hiding ends the wait.
    Task<> HideBubbleOnPointerReleasedAsync();

    void OnDeselect(const PointerEvent* cause) override;
    void OnPointerClick(const PointerEvent& event) override { HideBubble(); }

    /// Takes the definition to show, when it is of the class that this bubble shows.
    virtual bool TrySetDefinition(IInfoBubbleDefinition& definition) = 0;

    Signal<bool> VisibilityChanged;

private:
    void OnLateUpdate() override;
    void FinishHiding();
    void Arrange(InfoBubblePlacement placement);
    Task<> AdjustPivotAfterLayout(CancellationToken token);
    Task<> HideAfter(float seconds, CancellationToken token);
    Task<> HideOnPointerReleased(CancellationToken token);

    Weak<SceneObject> _Pivot;                               ///< The arrow's tip.
    Weak<AMultiStateBehaviour> _ArrowStatePresetBehaviour;  ///< Has a state for each placement.
    std::optional<TweenAnimationField> _ShowAnimation;
    std::optional<TweenAnimationField> _HideAnimation;

    bool _isVisible = false;
    Vector3 _targetWorldPosition;
    Weak<SceneObject> _target;
    Weak<SceneObject> _cameraTransform;
    Translation _translate;
    /// The placements of the target and of the camera at the last move; none before the first.
    std::optional<std::pair<uint32_t, uint32_t>> _followedVersions;
    CancellationSource _showing;  ///< What waits on behalf of one showing must not reach the next.
};

/// A bubble for one class of definitions.
template <class TDefinition>
class AInfoBubbleController : public AInfoBubbleController<> {
public:
    const Ref<TDefinition>& CurrentDefinition() const { return _definition; }
    void SetCurrentDefinition(Ref<TDefinition> definition) { _definition = std::move(definition); }
    IInfoBubbleDefinition* CurrentBaseDefinition() const override { return _definition.Get(); }
    bool CanShowDefinition(IInfoBubbleDefinition& definition) const override { return Cast<TDefinition>(&definition); }
    bool TrySetDefinition(IInfoBubbleDefinition& definition) override {
        if (!CanShowDefinition(definition)) return false;
        _definition = Cast<TDefinition>(&definition);
        SetDefinition(*_definition);
        return true;
    }
    /// Fills the bubble.
    virtual void SetDefinition(TDefinition& definition) {}

private:
    Ref<TDefinition> _definition;
};

/// Shows a title and a description.
class SimpleInfoBubbleController final : public AInfoBubbleController<SimpleInfoBubbleDefinition> {
    REFLECTED(SimpleInfoBubbleController);

public:
    void SetDefaultState() override;

private:
    void SetDefinition(SimpleInfoBubbleDefinition& definition) override;

    Weak<Text> _TitleText;
    Weak<Text> _DescText;
};

/// Shows a title and a description with variables.
class UniversalInfoBubbleController final : public AInfoBubbleController<UniversalInfoBubbleDefinition> {
    REFLECTED(UniversalInfoBubbleController);

private:
    void SetDefinition(UniversalInfoBubbleDefinition& definition) override;

    Weak<Text> _Title;
    Weak<Text> _Description;
};

}  // namespace Korrin
