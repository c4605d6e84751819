#pragma once

#include "Engine/Tweens/AnimationCurve.h"
#include "Entities/Prelude.h"
#include "Korrin/Tweens/TweenAnimationField.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
class AToggleableBehaviour;
class PurchaseWithCurrencyButton;
class SoundEffectDefinition;
}  // namespace Korrin

namespace Entities {

class TalentDefinition;
class TalentDisplay;
class TalentManager;
class TalentsDisplayController;

/// The light that hops over the cards before it settles on one.
class TalentsAnimation final : public AParentedTweenAnimationField<TalentsDisplayController> {
public:
    REFLECTED_STRUCT(TalentsAnimation);

    /// The random hops, and a pause after each.
    void PopulateSequenceDynamic(SequenceTween& sequence) override;

private:
    int _HighlightIterations = 3;
    float _Speed = 1;            ///< Multiplies the pauses.
    AnimationCurve _DelayCurve;  ///< The pause after a hop, from the first to the last.
    Ref<SoundEffectDefinition> _HighlightSound;
};

/// The talents' screen. A talent rises as it is paid for; the cards keep the secret until the light has settled.
class TalentsDisplayController final : public AViewBehaviour {
    REFLECTED(TalentsDisplayController);

public:
    const std::vector<Weak<TalentDisplay>>& TalentDisplays() const { return _TalentDisplays; }

private:
    void OnWake() override;
    void OnShow() override;
    void OnHide() override;
    void Refresh();
    void SetIdle(bool idle);
    void OnPurchased();
    void Reveal(const Ref<TalentDefinition>& talent);

    Weak<PurchaseWithCurrencyButton> _UpgradeButton;
    Weak<AToggleableBehaviour> _UpgradeInProgressToggle;  ///< Off while the light hops.
    Weak<AToggleableBehaviour> _TalentPurchaseAvailableToggle;
    std::vector<Weak<TalentDisplay>> _TalentDisplays;
    TalentsAnimation _TalentsAnimation;
    Ref<SoundEffectDefinition> _SelectSound;

    Weak<TalentManager> _talentManager;  ///< Found when it wakes.
};

}  // namespace Entities
