/*
 * Runs in-app purchases between the platform store, the purchase listeners and the save data.
 * Start-up waits for the game services to answer, builds the catalog and initializes the store,
 * which calls back into this object. A purchase goes out through InitiatePurchase, comes back
 * through ProcessPurchase or OnPurchaseFailed, and once granted is finished with the store after
 * its save batch has landed. _initStarted, _initialized, _currentPurchaseID and
 * _restoringTransactions gate these steps, and OnStateChange tells displays when to refresh.
 */
#include "Korrin/Purchasing/IAPManager.h"

#include <optional>

#include "Engine/Core/Box.h"
#include "Engine/Device/RuntimePlatform.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/GameServices/GameServicesManager.h"
#include "Korrin/Purchasing/APurchaseListener.h"
#include "Korrin/Saving/Storage/SaveWriter.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(IAPManager, ALoadableServiceManager<>) {
    FIELD(_PurchaseListeners);
    FIELD(_InitializeOnAwake);
    FIELD(_WaitForDataLoad);
    FIELD(_CheckListenerBeforePurchase);
    FIELD(_EnableSinglePurchaseLock);
    FIELD(_FetchPurchasesAtInitialize);
    FIELD(_MissingAccountInfoWindow);
    FIELD(_MissingAccountText);
    FIELD(_CustomPurchasingModule);
    FIELD(_PendingPurchaseTitleTerm);
    FIELD(_UnavailableTitleTerm);
    FIELD(_UnavailableDescriptionTerm);
    FIELD(_UnavailablePriceTerm);
    FIELD(_MissingProductTitleTerm);
    FIELD(_MissingProductDescriptionTerm);
    FIELD(_MissingProductPriceTerm);
    FIELD(_PurchasingHistorySaveVariable);
}

namespace {

// Empty for a reason that no store gives.
std::optional<std::string> DescribeInitializationFailure(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "Initialization failed: PurchasingUnavailable - Probably disabled on device";
        case InitializationFailureReason::NoProductsAvailable:
            return "Initialization failed: No products available for purchase!";
        case InitializationFailureReason::AppNotKnown:
            return "Initialization failed: Is your App correctly uploaded on the relevant publisher console?";
    }
    return std::nullopt;
}

}  // namespace

// Start-up.

Task<> IAPManager::LoadRoutine(ProgressCallback) {
    if (!_InitializeOnAwake) {
        Log(LogType::Warning,
            "Initialization on start is switched off: call InitializePurchasing() once purchases can be processed. "
            "Restored transactions may arrive at once after initialization on the Android store and other platforms.",
            LogOption::NoStacktrace);
        co_return;
    }
    // Waiting holds up loading until the store has started or failed. Otherwise the start runs on
    // its own and loading goes on at once.
    if (_WaitForDataLoad) {
        co_await InitializeAndWait();
    } else {
        InitializePurchasing();
    }
}

void IAPManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager<>::PopulateDependencies(dependencies);
    dependencies.Add<GameServicesManager>();
}

void IAPManager::InitializePurchasing() {
    // A successful start leaves _initStarted set, so _initialized has to be tested first for the
    // right warning to appear.
    if (_initialized) return LogWarning("InitializePurchasing() - already initialized!");
    if (_initStarted) return LogWarning("InitializePurchasing() - already initializing!");
    // Set before anything asynchronous begins, so a second call during the wait is turned away.
    // FindBackend and OnStoreInitializeFailed clear it again, which is what makes a retry
    // possible.
    _initStarted = true;
    // The task is not awaited: this returns while the start is still under way, and the outcome is
    // announced through OnStateChange.
    InitializeWhenBackendAnswers(FindBackend());
}

// Throws instead of returning null, so callers use the result unchecked.
Weak<GameServicesManager> IAPManager::FindBackend() {
    const Weak<GameServicesManager> backend = AGame::TryGetService<GameServicesManager>();
    if (backend) return backend;
    // Asking again once the backend is there starts the store, as after a store that failed to start.
    _initStarted = false;
    throw std::runtime_error(fmt::format(
        "[{}] InitializePurchasing() - purchasing needs GameServicesManager, which was not found", TypeName()));
}

// Makes the same start as InitializePurchasing, but finishes when the store has answered. A caller
// that finds a start under way does not begin a second one; it falls through to the same wait at
// the end.
Task<> IAPManager::InitializeAndWait() {
    if (_initialized) {
        LogWarning("InitializePurchasing() - already initialized!");
        co_return;
    }
    if (_initStarted) {
        LogWarning("InitializePurchasing() - already initializing!");
    } else {
        _initStarted = true;
        const Weak<GameServicesManager> backend = FindBackend();
        if (backend->InitializeState() != GameServicesManager::State::Initialized) {
            // The store is local to the device: a backend that is down leaves purchases possible, so this is told
            // rather than thrown.
            LogError(fmt::format("[{}] InitializePurchasing() - GameServicesManager did not initialize successfully",
                                 TypeName()));
        }
        // Not awaited directly. The wait below watches the flags instead, which also covers a
        // start that somebody else began.
        InitializeWhenBackendAnswers(backend);
    }
    // A failed start clears _initStarted, so loading never waits on a store that is down.
    co_await Until([this] { return _initialized || !_initStarted; }, DestroyToken());
}

// Waits for the backend to answer, whatever the answer is: a state other than Initialized is
// logged, and the store is started all the same.
Task<> IAPManager::InitializeWhenBackendAnswers(Weak<GameServicesManager> backend) {
    const CompletionSource<GameServicesManager::State> answer;
    // Bridges the promise's callback to something a coroutine can await. The wait ends with this
    // object, so StartStore does not run on a destroyed manager.
    backend->InitializeResultPromise()->Then(
        this, [answer](GameServicesManager::State state) { answer.TrySetResult(state); });
    const GameServicesManager::State state = co_await WithCancellation(answer.GetTask(), DestroyToken());
    if (state != GameServicesManager::State::Initialized) {
        Log(LogType::Warning,
            fmt::format("[{}] InitializePurchasing() - the game services did not initialize ({})", TypeName(),
                        EnumName(state)),
            LogOption::NoStacktrace);
    }
    StartStore();
}

void IAPManager::StartStore() {
    _catalog = CustomProductCatalog::GetCompleteCatalog();

    StoreConfiguration configuration;
    _CustomPurchasingModule.Configure(configuration);
    // Set after the custom module has had its turn, so the authored flag wins over a value that
    // the module may have put there.
    configuration.FetchPurchasesAtInitialize = _FetchPurchasesAtInitialize;
    // Entries with an empty id stay in _catalog but are not sent to the store.
    for (const StoreProductDefinition& product : _catalog) {
        if (!product.ID.empty()) configuration.Products.push_back(product);
    }

    // This is reported but does not stop the start. Without the variable no claims are counted and
    // no completed transactions are remembered, so WasCompleted answers false for every delivery.
    if (!_PurchasingHistorySaveVariable) {
        Engine::Log::Error(
            "[IAPManager]: _PurchasingHistorySaveVariable not assigned. Please set it in the inspector.");
    }
    // A retry after a failed start passes here again. Removing first keeps a single registration;
    // two would have RegisterProductPurchased count one purchase twice.
    OnPurchaseResultEvent.RemoveListener({this, &IAPManager::OnPurchaseResult});
    OnPurchaseResultEvent.AddListener({this, &IAPManager::OnPurchaseResult});
    if (!AGame::IsServiceRegisteredWith<IPurchasingHistoryTracker>(this)) {
        RegisterService<IPurchasingHistoryTracker>();
    }

    _store = IStore::Installed();
    if (!_store) return OnStoreInitializeFailed(InitializationFailureReason::PurchasingUnavailable, "No store");
    // The signals are connected before Initialize, so that nothing the store reports during its
    // start is missed.
    _store->BillingDisconnectedSignal.AddListener({this, &IAPManager::OnBillingDisconnected});
    _store->PurchaseDeferredSignal.AddListener({this, &IAPManager::OnPurchaseDeferred});
    _store->ApplePurchaseDeferredSignal.AddListener({this, &IAPManager::OnApplePurchaseDeferred});
    _store->ProductsRevokedSignal.AddListener({this, &IAPManager::HandleProductsRevoked});
    _store->Initialize(configuration, *this);
}

void IAPManager::OnStoreInitialized() {
    // Set before the dispatch, so a display that refreshes on OnStateChange can already read
    // products.
    _initialized = true;
    Log("Initialized");
    OnStateChange.Dispatch();
}

void IAPManager::OnStoreInitializeFailed(InitializationFailureReason reason, const std::string& message) {
    // Purchasing stays unavailable until somebody tries again; the displays show why.
    _initStarted = false;
    // Dispatched before the reason is examined, because an unknown reason throws below and the
    // displays must hear of the failure either way.
    OnStateChange.Dispatch();
    std::optional<std::string> line = DescribeInitializationFailure(reason);
    if (!line) {
        // A fault of the store's: the failure is still written down before it is raised.
        LogError(fmt::format("Initialization failed: unknown reason {}", static_cast<int>(reason)));
        throw std::out_of_range("reason");
    }
    // With no store installed, for example, the line becomes "Initialization failed:
    // PurchasingUnavailable - Probably disabled on device [MESSAGE]: No store".
    if (!message.empty()) *line += " [MESSAGE]: " + message;
    LogError(*line);
}

void IAPManager::OnBillingDisconnected() {
    if (!_MissingAccountInfoWindow) return;
    if (const auto windows = AGame::TryGetService<WindowManager>()) {
        windows->OpenWindowOnRoot(_MissingAccountInfoWindow, Boxed(_MissingAccountText));
    }
}

void IAPManager::OnDestroy() {
    // Unregisters the tracker only if this object is the one registered, so destroying another
    // manager does not take the service away from the one that provides it.
    if (AGame::IsServiceRegisteredWith<IPurchasingHistoryTracker>(this)) UnregisterService<IPurchasingHistoryTracker>();
    OnPurchaseResultEvent.RemoveListener({this, &IAPManager::OnPurchaseResult});
    // Null when the start never got as far as finding a store.
    if (_store) {
        _store->BillingDisconnectedSignal.RemoveListener({this, &IAPManager::OnBillingDisconnected});
        _store->PurchaseDeferredSignal.RemoveListener({this, &IAPManager::OnPurchaseDeferred});
        _store->ApplePurchaseDeferredSignal.RemoveListener({this, &IAPManager::OnApplePurchaseDeferred});
        _store->ProductsRevokedSignal.RemoveListener({this, &IAPManager::HandleProductsRevoked});
    }
    ALoadableServiceManager<>::OnDestroy();
}

// Buying.

bool IAPManager::InitiatePurchase(const ProductID& productID) {
    // False means that nothing was sent to the store. True means only that the purchase was
    // started: its outcome comes through ProcessPurchase or OnPurchaseFailed, and from there
    // through OnPurchaseResultEvent.
    const std::string id = productID.ID();
    if (!_initialized) return LogWarning("InitiatePurchase - Purchasing is not initialized!"), false;
    // With the lock on, one purchase runs at a time. With it off, a second purchase overwrites
    // _currentPurchaseID: after starting "a" and then "b" it holds "b", and the result for "a"
    // leaves it alone.
    if (_EnableSinglePurchaseLock && !_currentPurchaseID.empty()) {
        LogWarning(
            fmt::format("InitiatePurchase for '{}' - Another purchase is in progress! '{}'", id, _currentPurchaseID));
        return false;
    }
    if (_restoringTransactions) {
        return LogWarning(fmt::format("InitiatePurchase for '{}' - Restoring transactions - can't purchase item!", id)),
               false;
    }
    if (!_store) return LogError("Purchase failed because Purchasing was not initialized correctly"), false;
    // Refuses before the player pays for something that no listener would grant.
    if (_CheckListenerBeforePurchase &&
        std::ranges::none_of(_PurchaseListeners, [&](const Weak<APurchaseListener>& listener) {
            return listener && listener->IsListeningToId(id);
        })) {
        return LogError(fmt::format("Purchase failed because listener for '{}' was not found", id)), false;
    }

    // Set before the store is called, in case the store answers within the call. Set afterwards,
    // the id would outlive its own result and the lock would refuse every later purchase.
    _currentPurchaseID = id;
    OnInitiatingPurchaseEvent.Dispatch(id);
    Log(fmt::format("Initiating purchase for '{}'", id));
    _store->InitiatePurchase(id);

    int invoked = 0;
    for (size_t i = 0; i < _PurchaseListeners.size(); ++i) {
        APurchaseListener* listener = _PurchaseListeners[i].Get();
        if (!listener || !listener->IsListeningToId(id)) continue;
        Log(fmt::format("The purchase listener {} is listening to '{}'", listener->Owner().Name(), id));
        listener->OnPurchaseInitiated(id);
        ++invoked;
    }
    // The count can be zero when _CheckListenerBeforePurchase is off; the purchase has gone to the
    // store regardless.
    Log(fmt::format("Found an invoked {} purchase listeners for '{}'", invoked, id));
    OnStateChange.Dispatch();
    return true;
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const Ref<StoreProduct>& product) {
    // Runs for each delivery, whether newly bought, delivered again or restored. Complete lets the
    // store close the transaction, while Pending keeps it open.
    const std::string& id = product->ID;
    Log(fmt::format("ProcessPurchase for '{0}'\nAvailableToPurchase: {1}, HasReceipt: {2}\nTransactionID: {3}", id,
                    product->AvailableToPurchase, product->HasReceipt, product->TransactionID));
    // A deferred purchase still waits for payment or approval, so no listener may grant it yet.
    if (_store && _store->IsDeferred(*product)) {
        Log(fmt::format("The purchase is Deferred '{}'", id));
        return PurchaseProcessingResult::Pending;
    }
    // During a restore this check is skipped, so the listeners are asked again even about a
    // transaction that is already recorded.
    if (!_restoringTransactions && WasCompleted(*product)) {
        // Completed, with all that it granted saved, by a run that stopped before the store heard so: it is not
        // delivered, counted or announced again.
        Log(fmt::format("Product '{}' ({}) was completed before", id, product->TransactionID));
        if (id == _currentPurchaseID) _currentPurchaseID.clear();
        OnStateChange.Dispatch();
        return PurchaseProcessingResult::Complete;
    }

    bool listened = false;
    bool consumed = false;
    // A listener may change the list while it grants, so it is read afresh at each step.
    for (size_t i = 0; i < _PurchaseListeners.size() && !consumed; ++i) {
        APurchaseListener* listener = _PurchaseListeners[i].Get();
        if (!listener || !listener->IsListeningToId(id)) continue;
        listened = true;
        Log(fmt::format("The purchase listener {} is listening to '{}'", listener->Owner().Name(), id));
        const PurchaseProcessingResult answer = listener->ProcessPurchase(product);
        Log(fmt::format("The purchase listener {} returns {}", listener->Owner().Name(), EnumName(answer)));
        // Pending passes the purchase on to the next listener. If the first of three answers
        // Pending and the second Complete, the third is not asked.
        consumed = answer == PurchaseProcessingResult::Complete;
    }

    // Must stay in the same frame as the grant, so that both land in one save batch. A record
    // saved without its grant would lose the player the purchase; a grant saved without its record
    // could be given twice.
    if (consumed) RecordCompleted(*product);
    // Cleared before the events, so that a handler may start the next purchase without meeting the
    // lock.
    if (id == _currentPurchaseID) _currentPurchaseID.clear();
    // The second argument says that the store delivered the purchase, the third whether a listener
    // granted it.
    OnPurchaseResultEvent.Dispatch(product, true, consumed, PurchaseFailureReason::Unknown);
    OnStateChange.Dispatch();
    if (!listened) LogError(fmt::format("Purchase not correctly processed for product \"{}\"", id));

    if (consumed) {
        Log(fmt::format("Product '{}' was awarded", id));
        OnPurchaseClaimedEvent.Dispatch(product);
        // Matched by product id, so a grant also drops an earlier delivery of the same product
        // that had gone ungranted.
        std::erase_if(_pendingProducts, [&](const Ref<StoreProduct>& pending) { return pending->ID == id; });
        FinishOnceSaved(product);
        // Pending although the purchase was granted: Complete would let the store close the
        // transaction before the save is on disk. FinishOnceSaved closes it instead.
        return PurchaseProcessingResult::Pending;
    }
    LogWarning(fmt::format("Product '{}' wasn't awarded - stays in pending state", id));
    // Held once per product id. If "gems" is already listed, another ungranted delivery of "gems"
    // adds nothing.
    if (std::ranges::none_of(_pendingProducts, [&](const Ref<StoreProduct>& pending) { return pending->ID == id; })) {
        _pendingProducts.push_back(product);
    }
    return PurchaseProcessingResult::Pending;
}

void IAPManager::OnPurchaseFailed(const Ref<StoreProduct>& product, const PurchaseFailureDescription& failure) {
    const std::string& id = product->ID;
    if (!failure.Message.empty()) LogWarning("OnPurchaseFailed message: " + failure.Message);
    if (_store) {
        LogWarning(fmt::format("OnPurchaseFailed - Store specific error code: {}",
                               _store->LastStoreSpecificPurchaseErrorCode()));
        if (const auto description = _store->LastPurchaseFailureDescription()) {
            LogWarning("OnPurchaseFailed - Purchase failure description message: " + description->Message);
        }
    }
    LogWarning(fmt::format(
        "OnPurchaseFailed for '{0}' Reason:{1}\nAvailableToPurchase: {2}, HasReceipt: {3}\nTransactionID: {4}", id,
        EnumName(failure.Reason), product->AvailableToPurchase, product->HasReceipt, product->TransactionID));

    bool listened = false;
    // Unlike in ProcessPurchase, no answer ends the loop: each listener for the id is told of the
    // failure.
    for (size_t i = 0; i < _PurchaseListeners.size(); ++i) {
        APurchaseListener* listener = _PurchaseListeners[i].Get();
        if (!listener || !listener->IsListeningToId(id)) continue;
        listened = true;
        listener->OnPurchaseFailed(product, failure.Reason);
    }
    if (id == _currentPurchaseID) _currentPurchaseID.clear();
    OnPurchaseResultEvent.Dispatch(product, false, false, failure.Reason);
    OnStateChange.Dispatch();
    if (!listened) {
        LogError(fmt::format("Failed Purchase not correctly processed for product \"{}\"", id) +
                 ". Add a PurchaseReward entry in a listener to IAPManager");
    }
}

// A deferral grants nothing and raises no purchase result. It makes the displays refresh, and they
// can ask IsProductDeferred for the product's state.
void IAPManager::OnPurchaseDeferred(const Ref<StoreProduct>& product) {
    Log("GP Purchase deferred: " + product->ID);
    OnStateChange.Dispatch();
}

void IAPManager::OnApplePurchaseDeferred(const Ref<StoreProduct>& product) {
    Log("iOS Purchase deferred: " + product->ID);
    OnStateChange.Dispatch();
}

bool IAPManager::IsProductDeferred(const std::string& productID) const {
    if (!_store) return false;
    const Ref<StoreProduct> product = _store->FindProduct(productID);
    // A product without a receipt has no purchase that could be deferred, so the store is not
    // asked about it.
    return product && product->HasReceipt && _store->IsDeferred(*product);
}

void IAPManager::RestoreTransactions() {
    if (!_initialized) return LogWarning("RestoreTransactions - Purchasing is not initialized!");
    if (_restoringTransactions) return LogWarning("Already Restoring Transactions");
    // Raised before the store is called, because the store may answer within the call. Raised
    // afterwards, it would undo the clearing in OnRestoreCompleted and keep blocking purchases.
    _restoringTransactions = true;
    Log("Restoring transactions...");
    // The answer may arrive after this manager is destroyed, so the callback holds it weakly and
    // checks it first.
    const Weak<IAPManager> self = this;
    const bool started = _store && _store->RestoreTransactions([self](bool success, const std::string& error) {
        if (self) self->OnRestoreCompleted(success, error);
    });
    if (!started) {
        LogWarning(fmt::format("RestoreTransactions - {} is not a supported platform", EnumName(CURRENT_PLATFORM)));
        // A restore that did not start is not expected to call back, so the flag is lowered here.
        _restoringTransactions = false;
    }
    // Buy and restore buttons refresh on a state change, so they hear that a restore began.
    OnStateChange.Dispatch();
}

void IAPManager::OnRestoreCompleted(bool success, const std::string& error) {
    _restoringTransactions = false;
    Log(fmt::format("Transactions restored:{}, errorMsg:{}", success, error));
    // Restored purchases arrive while the flag still stands, so the buttons would stay shut without this.
    OnStateChange.Dispatch();
}

// Products.

Ref<StoreProduct> IAPManager::GetProduct(const ProductID& productID) const {
    if (!_initialized) {
        // Logging is not const, so the const queries cast constness away just to reach the
        // loggers.
        const_cast<IAPManager*>(this)->LogWarning("GetProduct - Purchasing is not initialized!");
        return nullptr;
    }
    const std::string id = productID.ID();
    return _store && !id.empty() ? _store->FindProduct(id) : nullptr;
}

std::optional<std::vector<std::string>> IAPManager::GetProductIDs() const {
    if (!_initialized) {
        const_cast<IAPManager*>(this)->LogWarning(
            fmt::format("[{}] GetProductIDs - Purchasing is not initialized!", TypeName()));
        // No value means that purchasing is not ready, which callers can tell apart from an empty
        // list, a ready store without products.
        return std::nullopt;
    }
    if (!_store) return std::nullopt;
    std::vector<std::string> ids;
    for (const Ref<StoreProduct>& product : _store->AllProducts()) ids.push_back(product->ID);
    return ids;
}

std::optional<std::vector<Ref<StoreProduct>>> IAPManager::GetAllProducts() const {
    if (!_initialized) {
        const_cast<IAPManager*>(this)->LogWarning("GetAllProducts - Purchasing is not initialized!");
        return std::nullopt;
    }
    if (!_store) return std::nullopt;
    return _store->AllProducts();
}

bool IAPManager::HasProductInCatalog(const std::string& productID) const {
    auto& self = const_cast<IAPManager&>(*this);
    if (!_initialized) return self.LogWarning("HasProductInCatalog - Purchasing is not initialized!"), false;
    if (_catalog.empty()) return self.LogWarning("HasProductInCatalog - Catalog not initialized"), false;
    // Asks the catalog built at start-up and not the store, so a product can be found here even if
    // the store does not offer it. GetProduct asks the store.
    return std::ranges::any_of(_catalog, [&](const StoreProductDefinition& item) { return item.ID == productID; });
}

// History.

PurchasingHistorySaveData* IAPManager::SaveData() const {
    // Null when the variable is unassigned or holds no data yet. Readers take both for an empty
    // history; the writing methods create the data first.
    return _PurchasingHistorySaveVariable ? _PurchasingHistorySaveVariable->GetValue().Get() : nullptr;
}

bool IAPManager::HasProductBeenClaimed(const std::string& productID) const {
    const PurchasingHistorySaveData* history = SaveData();
    if (!history) return false;
    const auto entry = history->Counter.find(productID);
    return entry != history->Counter.end() && entry->second.WasClaimed();
}

bool IAPManager::HasAnyProductBeenClaimed() const {
    const PurchasingHistorySaveData* history = SaveData();
    return history && !history->Counter.empty();
}

void IAPManager::RegisterProductPurchased(const std::string& productID) {
    if (_PurchasingHistorySaveVariable) {
        if (!_PurchasingHistorySaveVariable->GetValue()) {
            _PurchasingHistorySaveVariable->SetValue(New<PurchasingHistorySaveData>());
        }
        PurchasingHistorySaveData& history = _PurchasingHistorySaveVariable->Data();
        // The first purchase creates the entry without calling AddClaim, so a default entry has to
        // stand for one claim already. Later purchases add to it.
        if (const auto entry = history.Counter.find(productID); entry != history.Counter.end()) {
            entry->second.AddClaim();
        } else {
            history.Counter.emplace(productID, PurchasingHistoryProductEntry{});
        }
        // Saved with the batch at the end of the frame. The ledger key below joins the save id and
        // the product id: "history" and "gems" would give "history:iapCounter/gems/ClaimCnt",
        // raised by 1.
        history.SetDirty(DirtyFlag::OnEndOfFrame);
        // Two installs' deliveries of one product both count.
        if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>())
            currencies->RecordLedgerRise(
                fmt::format("{}:iapCounter/{}/ClaimCnt", _PurchasingHistorySaveVariable->SaveID(), productID), 1);
    }
    // Announced after the count has changed, so handlers read the new one, and announced even when
    // there is no variable to count in.
    ProductPurchased.Dispatch(productID);
}

// Started by ProcessPurchase and not awaited there. The product is taken by value, so it stays
// alive across the waits.
Task<> IAPManager::FinishOnceSaved(Ref<StoreProduct> product) {
    // The grant and its record go out in the batch of the end of this frame: that is the one to wait for. A game
    // that stops before it lands has the purchase delivered again, and grants it again.
    const CancellationToken token = DestroyToken();
    co_await NextFrame(token);
    // If the grant falls in frame 10 and that frame's batch is number 7, frame 11 reads 7 here and
    // waits for it. The local copy stays at 7, while _awaitedBatch moves on with the next granted
    // purchase.
    const uint64_t granted = _awaitedBatch = SaveWriter::Instance().LastBatch();
    co_await Until([granted] { return SaveWriter::Instance().HasLanded(granted); }, token);
    // Destroying the manager cancels the waits above, so this is not reached and the transaction
    // stays open with the store.
    if (_store) _store->FinishTransaction(*product);
}

bool IAPManager::AwaitsTheDisk() const {
    // Zero stands for no granted purchase so far. Otherwise the answer concerns the batch noted
    // most recently.
    return _awaitedBatch > 0 && !SaveWriter::Instance().HasLanded(_awaitedBatch);
}

bool IAPManager::WasCompleted(const StoreProduct& product) const {
    const PurchasingHistorySaveData* history = SaveData();
    return history && history->WasCompleted(product.TransactionID);
}

void IAPManager::RecordCompleted(const StoreProduct& product) {
    // A delivery without a transaction id cannot be told from another, so it is not recorded. A
    // stored empty id could make every later purchase without one look completed.
    if (!_PurchasingHistorySaveVariable || product.TransactionID.empty()) return;
    if (!_PurchasingHistorySaveVariable->GetValue()) {
        _PurchasingHistorySaveVariable->SetValue(New<PurchasingHistorySaveData>());
    }
    PurchasingHistorySaveData& history = _PurchasingHistorySaveVariable->Data();
    history.AddCompleted(product.TransactionID);
    // In the same batch as everything that the listeners granted.
    history.SetDirty(DirtyFlag::OnEndOfFrame);
}

// Failed purchases come through the same event with purchased false, and leave the counter alone.
void IAPManager::OnPurchaseResult(const Ref<StoreProduct>& product, bool purchased, bool, PurchaseFailureReason) {
    if (purchased) RegisterProductPurchased(product->ID);
}

// Texts and logs.

std::string IAPManager::TextOr(const LocalizedString& term, std::string_view fallback) const {
    // The term is tested, not its translation: an assigned term is used even if it resolves to an
    // empty text.
    return IsEmpty(term) ? std::string(fallback) : term.ToString();
}

std::string IAPManager::PendingPurchase() const {
    return TextOr(_PendingPurchaseTitleTerm, "Pending");
}
std::string IAPManager::UnavailableTitle() const {
    return TextOr(_UnavailableTitleTerm, "N/A");
}
std::string IAPManager::UnavailableDescription() const {
    return TextOr(_UnavailableDescriptionTerm, "Unavailable, probably offline or forbidden");
}
std::string IAPManager::UnavailablePrice() const {
    return TextOr(_UnavailablePriceTerm, "Loading");
}
std::string IAPManager::MissingProductTitle() const {
    return TextOr(_MissingProductTitleTerm, "Missing");
}
std::string IAPManager::MissingProductDescription() const {
    return TextOr(_MissingProductDescriptionTerm, "Something went wrong");
}
std::string IAPManager::MissingProductPrice() const {
    return TextOr(_MissingProductPriceTerm, "N/A");
}

void IAPManager::RegisterLogger(Ref<IIAPLogger> logger) {
    // Null is turned away here, so Log can call each logger without checking.
    if (logger) _iapLoggers.push_back(std::move(logger));
}

void IAPManager::Log(LogType type, std::string_view message, LogOption option) {
    // A logger may register another while it writes, which can move the vector's storage. The
    // index and the copied Ref stay valid through that.
    for (size_t i = 0; i < _iapLoggers.size(); ++i) {
        const Ref<IIAPLogger> logger = _iapLoggers[i];
        logger->LogFormat(type, message, this, option);
    }
}

// The option is ignored here, so LogOption::NoStacktrace changes nothing in what this logger
// writes.
void DefaultIAPLogger::LogFormat(LogType type, std::string_view message, const Object* context, LogOption) {
    Engine::Log::Write(type, fmt::format("{}{}", PREFIX, message), context);
}

}  // namespace Korrin
