/*
 * Shows an info bubble for a button and keeps track of it until it is hidden. TryShowBubble asks
 * the subclass for a definition, has InfoBubbleManager show it and then listens for the bubble's
 * visibility. When the bubble reports that it is hidden, the button forgets it and can show
 * another.
 */
#include "Korrin/InfoBubbles/InfoBubbleButtons.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/InfoBubbles/InfoBubbleManager.h"

namespace Korrin {

REFLECT(AInfoBubbleButton, Component) {
    FIELD(_BubbleRoot);
    FIELD(_PreferredPlacement);
}

REFLECT(InfoBubbleButton, AInfoBubbleButton) {
    FIELD(_Definition);
}

REFLECT(UniversalInfoBubbleButton, AInfoBubbleButton) {
    FIELD(_BaseDefinition);
    FIELD(_DefaultParameters);
}

REFLECT(InfoBubblePopupTransform, Component) {
    FIELD(_InfoBubbleTransform);
}

void AInfoBubbleButton::TryShowBubble() {
    if (_currentBubble && _currentBubble->IsVisible()) return;
    const Ref<IInfoBubbleDefinition> definition = TryGetBubbleDefinition();
    if (!definition) return;
    _currentBubble = AGame::Service<InfoBubbleManager>()->ShowBubble(*definition, BubbleRoot(), _PreferredPlacement);
    BubbleCreated.Dispatch(_currentBubble.Get());
    if (_currentBubble)
        _currentBubble->VisibilityChanged.AddListener(this, &AInfoBubbleButton::OnBubbleVisibilityChanged);
}

void AInfoBubbleButton::TryHideBubble() {
    if (_currentBubble && _currentBubble->IsVisible()) _currentBubble->HideBubble();
}

void AInfoBubbleButton::OnBubbleVisibilityChanged(bool visible) {
    if (visible || !_currentBubble) return;
    // Bubbles are pooled: a listener left behind would hear about showings that other buttons
    // start.
    _currentBubble->VisibilityChanged.RemoveListener(this, &AInfoBubbleButton::OnBubbleVisibilityChanged);
    _currentBubble = nullptr;
}

Ref<IInfoBubbleDefinition> UniversalInfoBubbleButton::TryGetBubbleDefinition() {
    if (!_BaseDefinition || !Data) return nullptr;
    // Written again at each request, so a default that RemoveParameter took out is back at the
    // next showing.
    for (const auto& [key, value] : _DefaultParameters) Data->AddParameter(key, value);
    return New<UniversalInfoBubbleDefinition>(_BaseDefinition, Data);
}

}  // namespace Korrin
