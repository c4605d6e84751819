/*
 * Shows one news component at a time in a matching display and passes button clicks back to it.
 * Show stores the component and its news instance, then ShowComponent leads to the typed
 * DisplayComponentInternal, which fills the widgets. Click handlers run later and work from that
 * stored pair, so they do nothing useful until Show has run. ToggleEnabled clears the component,
 * so it has to come before Show, not after.
 */
#include "Korrin/News/NewsComponentDisplays.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Korrin/DynamicSprites/DynamicSprites.h"
#include "Korrin/News/NewsInstance.h"
#include "Korrin/News/NewsViews.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplayController.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {
inline namespace News {

REFLECT(ANewsComponentDisplay<>, AViewBehaviour) {}

REFLECT(ABaseTypedNewsComponentDisplay, ANewsComponentDisplay<>) {
    FIELD(_EnabledToggle);
}

REFLECT(ControlExpressionNewsComponentDisplay, ABaseTypedNewsComponentDisplay) {
    FIELD(_Button);
    FIELD(_ButtonText);
}

REFLECT(NewsImageOnlyWindowComponentDisplay, ABaseTypedNewsComponentDisplay) {
    FIELD(_DynamicSpriteDisplay);
}

REFLECT(RewardNewsComponentDisplay, ABaseTypedNewsComponentDisplay) {
    FIELD(_ClaimedToggle);
    FIELD(_RewardDisplay);
    FIELD(_ClaimButton);
}

// Forgets the component whichever state is passed, so even enabling needs a Show afterwards before
// clicks have something to act on.
void ABaseTypedNewsComponentDisplay::ToggleEnabled(bool state) {
    if (_EnabledToggle) _EnabledToggle->SetState(state);
    _activeComponent = nullptr;
}

void ABaseTypedNewsComponentDisplay::Show(ANewsComponent& component, const Ref<Korrin::NewsInstance>& newsInstance) {
    // Both are stored before ShowComponent, because the display methods read the news instance
    // while they fill the widgets.
    _newsInstance = newsInstance;
    _activeComponent = &component;
    ShowComponent();
}

void ABaseTypedNewsComponentDisplay::RefuseComponent(const ANewsComponent& component,
                                                     std::string_view displayedType) const {
    Log::Error("Cannot display news component of type {} in component display {}", component.TypeName(), displayedType);
}

void ControlExpressionNewsComponentDisplay::OnWake() {
    ABaseTypedNewsComponentDisplay::OnWake();
    if (_Button) _Button->ClickedSignal.AddListener(this, &ControlExpressionNewsComponentDisplay::OnClicked);
}

void ControlExpressionNewsComponentDisplay::DisplayComponentInternal(ControlExpressionNewsComponent& component) {
    if (_ButtonText) _ButtonText->SetText(component.GetControlExpressionButtonText());
}

void ControlExpressionNewsComponentDisplay::OnClicked() {
    ControlExpressionNewsComponent* component = ActiveComponent();
    if (!component || !_newsInstance) {
        Log::Error("Clicked on control expression button without active component");
        return;
    }
    // The component may be replaced by the close; keep what we need.
    const Ref<ControlExpressionNewsComponent> kept = component;
    // The action runs first, and the close event is sent only if it succeeds and the component
    // asks for it; a failed action leaves the window open.
    if (kept->InvokeAction(*_newsInstance) && kept->ShouldCloseWindowOnInvoke())
        SendGameEvent(NewsDetailPopupWindowController::CLOSE_NEWS_DETAIL_EVENT);
}

void NewsImageOnlyWindowComponentDisplay::DisplayComponentInternal(NewsImageOnlyWindowComponent& component) {
    if (!_DynamicSpriteDisplay) return;
    // The component's own image wins; the main graphic of the news instance stands in when it has
    // none.
    _DynamicSpriteDisplay->SetDynamicSprite(component.MainImage() ? component.MainImage()
                                                                  : NewsInstance()->MainGraphic());
}

void RewardNewsComponentDisplay::OnWake() {
    ABaseTypedNewsComponentDisplay::OnWake();
    if (_ClaimButton) _ClaimButton->ClickedSignal.AddListener(this, &RewardNewsComponentDisplay::OnClaimClicked);
}

void RewardNewsComponentDisplay::DisplayComponentInternal(ARewardNewsComponent& component) {
    // The claimed state is asked of the component for this news instance, so with a toggle present
    // Show must have been given a non-null instance.
    if (_ClaimedToggle) _ClaimedToggle->SetState(component.IsAlreadyClaimed(*_newsInstance));
    if (_RewardDisplay) _RewardDisplay->SetRewardInstance(component.Reward());
}

void RewardNewsComponentDisplay::OnClaimClicked() {
    // The Ref keeps the component alive through InvokeAction, even if the display moves on to
    // another one meanwhile.
    const Ref<ARewardNewsComponent> component = ActiveComponent();
    if (!component || !_newsInstance) return;
    // Switched on directly after a successful claim, without asking IsAlreadyClaimed again. After
    // a failed one the toggle stays as it was.
    if (component->InvokeAction(*_newsInstance) && _ClaimedToggle) _ClaimedToggle->SetState(true);
}

}  // namespace News
}  // namespace Korrin
