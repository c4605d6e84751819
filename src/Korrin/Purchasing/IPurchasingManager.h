#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Signals/Signal.h"
#include "Korrin/Core/Services/IService.h"
#include "Korrin/Purchasing/IIAPLogger.h"
#include "Korrin/Purchasing/ProductID.h"
#include "Korrin/Purchasing/StoreProduct.h"

namespace Korrin {

/// The one way to buy a product of the platform's store. A purchase that is started here is answered, on a later
/// frame, by OnPurchaseResultEvent; what it grants is the business of the purchase listeners, which are asked in order
/// until one of them completes it. A purchase that none completes stays pending at the store and comes again.
class IPurchasingManager : public virtual IService {
public:
    virtual bool Initialized() const = 0;
    /// The product of the purchase started here and not yet delivered or failed; empty when there is none.
    virtual const std::string& CurrentPurchaseID() const = 0;
    /// Only while purchases lock each other out.
    virtual bool PurchaseInProgress() const = 0;
    /// Starts the store, once. After a failure a later call tries again.
    virtual void InitializePurchasing() = 0;
    /// Null before initialisation and for a product that the store does not sell.
    virtual Ref<StoreProduct> GetProduct(const ProductID& productID) const = 0;
    /// Null before initialisation.
    virtual std::optional<std::vector<std::string>> GetProductIDs() const = 0;
    /// True when the purchase was handed to the store.
    virtual bool InitiatePurchase(const ProductID& productID) = 0;
    virtual bool RestoringTransactions() const = 0;
    virtual void RestoreTransactions() = 0;
    virtual void RegisterLogger(Ref<IIAPLogger> logger) = 0;
    /// Bought, but its payment has not cleared.
    virtual bool IsProductDeferred(const std::string& productID) const = 0;

    // What displays show in place of a product's texts.
    virtual std::string PendingPurchase() const = 0;
    virtual std::string UnavailableTitle() const = 0;
    virtual std::string UnavailableDescription() const = 0;
    virtual std::string UnavailablePrice() const = 0;
    virtual std::string MissingProductTitle() const = 0;
    virtual std::string MissingProductDescription() const = 0;
    virtual std::string MissingProductPrice() const = 0;

    /// Hands the line to every registered logger, in the order of registration.
    virtual void Log(LogType type, std::string_view message, LogOption option = LogOption::None) = 0;

    /// Anything that a purchase display shows may have changed.
    Signal<> OnStateChange;
    /// A purchase of the product is being started here.
    Signal<const std::string&> OnInitiatingPurchaseEvent;
    /// The store delivered a purchase (`purchased`; `consumed` when a listener completed it; the reason is Unknown)
    /// or reported a failure (neither, with the store's reason).
    Signal<const Ref<StoreProduct>&, bool, bool, PurchaseFailureReason> OnPurchaseResultEvent;
    /// A delivered purchase was completed by a listener.
    Signal<const Ref<StoreProduct>&> OnPurchaseClaimedEvent;
};

}  // namespace Korrin
