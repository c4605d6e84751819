#pragma once

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
class CurrencyPocket;
}  // namespace Korrin

namespace Entities {

class InGameLevelDefinition;
class RunInstance;

/// Spends the run's experience on levels, opens a skill choice for each, and shows the way to the next.
class PlayerLevelController final : public Component {
    REFLECTED(PlayerLevelController);

public:
    void Initialize(RunInstance& run);
    void Terminate();
    /// The stage's own table, or else the default one.
    const InGameLevelDefinition& OverrideInGameLevelDefinition() const;

private:
    bool IsBelowMaximalLevel() const;
    void EnterLevel();
    void OnExperienceChanged();
    void CheckForLevelUp();
    void UpdateDisplay();
    void OnSkillChoiceInProgressChanged();

    Ref<InGameLevelDefinition> _DefaultInGameLevelDefinition;
    Ref<CurrencyDefinitionInt> _PlayerXpCurrencyDefinition;
    Weak<Slider> _XpProgressBar;
    Weak<Text> _LevelText;                         ///< Counts from 1.
    Weak<AToggleableBehaviour> _ToggleFullVisual;  ///< On during a skill choice.
    Weak<AToggleableBehaviour> _ToggleVisible;

    Weak<RunInstance> _run;
    Ref<InGameLevelDefinition> _overrideDefinition;
    Weak<CurrencyPocket> _experience;
    int _experiencePool = 0;
    int _required = 0;  ///< For the next level.
};

}  // namespace Entities
