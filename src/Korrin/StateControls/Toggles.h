#pragma once

#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace Korrin {

/// Shows one object when on and another when off.
class ToggleObject final : public AToggleableBehaviour {
    REFLECTED(ToggleObject);

public:
    void UpdateState(bool immediate) override;

    Weak<SceneObject> OnObject;
    Weak<SceneObject> OffObject;
};

/// The same for lists. An object that is in both is always active.
class ToggleActiveObjects final : public AToggleableBehaviour {
    REFLECTED(ToggleActiveObjects);

public:
    void UpdateState(bool immediate) override;

private:
    std::vector<Weak<SceneObject>> _OnTargets;
    std::vector<Weak<SceneObject>> _OffTargets;
};

/// Enables a component while on.
class ToggleBehaviour final : public AToggleableBehaviour {
    REFLECTED(ToggleBehaviour);

public:
    void UpdateState(bool immediate) override;

    Weak<Component> TargetBehaviour;
};

/// Lets an animator run while on.
class ToggleAnimator final : public AToggleableBehaviour {
    REFLECTED(ToggleAnimator);

public:
    void SetState(bool state, bool immediate = false) override;
    void UpdateState(bool immediate) override;

    Weak<Animator> TargetAnimator;
    bool RestartAnimWhenTurnedOn = false;
    std::string StateName;
};

/// Passes its state on to other toggles.
class ToggleItems : public AToggleableBehaviour {
    REFLECTED(ToggleItems);

public:
    void UpdateState(bool immediate) override;
    virtual void SetToggleableAt(int index, bool state);

    std::vector<Weak<AToggleableBehaviour>> Items;
};

/// Turns a range of its items on and the rest off, whatever its own state: three stars out of five.
class ToggleItemsGroup final : public ToggleItems {
    REFLECTED(ToggleItemsGroup);

public:
    void UpdateState(bool immediate) override;
    virtual void Setup(bool state, int startIndex, int count);

    int StartIndex = 0;
    int Count = -1;  ///< Negative: all from the start on.
};

}  // namespace Korrin
