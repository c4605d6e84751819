/*
 * Draws the card of one talent: its looks, level, first modifier value and locked state.
 * Initialize takes what depends on the rarity, including the particles that PlaySelect needs, so
 * it comes first. Refresh reads the rest from the talent at each call. A card without a definition
 * is left as it was authored.
 */
#include "Entities/Talents/Views/TalentDisplay.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Entities/View/InfoBubbles/VisualInfoBubbles.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

REFLECT(TalentDisplay, Component) {
    FIELD(_Definition);
    FIELD(_Visual);
    FIELD(_LevelText).Required();
    FIELD(_LockedToggle);
    FIELD(_HighlightAnimation);
    FIELD(_SelectAnimation);
    FIELD(_InfoBubbleRoot);
    FIELD(_ModifierValue).Required();
    FIELD(_UnlockParticlesRoot).Required();
    FIELD(_BubbleButton);
}

static constexpr double BURST_SECONDS = 1;

void TalentDisplay::Initialize(const TalentRarityVisualConfig& rarityVisualConfig) {
    if (!_Definition) return;
    const TalentRarityVisualData& rarity = rarityVisualConfig.GetDataEntry(_Definition->Rarity());
    _unlockParticles = rarity._UnlockParticles;
    // Refresh applies the talent's own presets later, on top of these.
    _Visual.ApplyPresets(rarity._Visual);
}

void TalentDisplay::Refresh() {
    if (!_Definition) return;
    _Visual.ApplyPresets(_Definition->Visual());
    _LevelText->SetText(std::to_string(_Definition->CurrentLevel()));
    const std::vector<std::string> values = _Definition->GetModifiersFormated();
    // Shows the first value only; a talent without values gets an empty text.
    _ModifierValue->SetText(values.empty() ? "" : values.front());
    // Level 0 counts as locked.
    if (_LockedToggle) _LockedToggle->SetState(_Definition->CurrentLevel() == 0);
    if (_BubbleButton) _BubbleButton->SetDynamicAdditiveVisual(_Definition->Visual());
}

void TalentDisplay::PlayHighlight() {
    if (_HighlightAnimation) _HighlightAnimation->Play();
}

void TalentDisplay::PlaySelect() {
    // Without particles the bubble is skipped too, since it follows the burst.
    if (!_unlockParticles) return;
    // Repeated selections would otherwise pile up bursts under the same root.
    if (_lastBurst) _lastBurst->Destroy();
    _lastBurst = &Instantiate(*_unlockParticles, _UnlockParticlesRoot.Get());
    ExplainAfterBurst(RoutineToken());
}

Task<> TalentDisplay::ExplainAfterBurst(CancellationToken token) {
    co_await Delay(BURST_SECONDS, token);
    if (_BubbleButton) _BubbleButton->TryShowBubble();
}

void TalentDisplay::OnDisable() {
    if (_lastBurst) _lastBurst->Destroy();  // Or it would burst again on the next visit.
}

}  // namespace Entities
