#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Signals/Signal.h"
#include "Korrin/Purchasing/StoreProduct.h"

namespace Korrin {

/// What the store calls back. Every call comes on the main thread, on a later frame than the request.
class IStoreListener : public virtual Object {
public:
    virtual void OnStoreInitialized() = 0;
    /// `message` is empty when the store gives none.
    virtual void OnStoreInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    /// A purchase: bought now, restored, delivered again after staying pending, or deferred and now paid. Complete
    /// only for a purchase whose grant is already on the disk; one granted now is answered Pending and finished
    /// through `IStore::FinishTransaction` once it is, so that no store loses a purchase that the game was killed
    /// before saving.
    virtual PurchaseProcessingResult ProcessPurchase(const Ref<StoreProduct>& product) = 0;
    virtual void OnPurchaseFailed(const Ref<StoreProduct>& product, const PurchaseFailureDescription& failure) = 0;
};

/// How the store is set up before it starts.
struct StoreConfiguration {
    std::vector<StoreProductDefinition> Products;
    /// Have the store deliver what the player owns while it starts.
    bool FetchPurchasesAtInitialize = true;
};

/// The platform's store, behind the one seam that the purchasing service talks through. The application installs one
/// before it launches; on a device without a store nothing is installed and purchasing stays unavailable.
class IStore : public virtual Object {
public:
    using RestoreCallback = std::function<void(bool success, const std::string& error)>;

    static Ref<IStore>& Installed();

    /// Answers through the listener, which the store holds weakly. Initialising again starts afresh.
    virtual void Initialize(const StoreConfiguration& configuration, IStoreListener& listener) = 0;

    /// Null until the store has started, and for an id that it does not sell.
    virtual Ref<StoreProduct> FindProduct(const std::string& id) const = 0;
    /// In catalogue order; empty until the store has started.
    virtual std::vector<Ref<StoreProduct>> AllProducts() const = 0;
    /// Opens the store's own purchase sheet. The answer comes through the listener.
    virtual void InitiatePurchase(const std::string& id) = 0;

    /// Finishes a transaction that the listener answered Pending for and has since saved what it granted with it.
    virtual void FinishTransaction(const StoreProduct& product) = 0;
    /// Whether the payment of a bought product has not cleared yet (a deferred purchase).
    virtual bool IsDeferred(const StoreProduct& product) const = 0;
    /// Delivers again what the player owns. False when this store cannot restore, and the callback is not called.
    virtual bool RestoreTransactions(RestoreCallback completed) = 0;

    /// The store's own code of its last purchase error; 0 when it has none.
    virtual int LastStoreSpecificPurchaseErrorCode() const { return 0; }
    virtual std::optional<PurchaseFailureDescription> LastPurchaseFailureDescription() const { return std::nullopt; }

    /// The store's billing service went away while it started (the player may have no account).
    Signal<> BillingDisconnectedSignal;
    /// A purchase was made but its payment has not cleared; it is delivered once it has.
    Signal<const Ref<StoreProduct>&> PurchaseDeferredSignal;
    /// The same, from a store of Apple's, whose extension reports it to a listener of its own.
    Signal<const Ref<StoreProduct>&> ApplePurchaseDeferredSignal;
    /// Entitlements that a store of Apple's took back (a refund, a family member who left the group).
    Signal<const std::vector<Ref<StoreProduct>>&> ProductsRevokedSignal;
};

}  // namespace Korrin
