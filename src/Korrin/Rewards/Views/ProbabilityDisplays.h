#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Text;
}

namespace Korrin {

class AToggleableBehaviour;
class RandomRewardDefinitionDisplay;

/// Puts a chance into words.
class AProbabilityTranslator : public Asset {
    REFLECTED(AProbabilityTranslator);

public:
    virtual LocalizedString GetTermForProbability(float normalizedProbability) const = 0;
    /// "Undefined Term" for an empty term.
    std::string GetTranslationForProbability(float probability) const;
};

/// The word for the chances up to and including a ceiling.
struct ProbabilityInterval {
    REFLECTED_STRUCT(ProbabilityInterval);

    float ProbabilityCeil = 1;
    LocalizedString LocalizationTerm;
};

/// Takes the first interval, in the authored order, that reaches the chance.
class ProbabilityIntervalTranslator final : public AProbabilityTranslator {
    REFLECTED(ProbabilityIntervalTranslator);

public:
    LocalizedString GetTermForProbability(float normalizedProbability) const override;

    LocalizedString DefaultTerm;
    std::vector<ProbabilityInterval> ProbabilityIntervals{ProbabilityInterval()};
};

/// Follows the chance of the RandomRewardDefinitionDisplay on its object, while it is shown.
class AProbabilityDisplay : public AViewBehaviour {
protected:
    virtual void UpdateDisplay(const RandomRewardDefinitionDisplay& display) = 0;
    void OnShow() override;
    void OnHide() override;

private:
    void Refresh() { UpdateDisplay(*_display); }

    Weak<RandomRewardDefinitionDisplay> _display;
};

/// As a percentage, with a decimal point in every language.
class ProbabilityNumericDisplay final : public AProbabilityDisplay {
    REFLECTED(ProbabilityNumericDisplay);

public:
    Weak<Text> ProbabilityText;

private:
    void UpdateDisplay(const RandomRewardDefinitionDisplay& display) override;
};

/// As whether there is a draw at all.
class ProbabilityToggleDisplay final : public AProbabilityDisplay {
    REFLECTED(ProbabilityToggleDisplay);

public:
    Weak<AToggleableBehaviour> ProbabilityToggle;

private:
    void UpdateDisplay(const RandomRewardDefinitionDisplay& display) override;
};

/// As a word.
class ProbabilityVerbalDisplay final : public AProbabilityDisplay {
    REFLECTED(ProbabilityVerbalDisplay);

public:
    Weak<Text> LocalizedProbability;
    Ref<AProbabilityTranslator> ProbabilityTranslator;

private:
    void UpdateDisplay(const RandomRewardDefinitionDisplay& display) override;
};

}  // namespace Korrin
