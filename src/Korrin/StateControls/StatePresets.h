#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/StateControls/AStateValuePreset.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace Korrin {

class AToggleableBehaviour;

/// Authored changes to a scene.
class IStatePreset {
public:
    virtual void Apply() const = 0;

protected:
    ~IStatePreset() = default;
};

/// A preset that a field holds by value.
struct AStatePreset : IStatePreset {
    void Apply() const override = 0;

protected:
    ~AStatePreset() = default;
};

/// The values of one target, applied in order.
class ObjectStatePreset final : public AStatePreset {
public:
    REFLECTED_STRUCT(ObjectStatePreset);

    ObjectStatePreset() = default;
    explicit ObjectStatePreset(Weak<Object> target, std::vector<Ref<AStateValuePreset<>>> valuePresets = {})
        : _Target(std::move(target)), _ValuePresets(std::move(valuePresets)) {}

    void Apply() const override;

    Object* Target() const { return _Target.Get(); }
    void SetTarget(Weak<Object> target) { _Target = std::move(target); }
    const std::vector<Ref<AStateValuePreset<>>>& ValuePresets() const { return _ValuePresets; }

private:
    Weak<Object> _Target;
    std::vector<Ref<AStateValuePreset<>>> _ValuePresets;
};

/// The values of several targets, as a field of a component. Content writes just the list.
struct BaseStatePreset : AStatePreset {
    REFLECTED_STRUCT(BaseStatePreset);

    virtual ~BaseStatePreset() = default;
    void Apply() const override;

    std::vector<std::optional<ObjectStatePreset>> ObjectPresets;
};

/// The same list, embedded in another component. Content writes just the list.
class StatePresetField final : public AStatePreset {
public:
    REFLECTED_STRUCT(StatePresetField);

    StatePresetField() = default;
    explicit StatePresetField(std::vector<std::optional<ObjectStatePreset>> objectPresets)
        : _ObjectPresets(std::move(objectPresets)) {}
    void Apply() const override;
    const std::vector<std::optional<ObjectStatePreset>>& ObjectPresets() const { return _ObjectPresets; }

private:
    std::vector<std::optional<ObjectStatePreset>> _ObjectPresets;
};

/// One named state. It undoes nothing, so a value that differs between states is listed in each.
struct StatePreset final : BaseStatePreset {
    REFLECTED_STRUCT(StatePreset);

    StatePreset() = default;
    explicit StatePreset(std::string stateID) : StateID(std::move(stateID)) {}

    std::string StateID;
};

/// One preset as a component.
class StatePresetBehaviour final : public Component, public IStatePreset {
    REFLECTED(StatePresetBehaviour);

public:
    void Apply() const override { _statePreset.Apply(); }

private:
    StatePreset _statePreset;
};

/// What a StateAction does.
enum class StateBehaviour { None = 0, Activate = 1, Deactivate = 2, ToggleOn = 3, ToggleOff = 4, AnimateState = 5 };

/// One authored change.
struct StateAction {
    REFLECTED_STRUCT(StateAction);

    void Apply() const;

    StateBehaviour Behaviour = StateBehaviour::None;
    Weak<SceneObject> TargetObject;
    Weak<AToggleableBehaviour> TargetToggle;
    Weak<Animator> TargetAnimator;
    std::string AnimationState;
};

}  // namespace Korrin
