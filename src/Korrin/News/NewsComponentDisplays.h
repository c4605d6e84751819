#pragma once

#include "Engine/Reflection/Type.h"
#include "Korrin/News/NewsComponents.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {

class ARewardInstanceDisplayController;
class AToggleableBehaviour;
inline namespace DynamicSprites {
inline namespace UI {
class DynamicSpriteDisplay;
}  // namespace UI
}  // namespace DynamicSprites

inline namespace News {
inline namespace Components {

/// Shows one kind of news component inside a news view. ANewsComponentDisplay<> is any such display;
/// ANewsComponentDisplay<TComp> one for components of kind TComp.
template <class TComp = void>
class ANewsComponentDisplay;

template <>
class ANewsComponentDisplay<void> : public AViewBehaviour {
    REFLECTED(ANewsComponentDisplay);

public:
    virtual bool CanDisplayComponent(const ANewsComponent& component) const = 0;
    virtual void DisplayComponent(ANewsComponent& component, const Ref<Korrin::NewsInstance>& newsInstance) = 0;
    virtual void ToggleEnabled(bool state) = 0;
};

/// The part of a typed display that does not depend on the kind.
class ABaseTypedNewsComponentDisplay : public ANewsComponentDisplay<> {
    REFLECTED(ABaseTypedNewsComponentDisplay);

public:
    void ToggleEnabled(bool state) override;
    /// The news whose component it shows.
    const Ref<Korrin::NewsInstance>& NewsInstance() const { return _newsInstance; }

protected:
    void Show(ANewsComponent& component, const Ref<Korrin::NewsInstance>& newsInstance);
    void RefuseComponent(const ANewsComponent& component, std::string_view displayedType) const;
    virtual void ShowComponent() = 0;

    Weak<AToggleableBehaviour> _EnabledToggle;
    Ref<Korrin::NewsInstance> _newsInstance;
    Ref<ANewsComponent> _activeComponent;
};

/// A display for components of kind TComp.
template <class TComp>
class ANewsComponentDisplay : public ABaseTypedNewsComponentDisplay {
public:
    bool CanDisplayComponent(const ANewsComponent& component) const override {
        return Cast<TComp>(&component) != nullptr;
    }
    void DisplayComponent(ANewsComponent& component, const Ref<Korrin::NewsInstance>& newsInstance) override {
        if (!CanDisplayComponent(component)) return RefuseComponent(component, TypeOf<TComp>().Name());
        Show(component, newsInstance);
    }
    TComp* ActiveComponent() const { return static_cast<TComp*>(_activeComponent.Get()); }

protected:
    void ShowComponent() override { DisplayComponentInternal(*ActiveComponent()); }
    virtual void DisplayComponentInternal(TComp& component) = 0;
};

/// A button for the news's control expression.
class ControlExpressionNewsComponentDisplay final : public ANewsComponentDisplay<ControlExpressionNewsComponent> {
    REFLECTED(ControlExpressionNewsComponentDisplay);

protected:
    void OnWake() override;
    void DisplayComponentInternal(ControlExpressionNewsComponent& component) override;

private:
    void OnClicked();

    Weak<Button> _Button;
    Weak<Text> _ButtonText;
};

/// The picture of an image-only news.
class NewsImageOnlyWindowComponentDisplay final : public ANewsComponentDisplay<NewsImageOnlyWindowComponent> {
    REFLECTED(NewsImageOnlyWindowComponentDisplay);

protected:
    /// Without a picture of its own the component shows the news's main picture.
    void DisplayComponentInternal(NewsImageOnlyWindowComponent& component) override;

private:
    Weak<DynamicSpriteDisplay> _DynamicSpriteDisplay;
};

/// A reward to claim, and whether it has been.
class RewardNewsComponentDisplay final : public ANewsComponentDisplay<ARewardNewsComponent> {
    REFLECTED(RewardNewsComponentDisplay);

protected:
    void OnWake() override;
    void DisplayComponentInternal(ARewardNewsComponent& component) override;

private:
    void OnClaimClicked();

    Weak<AToggleableBehaviour> _ClaimedToggle;
    Weak<ARewardInstanceDisplayController> _RewardDisplay;
    Weak<Button> _ClaimButton;
};

}  // namespace Components

}  // namespace News
}  // namespace Korrin
