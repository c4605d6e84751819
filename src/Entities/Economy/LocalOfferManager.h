#pragma once

#include "Entities/Prelude.h"
#include "Korrin/UniversalOffers/Caches/PeriodicOfferCache.h"
#include "Korrin/UniversalOffers/OfferManager.h"

namespace Entities {

/// The purchases of every offer ever bought, one entry per offer id. It keeps its entries as the rotations' cache
/// does, and is the game's own type so that only the game's content names it.
class PurchasedOfferCounterVariable final : public PeriodicOfferCacheVariable {
    REFLECTED(PurchasedOfferCounterVariable);

public:
    /// The first entry of the offer, and where it stands in the list (0 when it has none).
    std::optional<PurchasedOfferCounter> TryGetOfferEntry(const std::string& offerID, int* index = nullptr);
    /// 0 for an offer never counted.
    int OfferPurchasedCount(const std::string& offerID) { return GetOfferPurchasedCount(offerID); }
};

/// When an offer's purchases last started over.
struct PurchaseResetInfo {
    REFLECTED_STRUCT(PurchaseResetInfo);

    std::string OfferID;
    UDateTime ResetTS;  ///< UTC.
};

/// The purchase resets of every offer that ever had one. Entries are never removed.
class OfferPurchaseResetVariable final : public APersistentListVariable<PurchaseResetInfo> {
    REFLECTED(OfferPurchaseResetVariable);

public:
    /// The first entry of the offer, and where it stands in the list (0 when it has none).
    std::optional<PurchaseResetInfo> TryGetOfferEntry(const std::string& offerID, int* index = nullptr);
    /// Now; written at the end of the frame.
    void RegisterOfferReset(const std::string& offerID);
    /// Empty without a reset.
    std::optional<UDateTime> TryGetOfferResetTS(const std::string& offerID);
};

/// The game's offer service: the framework's, which also counts every purchase by offer id, the purchases of the
/// current period of each rotating offer, and purchase resets, so that it can say whether an offer was bought.
class LocalOfferManager final : public OfferManager {
    REFLECTED(LocalOfferManager);

public:
    /// Bought at least once; with `includePurchaseReset`, bought again after its last reset.
    bool IsOfferPurchased(const std::string& offerID, bool includePurchaseReset = false) const;
    void RegisterOfferPurchased(const std::string& offerID, DirtyFlag flag = DirtyFlag::OnEndOfFrame);
    void ResetOfferPurchased(const std::string& offerID);
    /// 0 for an offer never counted.
    int OfferPurchasedCount(const std::string& offerID) const;
    /// Keeps the time of the last purchase.
    void ClearOfferPurchasedCount(const std::string& offerID);
    int GetCurrentPeriodicOfferPurchaseCount(const std::string& offerID) const;
    void SetCurrentPeriodicOfferPurchaseCount(const std::string& offerID, int count);

    /// Counts the purchase, under the provider of a sale as well, before anyone hears of it.
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context) override;

private:
    /// The first handler that takes an offer pays for it, so a plain advert handler listed first would leave skip-its
    /// unused.
    void CheckHandlerOrder(ContentCheck& check) const;

    Ref<PurchasedOfferCounterVariable> _PurchasedOfferCounter;
    Ref<OfferPurchaseResetVariable> _PurchaseResetVariable;
    /// The rotations' own cache, a framework variable that the framework's offer data also names: a rotation's period
    /// count sits under its provider's id beside its variants' counts, which is where saves already hold it.
    Ref<PeriodicOfferCacheVariable> _PeriodicOfferCounter;
};

/// Holds while the provider's offer has been bought (a reset does not undo that here).
class IsOfferPurchasedCondition final : public ABoolCondition {
    REFLECTED(IsOfferPurchasedCondition);

public:
    IsOfferPurchasedCondition() = default;
    explicit IsOfferPurchasedCondition(Ref<ABaseOfferDefinitionProvider<>> provider)
        : _OfferProvider(std::move(provider)) {}

    bool GetValue() const override;

private:
    Ref<ABaseOfferDefinitionProvider<>> _OfferProvider;
};

/// An offer was put before the player. Declared for the features that will want it.
struct EventOfferShown {
    Ref<ABaseOfferDefinitionProvider<>> Offer;
};

/// The player answered an offer.
struct EventOfferResult {
    Ref<ABaseOfferDefinitionProvider<>> Offer;
    bool Result = false;
};

}  // namespace Entities
