#pragma once

#include "Entities/Economy/IOffer.h"
#include "Korrin/InfoBubbles/InfoBubbleButtons.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/Skipits/SkipitsBubble.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Korrin {
class CurrencyDisplay;
class RewardGeneratorDisplayController;
class RewardInstanceDisplayController;
class SimpleTimerView;
}  // namespace Korrin

namespace Entities {

class OfferDecoratorPreset;
class OfferDecoratorsController;

/// The game's view of one offer: its name, description and icon, what it gives, its countdown and decorators, and its
/// text values handed to every localized text below it. An advert offer lets the player choose between the video and
/// a skip-it before it is bought, and a reward that flies in starts at the purchase button.
class OfferDisplay : public AOfferDisplay<IOffer> {
    REFLECTED(OfferDisplay);

public:
    /// The shown offer, as the game's kind; null for none.
    Ref<IOffer> Offer() const { return OfferInstance(); }
    void RefreshVisual() override;

    /// After every refresh: the offer, or what is known of it, may have changed.
    Signal<> SignalVisualRefreshed;

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnPurchaseButtonClicked() override;
    void OnPurchaseResult(const Ref<PurchaseContext>& context) override;

    /// Shows what the offer gives: a kept reward as it is, a definition's by its generator.
    void PopulateDisplays();
    void CleanDisplays();
    /// Buys with whatever way of paying the offer now carries.
    void OnPurchaseButtonInternal();

private:
    void ShowOffer();
    void OnSkipChoice(SkipitsBubbleController::Result choice);
    /// Hands the offer's text values to the localized texts that the display found when it woke.
    void ApplyLocalizationParameters(const std::vector<std::pair<std::string, std::string>>& parameters);

    Weak<Text> _NameText;
    Weak<Text> _DescriptionText;
    Weak<Image> _IconImage;
    Weak<AToggleableBehaviour> _TimerToggle;
    Weak<SimpleTimerView> _TimerDisplay;
    std::vector<Ref<OfferDecoratorPreset>> _DecoratorPresets;
    std::vector<Weak<OfferDecoratorsController>> _AdditiveDecorators;
    Weak<RewardInstanceDisplayController> _RewardInstanceDisplay;
    Weak<RewardGeneratorDisplayController> _RewardGeneratorDisplay;

    std::vector<Weak<Text>> _localizationParamsManagers;
    bool _askingForSkip = false;
};

/// Buys one of the game's offers with its price on the button and shows nothing else of it, for a card that shows the
/// rest itself, as a skin's or a hero's does.
class OfferPurchaseDisplay final : public AOfferDisplay<IOffer> {
    REFLECTED(OfferPurchaseDisplay);
};

/// An offer view that also shows the first currency that the offer pays, as a pack of gems does.
class CurrencyOfferDisplay final : public OfferDisplay {
    REFLECTED(CurrencyOfferDisplay);

public:
    void RefreshVisual() override;

private:
    Weak<CurrencyDisplay> _CurrencyDisplay;
};

/// Shows the current offer of a provider in the game's offer display. Views of several offers and of rotating offers
/// build on it.
class OfferController : public ABaseOfferController<> {
    REFLECTED(OfferController);

public:
    /// The provider's current offer, as the game's kind; null for none.
    Ref<IOffer> CurrentOffer() const;
};

/// Explains an offer in a bubble: the current offer of its controller, or the one that code put in Data.
class OfferInfoBubbleButton final : public BaseInfoBubbleButton<Ref<IOffer>> {
    REFLECTED(OfferInfoBubbleButton);

protected:
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

private:
    Weak<OfferController> _OfferController;
};

/// A bubble that shows an offer in an offer display.
class OfferInfoBubbleController final : public InfoBubbleController<RuntimeInfoBubbleDefinition<Ref<IOffer>>> {
    REFLECTED(OfferInfoBubbleController);

protected:
    void SetDefinition(RuntimeInfoBubbleDefinition<Ref<IOffer>>& definition) override;

private:
    Weak<OfferDisplay> _OfferDisplay;
};

}  // namespace Entities
