#pragma once

#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Korrin/Tweens/TweenReferences.h"
#include "Korrin/Tweens/TweenSequence.h"

namespace Korrin {
inline namespace CustomUI {
inline namespace Selectables {

using SelectionState = Selectable::State;

/// What a control does, beyond its own tint and squash, when its state changes.
class ASelectableTransition : public Object {
    REFLECTED(ASelectableTransition);

public:
    virtual void DoStateTransition(SceneObject& control, SelectionState state, bool instant) = 0;
};

/// An animation for each state of a control.
class TweenSelectableTransitionPreset final : public ATweenPreset {
    REFLECTED(TweenSelectableTransitionPreset);

public:
    const TweenSequence& GetTweenSequenceByState(SelectionState state) const;
    /// On real time. An instant transition completes the sequence itself.
    Tween& CreateSequence(SceneObject& control, SelectionState state, const TweenObjectReferenceValueSet& references,
                          bool instant) const;

private:
    TweenSequence _NormalAnimation;
    TweenSequence _HighlightedAnimation;
    TweenSequence _PressedAnimation;
    TweenSequence _SelectedAnimation;
    TweenSequence _DisabledAnimation;
};

/// Plays a preset's animation for the new state.
class TweenSelectableTransition final : public ASelectableTransition,
                                        public ITweenTargetProvider,
                                        public ITweenReferencesHolder {
    REFLECTED(TweenSelectableTransition);

public:
    void DoStateTransition(SceneObject& control, SelectionState state, bool instant) override;
    const TweenReferences& GetReferencesDictionary() const override { return _References.GetReferencesDictionary(); }

private:
    Ref<TweenSelectableTransitionPreset> _Preset;
    TweenObjectReferenceValueSet _References;

    Weak<Tween> _tweener;
};

/// Holds the transition of the enhanced control on its object.
class EnhancedSelectableAdditionalData final : public Component {
    REFLECTED(EnhancedSelectableAdditionalData);

public:
    void DoStateTransition(SelectionState state, bool instant);

private:
    Ref<ASelectableTransition> _CustomTransition;
};

/// A control that also runs the custom transition on its object, if there is one.
template <class Control>
class AEnhancedSelectable : public Control {
protected:
    void DoStateTransition(SelectionState state, bool instant) override {
        Control::DoStateTransition(state, instant);
        if (auto* data = this->template GetComponent<EnhancedSelectableAdditionalData>())
            data->DoStateTransition(state, instant);
    }
};

/// A button with a custom transition. It always has the data that holds one: asking for it adds it.
class EnhancedButton final : public AEnhancedSelectable<Button> {
    REFLECTED(EnhancedButton);

public:
    EnhancedSelectableAdditionalData& Data();

private:
    Weak<EnhancedSelectableAdditionalData> _data;
};

/// A toggle with a custom transition.
class EnhancedToggle final : public AEnhancedSelectable<Toggle> {
    REFLECTED(EnhancedToggle);

public:
    /// Null when its object has none.
    EnhancedSelectableAdditionalData* Data();

private:
    Weak<EnhancedSelectableAdditionalData> _data;
};

}  // namespace Selectables
}  // namespace CustomUI
}  // namespace Korrin
