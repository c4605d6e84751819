/*
 * Shows the chance held by a RandomRewardDefinitionDisplay as a number, a toggle state or a
 * localized term. While shown, a display listens to that component's OnDisplayChanged and redraws
 * through its own UpdateDisplay. The verbal display leaves the choice of term to a translator
 * asset, which compares the chance with a list of ceilings.
 */
#include "Korrin/Rewards/Views/ProbabilityDisplays.h"

#include "Engine/Text/Text.h"
#include "Korrin/Localization/LocalizedStringExtensions.h"
#include "Korrin/Rewards/Views/RewardDefinitionDisplays.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

REFLECT(AProbabilityTranslator, Asset) {}

REFLECT_STRUCT(ProbabilityInterval) {
    FIELD(ProbabilityCeil);
    FIELD(LocalizationTerm);
}

REFLECT(ProbabilityIntervalTranslator, AProbabilityTranslator) {
    FIELD(DefaultTerm);
    FIELD(ProbabilityIntervals);
}

REFLECT(ProbabilityNumericDisplay, AViewBehaviour) {
    FIELD(ProbabilityText);
}

REFLECT(ProbabilityToggleDisplay, AViewBehaviour) {
    FIELD(ProbabilityToggle);
}

REFLECT(ProbabilityVerbalDisplay, AViewBehaviour) {
    FIELD(LocalizedProbability);
    FIELD(ProbabilityTranslator).Required();
}

std::string AProbabilityTranslator::GetTranslationForProbability(float probability) const {
    return LocalizedStringExtensions::GetSafeLocalizedString(GetTermForProbability(probability));
}

LocalizedString ProbabilityIntervalTranslator::GetTermForProbability(float normalizedProbability) const {
    for (const ProbabilityInterval& interval : ProbabilityIntervals) {
        // The first match wins, so ceilings are authored in ascending order. With ceilings 0.1 and
        // 0.5, a chance of 0.3 takes the second term and 0.1 still takes the first; 0.7 falls
        // through to DefaultTerm.
        if (interval.ProbabilityCeil >= normalizedProbability) return interval.LocalizationTerm;
    }
    return DefaultTerm;
}

void AProbabilityDisplay::OnShow() {
    AViewBehaviour::OnShow();
    _display = GetComponent<RandomRewardDefinitionDisplay>();
    // Refresh dereferences _display without a check, so nothing is subscribed or drawn until the
    // component is found.
    if (!_display) return;
    _display->OnDisplayChanged.AddListener(this, &AProbabilityDisplay::Refresh);
    // The chance may have been set before this listener was added, so it is drawn once now.
    Refresh();
}

void AProbabilityDisplay::OnHide() {
    AViewBehaviour::OnHide();
    if (_display) _display->OnDisplayChanged.RemoveListener(this, &AProbabilityDisplay::Refresh);
}

void ProbabilityNumericDisplay::UpdateDisplay(const RandomRewardDefinitionDisplay& display) {
    if (!ProbabilityText) return;
    std::string text = RandomRewardDefinitionDisplay::GetPercentageFormat(display.NormalizedProbability() * 100);
    std::ranges::replace(text, ',', '.');
    ProbabilityText->SetText(text);
}

void ProbabilityToggleDisplay::UpdateDisplay(const RandomRewardDefinitionDisplay& display) {
    if (ProbabilityToggle) ProbabilityToggle->SetState(!display.IsRandomTurnedOff());
}

void ProbabilityVerbalDisplay::UpdateDisplay(const RandomRewardDefinitionDisplay& display) {
    if (LocalizedProbability) {
        LocalizeStringEventExtensions::SetTerm(
            *LocalizedProbability, ProbabilityTranslator->GetTermForProbability(display.NormalizedProbability()));
    }
}

}  // namespace Korrin
