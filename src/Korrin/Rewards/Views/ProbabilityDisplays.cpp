#include "Korrin/Rewards/Views/ProbabilityDisplays.h"

#include "Engine/Text/Text.h"
#include "Korrin/Rewards/Views/RewardDefinitionDisplays.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

REFLECT(AProbabilityTranslator, Asset) {}

REFLECT_STRUCT(ProbabilityInterval) {
    FIELD(ProbabilityCeil);
    FIELD(LocalizationTerm);
}

REFLECT(ProbabilityIntervalTranslator, AProbabilityTranslator) {
    FIELD(_DefaultTerm);
    FIELD(_ProbabilityIntervals);
}

REFLECT(ProbabilityNumericDisplay, AViewBehaviour) {
    FIELD(_ProbabilityText);
}

REFLECT(ProbabilityToggleDisplay, AViewBehaviour) {
    FIELD(_ProbabilityToggle);
}

REFLECT(ProbabilityVerbalDisplay, AViewBehaviour) {
    FIELD(_LocalizedProbability);
    FIELD(_ProbabilityTranslator).Required();
}

LocalizedString ProbabilityIntervalTranslator::GetTermForProbability(float normalizedProbability) const {
    for (const ProbabilityInterval& interval : _ProbabilityIntervals) {
        if (interval.ProbabilityCeil >= normalizedProbability) return interval.LocalizationTerm;
    }
    return _DefaultTerm;
}

void AProbabilityDisplay::OnShow() {
    _display = GetComponent<RandomRewardDefinitionDisplay>();
    if (!_display) return;
    _display->OnDisplayChanged.AddListener(this, &AProbabilityDisplay::Refresh);
    Refresh();
}

void AProbabilityDisplay::OnHide() {
    if (_display) _display->OnDisplayChanged.RemoveListener(this, &AProbabilityDisplay::Refresh);
}

void ProbabilityNumericDisplay::UpdateDisplay(const RandomRewardDefinitionDisplay& display) {
    if (!_ProbabilityText) return;
    std::string text = RandomRewardDefinitionDisplay::GetPercentageFormat(display.NormalizedProbability() * 100);
    std::ranges::replace(text, ',', '.');
    _ProbabilityText->SetText(text);
}

void ProbabilityToggleDisplay::UpdateDisplay(const RandomRewardDefinitionDisplay& display) {
    if (_ProbabilityToggle) _ProbabilityToggle->SetState(!display.IsRandomTurnedOff());
}

void ProbabilityVerbalDisplay::UpdateDisplay(const RandomRewardDefinitionDisplay& display) {
    if (_LocalizedProbability)
        _LocalizedProbability->SetString(
            _ProbabilityTranslator->GetTermForProbability(display.NormalizedProbability()));
}

}  // namespace Korrin
