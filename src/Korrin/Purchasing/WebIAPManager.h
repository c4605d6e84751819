#pragma once

#include "Korrin/Core/Services/AService.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Purchasing/IStore.h"
#include "Korrin/Purchasing/ProductCatalog.h"

namespace Korrin {

class WindowDefinition;

/// What web builds register in place of the store: the same shape, so that displays and offers find it, and nothing
/// for sale. Every operation fails with a "not implemented" error and answers false, null or nothing; it never
/// initialises, so buy and restore buttons stay off.
class WebIAPManager final : public AServiceManager<IPurchasingManager>,
                            public IPurchasingManager,
                            public IStoreListener {
    REFLECTED(WebIAPManager);

public:
    bool Initialized() const override { return false; }
    const std::string& CurrentPurchaseID() const override { return _none; }
    bool PurchaseInProgress() const override { return false; }
    void InitializePurchasing() override { Unsupported("InitializePurchasing"); }
    Ref<StoreProduct> GetProduct(const ProductID&) const override { return Unsupported("GetProduct"), nullptr; }
    std::optional<std::vector<std::string>> GetProductIDs() const override {
        return Unsupported("GetProductIDs"), std::nullopt;
    }
    bool InitiatePurchase(const ProductID&) override { return Unsupported("InitiatePurchase"), false; }
    bool RestoringTransactions() const override { return false; }
    void RestoreTransactions() override { Unsupported("RestoreTransactions"); }
    void RegisterLogger(Ref<IIAPLogger>) override { Unsupported("RegisterLogger"); }
    bool IsProductDeferred(const std::string&) const override { return Unsupported("IsProductDeferred"), false; }
    bool TryToApplyPendingPurchases() { return Unsupported("TryToApplyPendingPurchases"), false; }

    std::string PendingPurchase() const override { return ""; }
    std::string UnavailableTitle() const override { return ""; }
    std::string UnavailableDescription() const override { return ""; }
    std::string UnavailablePrice() const override { return ""; }
    std::string MissingProductTitle() const override { return ""; }
    std::string MissingProductDescription() const override { return ""; }
    std::string MissingProductPrice() const override { return ""; }
    void Log(LogType, std::string_view, LogOption) override { Unsupported("Log"); }

    void OnStoreInitialized() override { Unsupported("OnStoreInitialized"); }
    void OnStoreInitializeFailed(InitializationFailureReason, const std::string&) override {
        Unsupported("OnStoreInitializeFailed");
    }
    PurchaseProcessingResult ProcessPurchase(const Ref<StoreProduct>&) override {
        return Unsupported("ProcessPurchase"), PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const Ref<StoreProduct>&, const PurchaseFailureDescription&) override {
        Unsupported("OnPurchaseFailed");
    }

private:
    void Unsupported(std::string_view operation) const;

    std::string _none;
};

/// Joins a web portal's payments to the store's configuration; there is none to join yet.
class WebPortalPaymentPurchasingModule final : public ACustomPurchasingSubModule {
    REFLECTED(WebPortalPaymentPurchasingModule);

public:
    using ACustomPurchasingSubModule::Configure;
    void Configure() override {}
    /// Tells the player that the portal's account cannot pay.
    void OnAccountUnavailable();

private:
    Ref<WindowDefinition> _AccountUnavailableWindow;
};

/// Joins a web payment provider to the store's configuration; there is none to join yet.
class WebPaymentPurchasingModule final : public ACustomPurchasingSubModule {
    REFLECTED(WebPaymentPurchasingModule);

public:
    using ACustomPurchasingSubModule::Configure;
    void Configure() override {}
};

}  // namespace Korrin
