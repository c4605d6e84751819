#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Scene/Component.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/PointerEvents.h"

namespace Engine {

class Graphic;

/// The base of the controls: whether one takes input, and how it looks when it is pressed or disabled.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    REFLECTED(Selectable);

public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    /// The control's own switch. Only this one gives the disabled look, so a window does not grey out as it opens.
    bool Interactable() const { return _Interactable; }
    void SetInteractable(bool interactable);
    /// Whether it takes input now: it is enabled, and neither its own switch nor a canvas group above forbids it.
    virtual bool IsInteractable() const;
    State CurrentState() const;
    /// The authored one, else the graphic of its own object; may be null.
    Graphic* TargetGraphic() const;
    /// A control that spends what cannot be taken back takes no tap for a moment each time it appears, and each time
    /// its window comes back from under another: a tap meant for what stood there before must not buy anything.
    bool HeldOnAppearing() const { return _HeldOnAppearing; }
    void SetHeldOnAppearing(bool held);
    /// Starts the moment in which it takes no tap, if it is held on appearing.
    void HoldIfAppearing();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnSelect(const PointerEvent* cause) override;
    void OnDeselect(const PointerEvent* cause) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Called on every change of state, and instantly when the control is enabled or disabled.
    virtual void DoStateTransition(State state, bool instant);

private:
    void RefreshState();
    SceneObject& Visual() const { return _Visual ? *_Visual : Owner(); }
    void Tint(Color tint);
    void Squash(float amount);
    Task<> SpringBack(CancellationToken token);

    bool _Interactable = true;
    Weak<Graphic> _TargetGraphic;
    /// What is tinted, and squashed about its pivot; by default the own object. Name a child if anything else scales
    /// that.
    Weak<SceneObject> _Visual;
    float _PressedScale = 1;
    float _SpringBackTime = 0.12f;
    Color _PressedTint = Color::WHITE;
    Color _DisabledTint{0.6f, 0.6f, 0.6f};
    Weak<SceneObject> _DisabledMark;  ///< Active only while the control is disabled.
    bool _HeldOnAppearing = false;

    State _shownState = State::Normal;
    bool _pressed = false;
    bool _hovered = false;
    bool _selected = false;
    float _squash = 0;  ///< 0 at rest, 1 fully pressed.
    Vector3 _restScale{1};
};

}  // namespace Engine
