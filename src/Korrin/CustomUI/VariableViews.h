#pragma once

#include <string>

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/PointerEvents.h"
#include "Korrin/Saving/DataContainers/ABasePersistentVariable.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Animator;
class Button;
class Text;
}  // namespace Engine

namespace Korrin {

class AToggleableBehaviour;

inline namespace DataStructures {
inline namespace Variables {

/// Gives a variable a value when its object is tapped.
template <class T>
class ASetVariableValueOnClick : public Component, public IPointerClickHandler {
    REFLECTED_TEMPLATE(ASetVariableValueOnClick, Component) {
        FIELD(_Variable);
        FIELD(_ValueToSet);
    }

    void OnPointerClick(const PointerEvent& event) override {
        if (_Variable) SetValueAndDirty(*_Variable, _ValueToSet, DirtyFlag::Manual);
    }

private:
    Ref<AVariable<T>> _Variable;
    T _ValueToSet{};
};

/// Sets a flag on a tap.
class SetBoolVariableValueOnClick final : public ASetVariableValueOnClick<bool> {
    REFLECTED(SetBoolVariableValueOnClick);
};

/// Sets a number on a tap.
class SetIntVariableValueOnClick final : public ASetVariableValueOnClick<int> {
    REFLECTED(SetIntVariableValueOnClick);
};

/// Shows a flag on a toggle, and flips it when its button is clicked.
class BoolVariableToggleButton final : public Component {
    REFLECTED(BoolVariableToggleButton);

public:
    const Weak<AToggleableBehaviour>& Toggle() const { return _Toggle; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    void Flip() { _BoolVariable->SetValue(!_BoolVariable->GetValue()); }

    Ref<AVariable<bool>> _BoolVariable;
    Weak<Button> _Button;
    Weak<AToggleableBehaviour> _Toggle;
};

/// Writes a variable's value.
class VariableDisplay final : public AViewBehaviour {
    REFLECTED(VariableDisplay);

public:
    /// Takes the label on its own object.
    void Reset();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    Weak<Text> _TextField;
    bool _UseTextAdditions = false;
    std::string _Prefix;
    std::string _Suffix;
    Ref<AVariable<>> _PropertyToDisplay;
    std::string _FormatString;
};

}  // namespace Variables
}  // namespace DataStructures

inline namespace Utils {
inline namespace FrameRateSetting {

/// Switches between 60 and 30 frames a second. Its animator's first two states are for 60.
class FrameRateAnimatedToggleDisplay final : public AViewBehaviour {
    REFLECTED(FrameRateAnimatedToggleDisplay);

public:
    Weak<Engine::Animator> Animator;
    // The states played on a switch to 60 (1) or to 30 (2) frames a second, and those shown when it appears.
    std::string ToggleAnimation1ID;
    std::string ToggleAnimation2ID;
    std::string ToggleAnimation1EndID;
    std::string ToggleAnimation2EndID;
    Weak<Engine::Button> Button;

private:
    void OnShow() override;
    void OnHide() override;
    void Switch();
};

}  // namespace FrameRateSetting
}  // namespace Utils
}  // namespace Korrin
