#pragma once

#include <string>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Component.h"
#include "Engine/Signals/Signal.h"
#include "Engine/UI/PointerEvents.h"
#include "Korrin/InfoBubbles/InfoBubbleDefinitions.h"

namespace Korrin {

/// Shows a bubble when its object, which needs a raycast target, is tapped.
class AInfoBubbleButton : public Component, public IPointerClickHandler {
    REFLECTED(AInfoBubbleButton);

public:
    /// What the bubble points at.
    SceneObject& BubbleRoot() const { return _BubbleRoot ? *_BubbleRoot : Owner(); }
    /// Nothing while its bubble is visible, or when it has nothing to explain.
    void TryShowBubble();
    void TryHideBubble();

    void OnPointerClick(const PointerEvent& event) override { TryShowBubble(); }

    /// Null for no bubble.
    virtual Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() = 0;

    /// With null when the bubble could not be placed.
    Signal<AInfoBubbleController<>*> BubbleCreated;

private:
    void OnBubbleVisibilityChanged(bool visible);

    Weak<SceneObject> _BubbleRoot;
    InfoBubblePlacement _PreferredPlacement = InfoBubblePlacement::TopMiddle;

    Weak<AInfoBubbleController<>> _currentBubble;
};

/// Shows one authored bubble.
class InfoBubbleButton final : public AInfoBubbleButton {
    REFLECTED(InfoBubbleButton);

public:
    /// Its authored definition, or null.
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override { return _Definition; }

private:
    Ref<InfoBubbleDefinition> _Definition;
};

/// Explains whatever code has put in Data, a handle or an optional, through a RuntimeInfoBubbleDefinition<TData>.
template <class TData>
class BaseInfoBubbleButton : public AInfoBubbleButton {
    REFLECTED_TEMPLATE(BaseInfoBubbleButton, AInfoBubbleButton) { FIELD(_BaseDefinition); }

    TData Data{};

    /// A new definition over the authored one, with the data; null while either is missing.
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override {
        if (!_BaseDefinition || !Data) return nullptr;
        return New<RuntimeInfoBubbleDefinition<TData>>(_BaseDefinition, Data);
    }

protected:
    Ref<InfoBubbleDefinition> _BaseDefinition;
};

/// Shows two authored texts with variables.
class UniversalInfoBubbleButton final : public AInfoBubbleButton {
    REFLECTED(UniversalInfoBubbleButton);

public:
    void AddParameter(const std::string& key, std::string value) {
        if (Data) Data->AddParameter(key, std::move(value));
    }
    void RemoveParameter(const std::string& key) {
        if (Data) Data->RemoveParameter(key);
    }
    /// Null for no bubble. The definition shares the button's data.
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

    /// Made with the button; the bubble's texts read their variables from it.
    Ref<UniversalInfoBubbleData> Data = New<UniversalInfoBubbleData>();

private:
    Ref<SimpleInfoBubbleDefinition> _BaseDefinition;
    OrderedMap<std::string, std::string> _DefaultParameters;  ///< These win over those that code adds.
};

/// Whatever names the place at which bubbles about it should point.
class IInfoBubblePopupTransform : public virtual Object {
public:
    virtual SceneObject* InfoBubbleTransform() const = 0;
};

/// Marks the place in a view at which bubbles about it should point.
class InfoBubblePopupTransform final : public Component, public IInfoBubblePopupTransform {
    REFLECTED(InfoBubblePopupTransform);

public:
    SceneObject* InfoBubbleTransform() const override { return _InfoBubbleTransform.Get(); }

private:
    Weak<SceneObject> _InfoBubbleTransform;
};

}  // namespace Korrin
