#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Localization/LocalizedString.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Purchasing/IPurchasingHistoryTracker.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Purchasing/IStore.h"
#include "Korrin/Purchasing/ProductCatalog.h"
#include "Korrin/Purchasing/PurchasingHistory.h"

namespace Korrin {

class APurchaseListener;
class GameServicesManager;
class WindowDefinition;

/// Buys through the installed store. It starts the store once the game backend has answered, hands every delivered
/// purchase to its listeners in order until one completes it, leaves the rest pending at the store, and keeps a saved
/// count of what was delivered. It registers as IPurchasingManager when loaded, and as IPurchasingHistoryTracker once
/// it starts the store.
class IAPManager : public ALoadableServiceManager<IPurchasingManager>,
                   public IPurchasingManager,
                   public IPurchasingHistoryTracker,
                   public IStoreListener {
    REFLECTED(IAPManager);

public:
    bool Initialized() const override { return _initialized; }
    const std::string& CurrentPurchaseID() const override { return _currentPurchaseID; }
    bool PurchaseInProgress() const override { return _EnableSinglePurchaseLock && !_currentPurchaseID.empty(); }
    void InitializePurchasing() override;
    Ref<StoreProduct> GetProduct(const ProductID& productID) const override;
    std::optional<std::vector<std::string>> GetProductIDs() const override;
    bool InitiatePurchase(const ProductID& productID) override;
    bool RestoringTransactions() const override { return _restoringTransactions; }
    void RestoreTransactions() override;
    void RegisterLogger(Ref<IIAPLogger> logger) override;
    bool IsProductDeferred(const std::string& productID) const override;

    std::string PendingPurchase() const override;
    std::string UnavailableTitle() const override;
    std::string UnavailableDescription() const override;
    std::string UnavailablePrice() const override;
    std::string MissingProductTitle() const override;
    std::string MissingProductDescription() const override;
    std::string MissingProductPrice() const override;

    void Log(LogType type, std::string_view message, LogOption option = LogOption::None) override;
    void Log(std::string_view message) { Log(LogType::Log, message); }
    void LogWarning(std::string_view message) { Log(LogType::Warning, message); }
    void LogError(std::string_view message) { Log(LogType::Error, message); }

    // The history.
    bool HasProductBeenClaimed(const std::string& productID) const override;
    bool HasAnyProductBeenClaimed() const override;
    void RegisterProductPurchased(const std::string& productID) override;
    /// Null when no variable holds the history.
    PurchasingHistorySaveData* SaveData() const;

    bool HasProductInCatalog(const std::string& productID) const;
    /// A term that names no text, for which the texts above fall back to their own.
    static bool IsEmpty(const LocalizedString& term) { return term.IsEmpty(); }
    /// Null before initialisation.
    std::optional<std::vector<Ref<StoreProduct>>> GetAllProducts() const;
    /// In the order in which they are asked.
    const std::vector<Weak<APurchaseListener>>& PurchaseListeners() const { return _PurchaseListeners; }
    /// The delivered purchases that no listener completed, each once.
    const std::vector<Ref<StoreProduct>>& PendingProducts() const { return _pendingProducts; }

    // What the store calls.
    void OnStoreInitialized() override;
    void OnStoreInitializeFailed(InitializationFailureReason reason, const std::string& message) override;
    PurchaseProcessingResult ProcessPurchase(const Ref<StoreProduct>& product) override;
    void OnPurchaseFailed(const Ref<StoreProduct>& product, const PurchaseFailureDescription& failure) override;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnDestroy() override;

public:
    /// Entitlements that the store took back. Nothing is taken from the player here.
    virtual void HandleProductsRevoked(const std::vector<Ref<StoreProduct>>& products) {}
    /// Whether a purchase granted waits for its save to reach the disk before its store may finish it. A driver on a
    /// virtual clock lets the disk catch up meanwhile, as it waits for the network.
    bool AwaitsTheDisk() const;

private:
    /// Has the store finish the transaction once what was granted with it, saved in this frame's batch, is on the disk.
    Task<> FinishOnceSaved(Ref<StoreProduct> product);
    /// Throws when there is none: purchasing cannot start without it.
    Weak<GameServicesManager> FindBackend();
    Task<> InitializeWhenBackendAnswers(Weak<GameServicesManager> backend);
    Task<> InitializeAndWait();
    void StartStore();
    void OnPurchaseResult(const Ref<StoreProduct>& product, bool purchased, bool consumed,
                          PurchaseFailureReason reason);
    void OnBillingDisconnected();
    void OnPurchaseDeferred(const Ref<StoreProduct>& product);
    void OnApplePurchaseDeferred(const Ref<StoreProduct>& product);
    void OnRestoreCompleted(bool success, const std::string& error);
    /// Whether the history holds the transaction as completed.
    bool WasCompleted(const StoreProduct& product) const;
    void RecordCompleted(const StoreProduct& product);
    std::string TextOr(const LocalizedString& term, std::string_view fallback) const;

    std::vector<Weak<APurchaseListener>> _PurchaseListeners;
    bool _InitializeOnAwake = true;
    bool _WaitForDataLoad = true;
    bool _CheckListenerBeforePurchase = true;
    bool _EnableSinglePurchaseLock = true;
    bool _FetchPurchasesAtInitialize = true;
    Ref<WindowDefinition> _MissingAccountInfoWindow;
    std::string _MissingAccountText =
        "Unable to connect to the Google Play Billing service. User may not have a Google account on their device.";
    CustomPurchasingModule _CustomPurchasingModule;
    LocalizedString _PendingPurchaseTitleTerm;
    LocalizedString _UnavailableTitleTerm;
    LocalizedString _UnavailableDescriptionTerm;
    LocalizedString _UnavailablePriceTerm;
    LocalizedString _MissingProductTitleTerm;
    LocalizedString _MissingProductDescriptionTerm;
    LocalizedString _MissingProductPriceTerm;
    Ref<PurchasingHistorySaveVariable> _PurchasingHistorySaveVariable;

    std::string _currentPurchaseID;
    bool _restoringTransactions = false;
    bool _initialized = false;
    bool _initStarted = false;
    Ref<IStore> _store;
    uint64_t _awaitedBatch = 0;  ///< The save batch that the newest purchase granted waits for.
    std::vector<StoreProductDefinition> _catalog;
    std::vector<Ref<StoreProduct>> _pendingProducts;
    std::vector<Ref<IIAPLogger>> _iapLoggers{New<DefaultIAPLogger>()};
};

}  // namespace Korrin
