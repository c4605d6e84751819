/*
 * Runs the talents screen, from the paid purchase to the reveal of the talent that rose.
 * OnPurchased locks the button, raises the talent at once and starts the hopping light. When the
 * light has finished, Reveal plays the burst on the matching card and refreshes the screen, which
 * also unlocks the button. Until then the cards show their old levels, because they redraw only in
 * Refresh.
 */
#include "Entities/Talents/Views/TalentsDisplayController.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/SequenceTween.h"
#include "Engine/UI/Button.h"
#include "Entities/Talents/TalentManager.h"
#include "Entities/Talents/Views/TalentDisplay.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Audio/SoundEffectDefinition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/PurchaseWithCurrencyButton.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT_STRUCT(TalentsAnimation, AParentedTweenAnimationField) {
    FIELD(_HighlightIterations);
    FIELD(_Speed);
    FIELD(_DelayCurve);
    FIELD(_HighlightSound);
}

REFLECT(TalentsDisplayController, AViewBehaviour) {
    FIELD(_UpgradeButton).Required();
    FIELD(_UpgradeInProgressToggle);
    FIELD(_TalentPurchaseAvailableToggle).Required();
    FIELD(_TalentDisplays);
    FIELD(_TalentsAnimation);
    FIELD(_SelectSound);
}

void TalentsAnimation::PopulateSequenceDynamic(SequenceTween& sequence) {
    const std::vector<Weak<TalentDisplay>>& displays = Parent().TalentDisplays();
    const int count = static_cast<int>(displays.size());
    // Starts on the last card, so with one or two cards the first hop lands on card 0.
    int index = count - 1;
    for (int hop = 0; hop < _HighlightIterations && count > 0; ++hop) {
        // With several cards, a step from 1 to count - 1 cannot land on the same card twice in a
        // row. With four cards, index 3 and a step of 2 give 5 % 4, card 1. Two cards simply
        // alternate.
        index += count > 2 ? Engine::Random::Cosmetic().Range(1, count - 1) : 1;
        TalentDisplay* display = displays[index % count].Get();
        // The callback runs later, while the sequence plays, so it captures this hop's card and
        // the sound by value.
        sequence.AppendCallback(display, [display, sound = _HighlightSound] {
            display->PlayHighlight();
            Sounds::Play(sound.Get());
        });
        // Runs from 0 to 1 over the hops: three give 0, 0.5 and 1. The max keeps a single hop from
        // dividing by zero.
        const float progress = static_cast<float>(hop) / static_cast<float>(std::max(_HighlightIterations - 1, 1));
        sequence.AppendInterval(_Speed * _DelayCurve.Evaluate(progress));
    }
}

void TalentsDisplayController::OnWake() {
    AViewBehaviour::OnWake();
    _talentManager = AGame::TryGetService<TalentManager>();
    _TalentsAnimation.Initialize(*this);
}

void TalentsDisplayController::OnShow() {
    AViewBehaviour::OnShow();
    _UpgradeButton->SignalOnPurchaseSuccess.AddListener(this, &TalentsDisplayController::OnPurchased);
    // Looks again in case the service was not there yet on waking.
    if (!_talentManager) _talentManager = AGame::TryGetService<TalentManager>();
    const TalentRarityVisualConfig& rarities = _talentManager->GetTalentRarityVisualConfig();
    for (const Weak<TalentDisplay>& display : _TalentDisplays) display->Initialize(rarities);
    Refresh();
}

void TalentsDisplayController::OnHide() {
    AViewBehaviour::OnHide();
    if (_UpgradeButton)
        _UpgradeButton->SignalOnPurchaseSuccess.RemoveListener(this, &TalentsDisplayController::OnPurchased);
    // The talent has already risen, so nothing is lost: the next OnShow refreshes the cards and
    // unlocks the button.
    _TalentsAnimation.Kill();
}

void TalentsDisplayController::Refresh() {
    const TalentManager& talents = *_talentManager;
    _UpgradeButton->SetPurchaseCost(talents.GetCurrentPrice());
    for (const Weak<TalentDisplay>& display : _TalentDisplays) display->Refresh();
    _TalentPurchaseAvailableToggle->SetState(talents.AnyUpgradableTalents());
    SetIdle(true);
}

void TalentsDisplayController::SetIdle(bool idle) {
    _UpgradeButton->PurchaseButton().SetInteractable(idle);
    if (_UpgradeInProgressToggle) _UpgradeInProgressToggle->SetState(idle);
}

void TalentsDisplayController::OnPurchased() {
    SetIdle(false);
    // The announcing one of the two: analytics count every level the player buys.
    const Ref<TalentDefinition> talent = _talentManager->UpgradeTalents();
    _TalentsAnimation.Play().OnComplete(this, [this, talent] { Reveal(talent); });
}

void TalentsDisplayController::Reveal(const Ref<TalentDefinition>& talent) {
    const auto display = std::ranges::find(_TalentDisplays, talent, &TalentDisplay::Definition);
    // A talent without a card on this screen gets no burst, but the sound and the refresh still
    // follow.
    if (display != _TalentDisplays.end()) (*display)->PlaySelect();
    Sounds::Play(_SelectSound.Get());
    Refresh();
}

}  // namespace Entities
