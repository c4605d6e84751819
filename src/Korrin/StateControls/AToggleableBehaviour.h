#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// Anything that is on or off.
class IToggleable {
public:
    virtual bool State() const = 0;
    /// Applies the state, also when it is the current one. `immediate` skips the animation of a kind that has one.
    virtual void SetState(bool state, bool immediate = false) = 0;

protected:
    ~IToggleable() = default;
};

/// A switch that a view sets without knowing what it changes; content picks the kind. It reads as off, and leaves the
/// scene as it was authored, until it is first set.
class AToggleableBehaviour : public Component, public IToggleable {
    REFLECTED(AToggleableBehaviour);

public:
    bool State() const override { return _state; }
    void SetState(bool state, bool immediate = false) override;
    /// Applies the stored state. `immediate` asks a kind that animates the change to reach its end at once.
    virtual void UpdateState(bool immediate) = 0;

private:
    std::string _Description;  ///< A note for authors.

    bool _state = false;
};

}  // namespace Korrin
