#pragma once

#include <string>

#include "Korrin/Prelude.h"

namespace Korrin {

/// Any offer display; AOfferDisplay<TOffer> shows offers of one kind.
template <class TOffer = void>
class AOfferDisplay;
class IBaseOffer;
class IRewardInstance;
class StoreProduct;

/// Where one purchase attempt stands.
enum class PurchaseState { Undefined = 0, Pending = 1, Success = 2, Failed = 3 };

/// Why a purchase attempt failed. Stored as its number.
enum class OfferPurchaseFailureReason {
    None = 0,
    Unknown = 1,  ///< A missing, unavailable or incompatible offer; a store purchase that could not start.
    InsufficientFunds = 2,
    ExistingPurchasePending = 3,  ///< The handler, or the store product, is busy with another purchase.
    VideoNotLoaded = 4,
    InvalidOfferType = 5,  ///< A claim step was given an offer of another kind.
    ClaimingRewardFailed = 6,
};

/// One purchase attempt: the caller, the handler and the listeners of the purchase signals share it, never copy it.
class PurchaseContext : public virtual Object {
public:
    explicit PurchaseContext(std::string locationID, Weak<AOfferDisplay<>> offerDisplay = nullptr)
        : _LocationID(std::move(locationID)), _OfferDisplay(std::move(offerDisplay)) {}
    /// At the location "Undefined".
    static Ref<PurchaseContext> GetDefaultContext();

    /// The placement that started it; for an advert offer, the location at which its video is shown.
    const std::string& LocationID() const { return _LocationID; }
    /// Null when no display started it.
    const Weak<AOfferDisplay<>>& OfferDisplay() const { return _OfferDisplay; }

    PurchaseState State() const { return _State; }
    void SetState(PurchaseState state) { _State = state; }
    OfferPurchaseFailureReason FailureReason() const { return _FailureReason; }
    void SetFailureReason(OfferPurchaseFailureReason reason) { _FailureReason = reason; }
    bool HasFailed() const { return _State == PurchaseState::Failed; }
    void SetFailed(OfferPurchaseFailureReason reason) {
        _State = PurchaseState::Failed;
        _FailureReason = reason;
    }

    /// What the claim step generated for this purchase.
    const Ref<IRewardInstance>& RewardInstance() const { return _RewardInstance; }
    void SetRewardInstance(Ref<IRewardInstance> reward) { _RewardInstance = std::move(reward); }

    /// The store's product, with the transaction's id, once the store has delivered a real-money purchase.
    const Ref<StoreProduct>& Product() const { return _product; }
    void SetProduct(Ref<StoreProduct> product) { _product = std::move(product); }

private:
    std::string _LocationID;
    Weak<AOfferDisplay<>> _OfferDisplay;
    Ref<IRewardInstance> _RewardInstance;
    PurchaseState _State = PurchaseState::Undefined;
    OfferPurchaseFailureReason _FailureReason = OfferPurchaseFailureReason::None;
    Ref<StoreProduct> _product;
};

/// Answers a purchase attempt, at most once. Also the shape of a claim step's answer, which gives no context, or a
/// failed one, when nothing was granted.
using PurchaseCallback = Action<const Ref<PurchaseContext>&>;

/// A purchase in progress: the offer and its attempt, fixed once made. Empty when no purchase runs.
class OfferData {
public:
    OfferData() = default;
    OfferData(Ref<IBaseOffer> offerDefinition, Ref<PurchaseContext> context)
        : _offerDefinition(std::move(offerDefinition)), _context(std::move(context)) {}

    const Ref<IBaseOffer>& OfferDefinition() const { return _offerDefinition; }
    const Ref<PurchaseContext>& Context() const { return _context; }

private:
    Ref<IBaseOffer> _offerDefinition;
    Ref<PurchaseContext> _context;
};

}  // namespace Korrin
