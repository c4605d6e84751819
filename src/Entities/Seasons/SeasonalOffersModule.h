#pragma once

#include "Entities/Seasons/SeasonControllers.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/UniversalOffers/Definitions/OfferProviderTemplates.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"

namespace Korrin {
class AToggleableBehaviour;
class CurrencyDefinitionInt;
class IBaseOffer;
class PurchaseContext;
}  // namespace Korrin

namespace Engine {
class Text;
}

namespace Entities {

/// How often each offer of a season's shop has been bought in that season, by the provider's offer id.
class OffersModuleData final : public ASeasonModuleSaveData {
    REFLECTED(OffersModuleData);

public:
    void SetOfferPurchases(const std::string& offerId, int purchases);
    std::optional<int> TryGetOfferPurchases(const std::string& offerId) const;

private:
    OrderedMap<std::string, int> _offerPurchases;
};

/// A season's shop: its offers, each with the purchases that the season allows. It counts the purchases of its offers
/// made while the season is in progress or in overtime; the offer service sells them, and the allowance is shown, not
/// enforced.
class OffersModule final : public UniqueSeasonModule {
    REFLECTED(OffersModule);

public:
    struct OfferEntry {
        REFLECTED_STRUCT(OfferEntry);

        const Ref<ABaseOfferDefinitionProvider<>>& Offer() const { return _Offer; }
        /// Purchases allowed in a season.
        int PurchaseCount() const { return _PurchaseCount; }

    private:
        Ref<ABaseOfferDefinitionProvider<>> _Offer;
        int _PurchaseCount = 0;
    };

    const std::vector<OfferEntry>& Offers() const { return _Offers; }
    const Ref<CurrencyDefinitionInt>& ExchangeCurrency() const { return _ExchangeCurrency; }
    /// Null without a season.
    OffersModuleData* SaveData() const { return GetOrCreateSaveData<OffersModuleData>(); }
    /// The purchases made this season of the provider's offers; 0 for none.
    int GetOfferPurchaseCount(const ABaseOfferDefinitionProvider<>& offer) const;

    void Initialize() override;
    void Terminate() override;

private:
    void OnOfferManager(Weak<OfferManager> offers);
    void OnOfferPurchased(Ref<IBaseOffer> offer, Ref<PurchaseContext> context);

    Ref<CurrencyDefinitionInt> _ExchangeCurrency;
    std::vector<OfferEntry> _Offers;
    bool _listens = false;
};

/// One offer of a season's shop: the offer, and what is left of its allowance.
class OffersModuleOfferController final : public Component {
    REFLECTED(OffersModuleOfferController);

public:
    void SetOffer(const Ref<ABaseOfferDefinitionProvider<>>& offer, int remainingPurchasesAvailable,
                  int totalPurchasesAllowed);

private:
    Weak<ABaseOfferController<>> _OfferController;
    Weak<AToggleableBehaviour> _OfferAvailable;  ///< On while purchases are left.
    Weak<Text> _TotalPurchasesText;
    Weak<Text> _RemainingPurchasesText;
};

/// Lists a season's shop, one item per offer in the module's order.
class OffersModuleComponent final : public ASeasonModuleComponent<OffersModule> {
    REFLECTED(OffersModuleComponent);

public:
    void Refresh() override;

protected:
    /// A list that has made no items yet lets go of the children authored under its parent, which stay in the scene.
    void InitializeModule() override;

private:
    DynamicObjectList<OffersModuleOfferController> _OfferList;
};

}  // namespace Entities
