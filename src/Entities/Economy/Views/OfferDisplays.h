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
/// a skip-it before it is bought, and a reward that flies in starts at the purchase button. OfferDisplay<> shows any of
/// the game's offers; OfferDisplay<TOffer> only TOffers, bought through the handlers that take them.
template <class TOffer = void>
class OfferDisplay;

template <>
class OfferDisplay<void> : public AOfferDisplay<IOffer> {
    REFLECTED(OfferDisplay);

public:
    /// The shown offer, as the game's kind; null for none.
    Ref<IOffer> Offer() const { return OfferInstance(); }
    void RefreshVisual() override;

    /// Shows what the offer gives: a kept reward as it is, a definition's by its generator.
    void PopulateDisplays();
    void CleanDisplays();
    /// An advert offer first asks whether a skip-it or the video pays, when both could.
    void OnPurchaseButtonClicked() override;
    /// Buys with whatever way of paying the offer now carries.
    void OnPurchaseButtonInternal();
    void OnPurchaseResult(const Ref<PurchaseContext>& context) override;

    /// After every refresh: the offer, or what is known of it, may have changed.
    Signal<> SignalVisualRefreshed;

protected:
    void OnDestroy() override;
    void OnWake() override;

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

/// The game's view of one kind of its offers, such as the kept offers of a shop.
template <class TOffer>
class OfferDisplay : public OfferDisplay<> {
public:
    Ref<TOffer> OfferInstance() const { return Cast<TOffer>(BaseOffer()); }
    using OfferDisplay<>::SetInstance;
    /// Shows the offer; none clears the display.
    void SetInstance(const Ref<TOffer>& offerInstance) { AOfferDisplay<>::SetInstance(Ref<IBaseOffer>(offerInstance)); }

protected:
    bool IsOfKind(const IBaseOffer& offer) const override { return dynamic_cast<const TOffer*>(&offer) != nullptr; }
    std::string KindName() const override { return ShortTypeName<TOffer>(); }
    // Bought, as every offer of the game, through the handlers of the game's offers.
};

/// Buys one of the game's offers with its price on the button and shows nothing else of it, for a card that shows the
/// rest itself, as a skin's or a hero's does.
class OfferPurchaseDisplay final : public AOfferDisplay<IOffer> {
    REFLECTED(OfferPurchaseDisplay);
};

/// An offer view that also shows the first currency that the offer pays, as a pack of gems does.
class CurrencyOfferDisplay final : public OfferDisplay<> {
    REFLECTED(CurrencyOfferDisplay);

public:
    void RefreshVisual() override;

private:
    Weak<CurrencyDisplay> _CurrencyDisplay;
};

/// Shows the current offer of a provider in the game's offer display. Views of several offers and of rotating offers
/// build on it.
class OfferController : public ABaseOfferController<Economy::IOfferDefinition> {
    REFLECTED(OfferController);

public:
    /// The provider's current offer, as the game's kind (a definition or an instance); null for none.
    Ref<IOffer> CurrentOffer() const;
};

/// Explains an offer in a bubble: the current offer of its controller, or the one that code put in Data.
class OfferInfoBubbleButton final : public BaseInfoBubbleButton<Ref<Economy::IOfferDefinition>> {
    REFLECTED(OfferInfoBubbleButton);

public:
    /// The controller's current offer, when there is a controller, in the button's bubble.
    Ref<IInfoBubbleDefinition> TryGetBubbleDefinition() override;

private:
    Weak<OfferController> _OfferController;
};

/// A bubble that shows an offer in an offer display.
class OfferInfoBubbleController final
    : public AInfoBubbleController<RuntimeInfoBubbleDefinition<Ref<Economy::IOfferDefinition>>> {
    REFLECTED(OfferInfoBubbleController);

public:
    void SetDefinition(RuntimeInfoBubbleDefinition<Ref<Economy::IOfferDefinition>>& definition) override;

private:
    Weak<OfferDisplay<>> _OfferDisplay;
};

}  // namespace Entities
