#pragma once

#include "Engine/Signals/Signal.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

/// A control that a click switches on and off.
class Toggle : public Selectable, public IPointerClickHandler {
    REFLECTED(Toggle);

public:
    Signal<bool> ValueChangedSignal;

    bool IsOn() const { return _IsOn; }
    const Weak<SceneObject>& OnMark() const { return _OnMark; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;

private:
    bool _IsOn = false;
    Weak<SceneObject> _OnMark;   ///< Active only while the toggle is on.
    Weak<SceneObject> _OffMark;  ///< Active only while it is off.
};

}  // namespace Engine
