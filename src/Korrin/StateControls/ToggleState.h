#pragma once

#include "Korrin/StateControls/AStateValuePreset.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

/// The values that one target has when on and when off.
class ObjectToggleStatePreset final : public IToggleable {
public:
    REFLECTED_STRUCT(ObjectToggleStatePreset);

    ObjectToggleStatePreset() = default;
    explicit ObjectToggleStatePreset(Weak<Object> target) : _Target(std::move(target)) {}

    bool State() const override { return _state; }
    void SetState(bool state, bool immediate = false) override;
    /// Gives the target the values of the current state again.
    virtual void UpdateState();

private:
    Weak<Object> _Target;
    std::vector<Ref<AStateValuePreset<>>> _OnStateValuePresets;
    std::vector<Ref<AStateValuePreset<>>> _OffStateValuePresets;

    bool _state = false;
};

/// Gives any number of targets their on or off values. Content writes just the list.
class ToggleState final : public AToggleableBehaviour {
    REFLECTED(ToggleState);

public:
    void UpdateState(bool immediate) override;

private:
    std::vector<ObjectToggleStatePreset> _ObjectToggleStatePreset;
};

/// One such record as a component.
class ToggleObjectState final : public Component, public IToggleable {
    REFLECTED(ToggleObjectState);

public:
    bool State() const override { return _ObjectToggleStatePreset.State(); }
    void SetState(bool state, bool immediate = false) override { _ObjectToggleStatePreset.SetState(state); }

private:
    ObjectToggleStatePreset _ObjectToggleStatePreset;
};

}  // namespace Korrin
