#pragma once

#include "Entities/Prelude.h"
#include "Korrin/InfoBubbles/InfoBubbleDefinitions.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Image;
}

namespace Korrin {
class AToggleableBehaviour;
class IBaseOffer;
class IClaimMetaData;
class InfoBubbleManager;
class RewardInstanceDisplayController;
class SoundEffectDefinition;
}  // namespace Korrin

namespace Entities {

class AQuickMatchDefinition;
enum class VipType;
class PeriodicOfferController;

/// The quick match on the menu: its title, its entry offer and what it pays; a "not enough energy" bubble when an
/// entry could not be bought.
class QuickMatchEntryView final : public AViewBehaviour {
    REFLECTED(QuickMatchEntryView);

public:
    void SetRaidEntry(AQuickMatchDefinition& definition);
    /// The bubble this view shows now; null for none.
    const Weak<AInfoBubbleController<>>& ShownBubble() const { return _shownBubble; }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnInfoBubbleManager(Weak<InfoBubbleManager> manager) { _infoBubbles = manager; }
    void OnPurchaseResult(const Ref<PurchaseContext>& context);
    void OnBubbleVisibilityChanged(bool visible);

    Weak<Image> _TitleHeader;
    Weak<PeriodicOfferController> _OfferController;
    Weak<RewardInstanceDisplayController> _RewardDisplay;
    Weak<AOfferDisplay<>> _OfferDisplay;
    Ref<InfoBubbleDefinition> _NotEnoughEnergyInfoBubble;

    Weak<AInfoBubbleController<>> _shownBubble;
    Weak<InfoBubbleManager> _infoBubbles;
};

/// Shows the quick match while it is unlocked, and pays its reward for every purchase of its entry offer.
class QuickMatchEntryButtonController final : public AViewBehaviour {
    REFLECTED(QuickMatchEntryButtonController);

public:
    const Ref<AQuickMatchDefinition>& Definition() const { return _Definition; }
    void SetDefinition(Ref<AQuickMatchDefinition> definition);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    void OnVipChanged(VipType type);

    Ref<AQuickMatchDefinition> _Definition;
    Weak<QuickMatchEntryView> _View;
    Weak<AToggleableBehaviour> _UnlockedToggle;
    Ref<IClaimMetaData> _ClaimMetaData;
    Ref<SoundEffectDefinition> _OnTriggeredSoundEffect;
};

}  // namespace Entities
