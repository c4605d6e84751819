/*
 * Tests purchasing from the start of the store to the texts on a product display, with the store,
 * backend, listeners and reward resolvers replaced by scripted ones. The scripted store answers
 * nothing by itself: a test starts the manager, runs frames until the store has been handed its
 * listener, and then plays the store's part by calling that listener. Scripted listeners and
 * resolvers write to one shared list, so the order of calls across objects can be compared. Saved
 * history goes through the real save files, which lets tests check what survives a restart and
 * when a transaction may be finished.
 */
#include "Engine/Core/EngineLocal.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Files.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/GameServicesManager.h"
#include "Korrin/GameServices/IGameServicesSdk.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Purchasing/APurchaseListener.h"
#include "Korrin/Purchasing/IAPManager.h"
#include "Korrin/Purchasing/PurchaseListener.h"
#include "Korrin/Purchasing/PurchaseTracking.h"
#include "Korrin/Purchasing/Views/PurchaseDisplays.h"
#include "Korrin/Saving/Storage/SaveWriter.h"
#include "Support/RecordedAnalytics.h"

namespace Korrin {

/// Answers as authored and records what it was asked, in one list that all listeners share.
class ScriptedPurchaseListener final : public APurchaseListener {
    REFLECTED(ScriptedPurchaseListener);

public:
    // Static because resolvers and listeners on different objects write here, and the tests
    // compare the order between them. The fixture empties it on construction, and tests clear it
    // again before the step they examine.
    static std::vector<std::string>& Heard() {
        static EngineLocal<std::vector<std::string>> heard;
        return *heard;
    }

    void OnPurchaseInitiated(const std::string& id) override { Heard().push_back(Owner().Name() + " initiated " + id); }
    PurchaseProcessingResult ProcessPurchase(const Ref<StoreProduct>& product) override {
        // The call is recorded before the answer is chosen, so a listener that answers Pending
        // leaves a line too. That is how a test sees that it was asked.
        Heard().push_back(Owner().Name() + " process " + product->ID);
        return _Complete ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const Ref<StoreProduct>& product, PurchaseFailureReason) override {
        Heard().push_back(Owner().Name() + " failed " + product->ID);
    }
    bool IsListeningToId(const std::string& id) const override { return std::ranges::count(_Ids, id) > 0; }

private:
    std::vector<std::string> _Ids;
    bool _Complete = true;
};

// Content writes these fields without the underscore: {Ids: [gems, crown], Complete: false} sets
// _Ids and _Complete. A listener without Complete keeps the default and completes.
REFLECT(ScriptedPurchaseListener, APurchaseListener) {
    FIELD(_Ids);
    FIELD(_Complete);
}

/// Grants as authored, and says so in the listeners' shared list.
class ScriptedResolver final : public APurchaseRewardResolver {
    REFLECTED(ScriptedResolver);

public:
    bool OnPurchaseComplete(const Ref<StoreProduct>& product) override {
        // The line is written even when _Grants is false, so "No grants crown" in the list means
        // that the resolver was asked, not that it granted.
        ScriptedPurchaseListener::Heard().push_back(Key() + " grants " + product->ID);
        return _Grants;
    }

private:
    bool _Grants = true;
};

REFLECT(ScriptedResolver, APurchaseRewardResolver) {
    FIELD(_Grants);
}

/// Counts the calls that content wires to it.
class ProductResultCount final : public Component {
    REFLECTED(ProductResultCount);

public:
    void Count() { ++Calls; }
    int Calls = 0;
};

REFLECT(ProductResultCount, Component) {
    // Registration lets content call the method by name, as the display test does with Method:
    // Count.
    METHOD(Count);
}

/// Keeps the three texts that a product display writes.
class RecordingPurchaseDisplay final : public AIAPPurchaseDisplay {
    REFLECTED(RecordingPurchaseDisplay);

public:
    // All three parts report themselves enabled so that the display writes each text and the test
    // can read it back.
    bool TitleEnabled() const override { return true; }
    bool DescriptionEnabled() const override { return true; }
    bool PriceEnabled() const override { return true; }
    std::string Title() const override { return _title; }
    std::string Description() const override { return _description; }
    std::string Price() const override { return _price; }
    void SetTitle(const std::string& text) override { _title = text; }
    void SetDescription(const std::string& text) override { _description = text; }
    void SetPrice(const std::string& text) override { _price = text; }

private:
    std::string _title, _description, _price;
};

REFLECT(RecordingPurchaseDisplay, AIAPPurchaseDisplay) {}

namespace {

/// A store that answers only when the test says so.
class ScriptedStore final : public IStore {
public:
    // Copies the configured products and keeps the listener, but reports neither success nor
    // failure; the test does that through Listener. Clearing first keeps a second start from
    // doubling the products. Each start makes new StoreProduct objects, so a reference from an
    // earlier start is no longer the one that FindProduct returns.
    void Initialize(const StoreConfiguration& configuration, IStoreListener& listener) override {
        ++Initializations;
        Products.clear();
        for (const StoreProductDefinition& definition : configuration.Products) {
            const auto product = New<StoreProduct>();
            product->ID = definition.ID;
            product->Type = definition.Type;
            Products.push_back(product);
        }
        Listener = &listener;
    }
    Ref<StoreProduct> FindProduct(const std::string& id) const override {
        for (const Ref<StoreProduct>& product : Products) {
            if (product->ID == id) return product;
        }
        return nullptr;
    }
    std::vector<Ref<StoreProduct>> AllProducts() const override { return Products; }
    // Records the request alone. The delivery or failure that a real store would send later comes
    // from the test, by ProcessPurchase or OnPurchaseFailed on the listener.
    void InitiatePurchase(const std::string& id) override { Purchases.push_back(id); }
    /// As a store adapter would finish it at once: what it finishes must already be safe.
    void FinishTransaction(const StoreProduct& product) override {
        // Whether the latest save batch has landed is asked at this very moment, not when the test
        // looks. A finish that came before its save is thus recorded as false even if the save
        // lands soon after.
        Finished.emplace_back(product.ID, SaveWriter::Instance().HasLanded(SaveWriter::Instance().LastBatch()));
    }
    bool IsDeferred(const StoreProduct& product) const override { return product.ID == Deferred; }
    // False means that no restore began, and the callback is dropped uncalled. Otherwise the
    // callback is kept, so the restore goes on until the test calls Restore.
    bool RestoreTransactions(RestoreCallback completed) override {
        if (!CanRestore) return false;
        Restore = std::move(completed);
        return true;
    }

    bool CanRestore = true;

    int Initializations = 0;
    std::vector<Ref<StoreProduct>> Products;
    std::vector<std::string> Purchases;
    std::string Deferred;
    std::vector<std::pair<std::string, bool>> Finished;  ///< Each product finished, and whether its save had landed.
    RestoreCallback Restore;
    // Set by Initialize, so it is null until the manager has really started the store. One test
    // sets it back to null after a failure to notice the next start.
    Weak<IStoreListener> Listener;
};

class InstantBackend final : public IGameServicesSdk {
public:
    Task<> Initialize(GameServicesOptions) override {
        if (Fails) throw Exception("unreachable");
        // The co_return makes this function a coroutine, so the exception above is handed to the
        // coroutine's promise instead of leaving as from a plain function.
        co_return;
    }
    bool IsInitialized() const override { return !Fails; }
    bool Fails = false;
};

class IAPManagerTest : public KorrinTest {
public:
    IAPManagerTest() {
        // The three products differ in who listens: gems has all three listeners, crown has First,
        // and orphan has none. Without a Type, gems takes the default type.
        AddContent("Catalog",
                   "!CustomProductCatalog {Products: [{ID: gems}, {ID: crown, Type: NonConsumable}, {ID: orphan}]}");
        AddContent("Saves/File", "!DataContainerDefinition {UniqueFilePath: purchases}");
        AddContent("Saves/History",
                   "!PurchasingHistorySaveVariable {SaveID: history, DataContainerDefinition: Saves/File}");
        LoadGlobalData();
        IStore::Installed() = _store;
        IGameServicesSdk::Installed() = _backend;
        ScriptedPurchaseListener::Heard().clear();
    }

    /// The service on an object with two listeners: First answers Pending, Second Complete; only First knows crown.
    static std::string Template(const std::string& fields) {
        // The shared fields are put in place of the closing brace: {WaitForDataLoad: true} becomes
        // {WaitForDataLoad: true, PurchaseListeners: [...], ...}. The argument therefore needs at
        // least one field and a single closing brace; a bare {} would leave a comma with nothing
        // before it.
        return R"(
components:
  - !IAPManager )" +
               Strings::Replace(fields, "}",
                                ", PurchaseListeners: [\"#First\", \"#Second\", \"#Third\"], "
                                "PurchasingHistorySaveVariable: Saves/History}") +
               R"(
children:
  - {name: First, components: [!ScriptedPurchaseListener {Ids: [gems, crown], Complete: false}]}
  - {name: Second, components: [!ScriptedPurchaseListener {Ids: [gems]}]}
  - {name: Third, components: [!ScriptedPurchaseListener {Ids: [gems]}]}
)";
    }
    IAPManager& Start(const std::string& fields = "{InitializeOnAwake: false}", bool withBackend = true) {
        // The manager looks for this service when purchasing starts. Passing false leaves it out,
        // for the test of that error.
        if (withBackend) AddService<GameServicesManager>();
        return Listen(*LoadTemplate(Template(fields)).GetComponent<IAPManager>());
    }
    IAPManager& Listen(IAPManager& manager) {
        manager.OnStateChange.AddListener(Self(), [this] { ++_stateChanges; });
        return manager;
    }
    // The order matters. InitializePurchasing first waits for the backend, and the frames let it
    // go on to the store, which receives its Listener there. Without them the pointer used next
    // could still be null. Purchasing counts as initialized after OnStoreInitialized.
    IAPManager& StartInitialized() {
        IAPManager& manager = Start();
        manager.InitializePurchasing();
        RunFrames(2);
        _store->Listener->OnStoreInitialized();
        EXPECT_TRUE(manager.Initialized());
        return manager;
    }
    // Looks the product up afresh each time, since a restarted store holds new objects. An unknown
    // ID gives null.
    Ref<StoreProduct> Product(const std::string& id) { return _store->FindProduct(id); }

    const Ref<ScriptedStore> _store = New<ScriptedStore>();
    const Ref<InstantBackend> _backend = New<InstantBackend>();
    int _stateChanges = 0;
};

TEST_F(IAPManagerTest, StartsTheStoreOnceTheBackendHasAnsweredWhateverItAnswered) {
    // The second round lets the backend throw, and the store must still be started exactly once.
    for (const bool backendFails : {false, true}) {
        SCOPED_TRACE(backendFails);
        _backend->Fails = backendFails;
        IAPManager& manager = Start();
        EXPECT_EQ(_store->Initializations, 0) << "initialising on start was switched off";
        manager.InitializePurchasing();
        // The repeated call must end in a warning and not in a second start, so the count stays at
        // 1.
        manager.InitializePurchasing();
        RunFrames(2);
        EXPECT_EQ(_store->Initializations, 1);
        EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("already initializing!")));
        EXPECT_TRUE(AGame::IsServiceRegistered<IPurchasingHistoryTracker>());
        TakeErrors();
        // The restart ends the first round's services, so global data, store and backend are set
        // up again as in the constructor. The store object belongs to the fixture and outlives the
        // restart, hence the reset of its counter.
        Restart();
        LoadGlobalData();
        IStore::Installed() = _store;
        IGameServicesSdk::Installed() = _backend;
        _store->Initializations = 0;
    }
}

TEST_F(IAPManagerTest, WithoutTheBackendStartingPurchasingThrows) {
    IAPManager& manager = Start("{InitializeOnAwake: false}", false);
    EXPECT_THAT([&] { manager.InitializePurchasing(); },
                testing::ThrowsMessage<std::runtime_error>(
                    "[IAPManager] InitializePurchasing() - purchasing needs GameServicesManager, which was not found"));
    RunFrames(2);
    EXPECT_FALSE(manager.Initialized());
    EXPECT_EQ(_store->Initializations, 0);

    // The waiting start, which loading uses, ends in the same error.
    const Task<> load = Listen(*Spawn(Template("{WaitForDataLoad: true}")).GetComponent<IAPManager>()).Load({});
    RunFrames(1);
    ASSERT_TRUE(load.IsDone());
    EXPECT_THROW(load.Result(), std::runtime_error);

    // Once the backend is there, asking again starts the store.
    AddService<GameServicesManager>();
    manager.InitializePurchasing();
    RunFrames(2);
    EXPECT_EQ(_store->Initializations, 1);
}

TEST_F(IAPManagerTest, AStoreThatFailsToStartEndsTheWaitAndMayBeAskedAgain) {
    struct Case {
        int Reason;
        std::string_view Message;
        std::string Logged;
    };
    const Case cases[] = {
        {0, "", "Initialization failed: PurchasingUnavailable - Probably disabled on device"},
        {1, "none", "Initialization failed: No products available for purchase! [MESSAGE]: none"},
        {2, "", "Initialization failed: Is your App correctly uploaded on the relevant publisher console?"},
    };
    // Loading waits for the store, as authored by default; it must end when the store fails.
    AddService<GameServicesManager>();
    IAPManager& manager = Listen(*Spawn(Template("{WaitForDataLoad: true}")).GetComponent<IAPManager>());
    const Task<> load = manager.Load({});
    RunFrames(2);
    EXPECT_FALSE(load.IsDone());
    int initializations = 1;
    // The first round uses the start that loading made. Each round sets Listener to null after its
    // failure, so the next one has to ask again, and a listener that is set once more shows that
    // the manager really did restart the store. The counter expects 1, 2 and 3 starts and stands
    // at 4 after the loop.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Logged);
        if (!_store->Listener) {
            manager.InitializePurchasing();
            RunFrames(2);
        }
        ASSERT_EQ(_store->Initializations, initializations++);
        const int changes = _stateChanges;
        _store->Listener->OnStoreInitializeFailed(static_cast<InitializationFailureReason>(each.Reason),
                                                  std::string(each.Message));
        _store->Listener = nullptr;
        EXPECT_FALSE(manager.Initialized());
        EXPECT_EQ(_stateChanges, changes + 1) << "displays must hear that purchasing is unavailable";
        EXPECT_THAT(TakeErrors(), testing::ElementsAre("[IAPManager] " + each.Logged));
        RunFrames(1);
        // The wait ends with the first failure. In later rounds the task is simply still done, as
        // a new attempt does not reopen it.
        EXPECT_TRUE(load.IsDone());
    }
    // A reason that no store gives is a fault of the store's, and the service is left as after any failure.
    manager.InitializePurchasing();
    RunFrames(2);
    // The value 9 lies outside the reasons used above. The exception reaches the store that made
    // the call, but the error is logged and the state reset all the same, so the manager is not
    // left initializing.
    EXPECT_THROW(_store->Listener->OnStoreInitializeFailed(static_cast<InitializationFailureReason>(9), ""),
                 std::out_of_range);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[IAPManager] Initialization failed: unknown reason 9"));
    EXPECT_FALSE(manager.Initialized());
    manager.InitializePurchasing();
    // The attempt that ended with reason 9 was start 4, so this one is start 5, which is 4 + 1. No
    // frame is run in between: the store has been asked by the time the call returns.
    EXPECT_EQ(_store->Initializations, initializations + 1);
}

TEST_F(IAPManagerTest, OnePurchaseAtATimeAndNoneWhileRestoring) {
    IAPManager& manager = StartInitialized();
    EXPECT_TRUE(manager.InitiatePurchase("gems"));
    EXPECT_TRUE(manager.PurchaseInProgress());
    // The refusal happens before the store is reached, so Purchases still holds gems alone, and no
    // listener hears of crown.
    EXPECT_FALSE(manager.InitiatePurchase("crown"));
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr(
                                    "InitiatePurchase for 'crown' - Another purchase is in progress! 'gems'")));
    EXPECT_THAT(_store->Purchases, testing::ElementsAre("gems"));
    EXPECT_THAT(ScriptedPurchaseListener::Heard(),
                testing::ElementsAre("First initiated gems", "Second initiated gems", "Third initiated gems"));

    // A failure of another product leaves the running purchase alone.
    _store->Listener->OnPurchaseFailed(Product("crown"), {"crown", PurchaseFailureReason::UserCancelled, ""});
    // The failed ID is compared with the running one, so a failure of crown must not clear gems.
    // The failure of gems itself then empties the current ID.
    EXPECT_EQ(manager.CurrentPurchaseID(), "gems");
    _store->Listener->OnPurchaseFailed(Product("gems"), {"gems", PurchaseFailureReason::UserCancelled, "no"});
    EXPECT_EQ(manager.CurrentPurchaseID(), "");

    // Buttons hear a restore begin and end.
    const int changes = _stateChanges;
    manager.RestoreTransactions();
    EXPECT_EQ(_stateChanges, changes + 1);
    // A purchase refused during a restore changes no state: the count goes up by one for the
    // beginning and one for the end, which makes changes + 2.
    EXPECT_FALSE(manager.InitiatePurchase("gems"));
    _store->Restore(true, "");
    EXPECT_EQ(_stateChanges, changes + 2);
    EXPECT_FALSE(manager.RestoringTransactions());
    EXPECT_TRUE(manager.InitiatePurchase("gems"));

    // A store that cannot restore says so by the platform, and the service is not left restoring.
    _store->CanRestore = false;
    TakeWarnings();
    // This store returns false and never calls back, so the manager has to leave the restoring
    // state by itself. Otherwise later purchases would be refused for good.
    manager.RestoreTransactions();
    EXPECT_FALSE(manager.RestoringTransactions());
    EXPECT_THAT(TakeWarnings(),
                testing::Contains(testing::HasSubstr("RestoreTransactions - Linux is not a supported platform")));
}

TEST_F(IAPManagerTest, ADeliveryIsCompletedByTheFirstListenerThatCanAndCountedInTheHistory) {
    IAPManager& manager = StartInitialized();
    std::vector<std::string> claimed;
    manager.OnPurchaseClaimedEvent.AddListener(
        Self(), [&](const Ref<StoreProduct>& product) { claimed.push_back(product->ID); });
    manager.InitiatePurchase("gems");
    ScriptedPurchaseListener::Heard().clear();

    // Granted now, so not yet safe: the store hears Pending, and is told to finish once the grant is on the disk.
    EXPECT_EQ(_store->Listener->ProcessPurchase(Product("gems")), PurchaseProcessingResult::Pending);
    // The listeners are asked in their authored order. First knows gems but answers Pending,
    // Second completes it, and Third is not asked although it listens for gems as well. This keeps
    // one payment from being granted twice.
    EXPECT_THAT(ScriptedPurchaseListener::Heard(), testing::ElementsAre("First process gems", "Second process gems"));
    EXPECT_THAT(claimed, testing::ElementsAre("gems"));
    EXPECT_EQ(manager.CurrentPurchaseID(), "");
    EXPECT_TRUE(manager.HasProductBeenClaimed("gems"));
    EXPECT_FALSE(manager.HasProductBeenClaimed("crown"));
    EXPECT_TRUE(_store->Finished.empty());
    // A frame lets the manager act and Flush pushes the writer on. The limit of 20 frames makes a
    // finish that never comes end in the failed expectation below instead of an endless loop.
    for (int frame = 0; frame < 20 && _store->Finished.empty(); ++frame) {
        RunFrames(1);
        SaveWriter::Instance().Flush();
    }
    EXPECT_THAT(_store->Finished, testing::ElementsAre(testing::Pair("gems", true)));
}

TEST_F(IAPManagerTest, ADeliveryThatNobodyCompletesStaysPendingOnce) {
    IAPManager& manager = StartInitialized();
    for (const std::string id : {"crown", "orphan"}) {
        SCOPED_TRACE(id);
        for (int delivery = 0; delivery < 2; ++delivery) {
            EXPECT_EQ(_store->Listener->ProcessPurchase(Product(id)), PurchaseProcessingResult::Pending);
        }
        // The two products stay pending for different reasons: crown has a listener that answers
        // Pending, while orphan has none. Either is delivered twice but listed once, whereas the
        // claim count goes up to 2.
        EXPECT_EQ(std::ranges::count(manager.PendingProducts(), Product(id)), 1);
        EXPECT_EQ(manager.SaveData()->Counter.at(id)._ClaimCount, 2) << "every delivery counts";
    }
    // A listener's Pending answer is a normal outcome and logs nothing. The two errors both come
    // from orphan, one for each delivery.
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("Purchase not correctly processed for product \"orphan\""),
                                     testing::HasSubstr("Purchase not correctly processed for product \"orphan\"")));
}

// Every delivery is a purchase for analytics: one that nobody completed, each time the store brings it again.
TEST_F(IAPManagerTest, AnalyticsReportsEveryDeliveryAndNoFailure) {
    const Ref<RecordedAnalytics> platform = New<RecordedAnalytics>();
    // The two filters reduce the record to completed purchases and their product ID, so other
    // events and parameters cannot disturb the comparison of lines.
    platform->KeepsEvent = [](const std::string& name) {
        return name == PurchasingAnalyticsModule::EVENT_PURCHASE_COMPLETED;
    };
    platform->KeepsParameter = [](const std::string& name) {
        return name == PurchasingAnalyticsModule::PARAM_PRODUCT_ID;
    };
    const auto installed = platform->Install();
    LoadTemplate(RecordedAnalytics::SERVICE_TEMPLATE);
    AddService<GameServicesManager>();
    // Puts the analytics module in front of the manager in the same component list, by replacing
    // the "components:" line of the template. The replacement relies on the line break behind that
    // word.
    IAPManager& manager = Listen(*LoadTemplate(Strings::Replace(Template("{InitializeOnAwake: false}"), "components:\n",
                                                                "components:\n  - !PurchasingAnalyticsModule {}\n"))
                                      .GetComponent<IAPManager>());
    manager.InitializePurchasing();
    RunFrames(2);
    _store->Listener->OnStoreInitialized();

    _store->Listener->ProcessPurchase(Product("gems"));
    for (int delivery = 0; delivery < 2; ++delivery) _store->Listener->ProcessPurchase(Product("crown"));
    _store->Listener->OnPurchaseFailed(Product("gems"), {"gems", PurchaseFailureReason::UserCancelled, ""});
    RunFrames(2);
    // One delivery of gems and two of crown make three lines. The failed purchase of gems adds
    // none.
    EXPECT_THAT(platform->Lines,
                testing::ElementsAre("purchase_completed product_id=gems", "purchase_completed product_id=crown",
                                     "purchase_completed product_id=crown"));
}

TEST_F(IAPManagerTest, ADeferredDeliveryIsLeftPendingWithoutAWord) {
    IAPManager& manager = StartInitialized();
    manager.InitiatePurchase("gems");
    // Set after the purchase began, so the delivery alone is deferred. The manager must then skip
    // the listeners and the result event, and keep gems as the running purchase because its
    // payment is still open.
    _store->Deferred = "gems";
    int results = 0;
    manager.OnPurchaseResultEvent.AddListener(Self(), [&] { ++results; });
    ScriptedPurchaseListener::Heard().clear();
    EXPECT_EQ(_store->Listener->ProcessPurchase(Product("gems")), PurchaseProcessingResult::Pending);
    EXPECT_THAT(ScriptedPurchaseListener::Heard(), testing::IsEmpty());
    EXPECT_EQ(results, 0);
    EXPECT_EQ(manager.CurrentPurchaseID(), "gems");
}

/// Keeps every line that it is given.
class RecordingIAPLogger final : public AIAPLogger {
public:
    void LogFormat(LogType, std::string_view message, const Object*, LogOption) override {
        // Copies the text, since a string_view does not own its characters and they may be gone
        // after the call.
        Lines.emplace_back(message);
    }
    std::vector<std::string> Lines;
};

TEST_F(IAPManagerTest, APaymentThatHasNotClearedIsLoggedAsItsStoreReportsIt) {
    IAPManager& manager = StartInitialized();
    const auto logger = New<RecordingIAPLogger>();
    manager.RegisterLogger(logger);
    const int changes = _stateChanges;
    // The store has one signal for each platform, and the prefix of the logged line tells which
    // one was raised. Each also changes the state once, so displays can show the pending payment.
    _store->PurchaseDeferredSignal.Dispatch(Product("gems"));
    _store->ApplePurchaseDeferredSignal.Dispatch(Product("crown"));
    EXPECT_THAT(logger->Lines, testing::ElementsAre("GP Purchase deferred: gems", "iOS Purchase deferred: crown"));
    EXPECT_EQ(_stateChanges, changes + 2);
}

TEST_F(IAPManagerTest, ASavedHistoryGoesOnCounting) {
    StartInitialized();
    for (int delivery = 0; delivery < 2; ++delivery) _store->Listener->ProcessPurchase(Product("gems"));
    RunFrames(2);
    Restart();
    LoadGlobalData();
    IStore::Installed() = _store;
    IGameServicesSdk::Installed() = _backend;
    const std::string saved = Files::Read(SaveDirectory() / "purchases.dat").value_or("");
    // These checks pin the names used inside the save file. The C++ field is called _ClaimCount
    // but is saved as ClaimCnt, so a change to the saved name would show up here.
    EXPECT_THAT(saved, testing::HasSubstr("iapCounter")) << saved;
    EXPECT_THAT(saved, testing::HasSubstr("ClaimCnt")) << saved;

    IAPManager& manager = StartInitialized();
    EXPECT_TRUE(manager.HasProductBeenClaimed("gems"));
    EXPECT_FALSE(manager.HasProductBeenClaimed("crown"));
    _store->Listener->ProcessPurchase(Product("gems"));
    // Two deliveries before the restart and one after it make 3. A history that was not loaded
    // would give 1.
    EXPECT_EQ(manager.SaveData()->Counter.at("gems")._ClaimCount, 3);
}

TEST_F(IAPManagerTest, TextsFallBackWhenNoTermIsAuthoredAndLinesReachTheApplicationLog) {
    IAPManager& manager = Start();
    EXPECT_EQ(manager.PendingPurchase(), "Pending");
    EXPECT_EQ(manager.UnavailableTitle(), "N/A");
    EXPECT_EQ(manager.UnavailableDescription(), "Unavailable, probably offline or forbidden");
    EXPECT_EQ(manager.UnavailablePrice(), "Loading");
    EXPECT_EQ(manager.MissingProductTitle(), "Missing");
    EXPECT_EQ(manager.MissingProductDescription(), "Something went wrong");
    EXPECT_EQ(manager.MissingProductPrice(), "N/A");
    TakeWarnings();
    // Start leaves purchasing uninitialized, so the request is refused with a single warning and
    // the store is not asked.
    EXPECT_FALSE(manager.InitiatePurchase("gems"));
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("[IAPManager] InitiatePurchase - Purchasing is not initialized!"));
}

TEST_F(IAPManagerTest, TheStandardListenerGrantsThroughTheFirstEntryOfAProductAndKeepsARefusalPending) {
    AddContent("Yes", "!ScriptedResolver {}");
    AddContent("Also", "!ScriptedResolver {}");
    AddContent("No", "!ScriptedResolver {Grants: false}");
    PurchaseListener& listener = *Spawn(R"(
name: Listener
components:
  - !PurchaseListener
    PurchaseDefinitions:
      - {ProductID: " gems ", RewardResolver: Yes}
      - {ProductID: gems, RewardResolver: Also}
      - {ProductID: crown, RewardResolver: No}
)")
                                      .GetComponent<PurchaseListener>();
    std::vector<std::string> claimed;
    listener.OnProductClaimedEvent.AddListener(
        Self(), [&](const Ref<StoreProduct>& product, const RewardForPurchase&) { claimed.push_back(product->ID); });
    // Makes bare products, as the listener is called directly here and neither a manager nor a
    // started store takes part.
    const auto product = [](std::string id) {
        auto made = New<StoreProduct>();
        made->ID = std::move(id);
        return made;
    };

    EXPECT_TRUE(listener.IsListeningToId("gems"));
    EXPECT_FALSE(listener.IsListeningToId("orphan"));
    EXPECT_EQ(listener.ProcessPurchase(product("gems")), PurchaseProcessingResult::Complete);
    EXPECT_EQ(listener.ProcessPurchase(product("crown")), PurchaseProcessingResult::Pending);
    EXPECT_THAT(ScriptedPurchaseListener::Heard(), testing::ElementsAre("Yes grants gems", "No grants crown"));
    // The claimed event is raised for a grant alone: crown was refused, so it is missing.
    EXPECT_THAT(claimed, testing::ElementsAre("gems"));
    // Without a purchasing service, the listener's lines are dropped, never thrown.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(IAPManagerTest, AProductDisplayHearsTheResultsOfItsOwnProductAndMakesItsAuthoredCalls) {
    StartInitialized();
    SceneObject& object = Spawn(R"(
components:
  - !ProductResultCount {}
  - !IAPPurchaseDisplay {ProductID: gems, OnPurchaseResult: [{Target: !ProductResultCount "#", Method: Count}]})");
    auto& display = *object.GetComponent<IAPPurchaseDisplay>();
    display.OnShowView(nullptr);
    std::vector<bool> heard;
    // A second, native listener beside the authored call. Both have to be reached, so the two
    // results for gems give two entries here and a count of 2 in the component.
    display.OnPurchaseResult.AddListener(
        Self(), [&](const Ref<StoreProduct>&, bool purchased, PurchaseFailureReason) { heard.push_back(purchased); });

    _store->Listener->ProcessPurchase(Product("crown"));
    _store->Listener->ProcessPurchase(Product("gems"));
    _store->Listener->OnPurchaseFailed(Product("gems"), {"gems", PurchaseFailureReason::UserCancelled, ""});
    // The delivery of crown comes first and must leave no trace. After it, the delivery of gems
    // gives true and its failure gives false.
    EXPECT_THAT(heard, testing::ElementsAre(true, false));
    EXPECT_EQ(object.GetComponent<ProductResultCount>()->Calls, 2);
    TakeErrors();
    TakeWarnings();
}

// Under an engine of its own, which frees what the test made when it ends.
class ProductCatalogTest : public KorrinTest {};

TEST_F(ProductCatalogTest, AProductsStoreIdIsItsFirstOverrideForThatStore) {
    CustomProductCatalogItem item;
    item._ID = "gems";
    // The first element spells out the pair so that the type of the list can be deduced; the
    // braced ones then convert to it. Overrides are appended directly because SetStoreIDOverride
    // would replace an entry of the same store instead of adding a duplicate.
    for (const auto& [store, id] : {std::pair("GooglePlay", "gp_a"), {"GooglePlay", "gp_b"}, {"Nowhere", "x"}}) {
        StoreIDOverride& added = item._StoreIDOverrides.emplace_back();
        added._Store = store;
        added._ID = id;
    }
    EXPECT_EQ(item.GetStoreID("GooglePlay"), "gp_a");
    EXPECT_EQ(item.GetStoreID("AmazonApps"), "gems");
    // An existing store has its first entry changed, so gp_a becomes gp_c while gp_b stays.
    // AmazonApps has no entry yet and gets a new one at the end.
    item.SetStoreIDOverride("GooglePlay", "gp_c");
    item.SetStoreIDOverride("AmazonApps", "am");
    EXPECT_EQ(item.ToString(), "gems [gp_c,gp_b,x,am]");

    EXPECT_EQ(item._StoreIDOverrides[0].StoreName(), "GooglePlay");
    // An unknown store name is kept and marked as invalid, so the mistake stays visible.
    EXPECT_THAT(item._StoreIDOverrides[2].StoreName(), testing::StartsWith("Nowhere "));
    EXPECT_THAT(item._StoreIDOverrides[2].StoreName(), testing::HasSubstr("(Invalid)"));
    // One override per store: equal and hashed alike whatever their ids.
    EXPECT_EQ(item._StoreIDOverrides[0], item._StoreIDOverrides[1]);
    // Equal objects need equal hashes, so the hash has to ignore the ID just as the comparison
    // does.
    EXPECT_EQ(item._StoreIDOverrides[0].GetHashCode(), item._StoreIDOverrides[1].GetHashCode());
    EXPECT_EQ(StoreIDOverride().GetHashCode(), 0u);
}

/// Adds a product of its name to the store's configuration, as an extra store's module would.
class NamingSubModule final : public ACustomPurchasingSubModule {
    REFLECTED(NamingSubModule);

public:
    using ACustomPurchasingSubModule::Configure;
    explicit NamingSubModule(std::string name = "") : _name(std::move(name)) {}

protected:
    // Takes no argument and adds to _configuration, which comes from the base class. This override
    // would hide the base's other Configure functions, which is why the using declaration above
    // brings them back as public.
    void Configure() override { _configuration->Products.push_back({.ID = _name}); }

private:
    std::string _name;
};

REFLECT(NamingSubModule, ACustomPurchasingSubModule) {}

TEST_F(ProductCatalogTest, AnItemGoesToTheStoreAsAuthoredAndTheModuleSkipsAMissingSubModule) {
    CustomProductCatalogItem item;
    item._ID = " gems ";
    item._Type = ProductType::NonConsumable;
    item.SetStoreIDOverride("GooglePlay", "gp_a");
    item._StoreIDOverrides.push_back({"GooglePlay", "gp_b"});
    const StoreProductDefinition converted = item.ConvertToCatalogItem();
    // Conversion passes the authored spaces on, while ID() trims them: " gems " goes to the store,
    // and gems is what the accessor returns.
    EXPECT_EQ(converted.ID, " gems ") << "the store gets the id as authored";
    EXPECT_EQ(item.ID(), "gems");
    EXPECT_EQ(converted.Type, ProductType::NonConsumable);
    std::vector<std::string> storeIDs;
    for (const auto& storeID : converted.StoreIDs) storeIDs.push_back(storeID.Store + ":" + storeID.ID);
    // Both overrides of the same store are handed over in their order. Choosing the first one is
    // the work of GetStoreID, not of the conversion.
    EXPECT_THAT(storeIDs, testing::ElementsAre("GooglePlay:gp_a", "GooglePlay:gp_b"));

    CustomPurchasingModule module;
    // The null stands between two real modules to show that it is passed over without ending the
    // loop or changing the order.
    module._PurchasingSubModules = {New<NamingSubModule>("first"), nullptr, New<NamingSubModule>("second")};
    StoreConfiguration configuration;
    module.Configure(configuration);
    std::vector<std::string> added;
    for (const StoreProductDefinition& product : configuration.Products) added.push_back(product.ID);
    EXPECT_THAT(added, testing::ElementsAre("first", "second"));
}

TEST_F(IAPManagerTest, AProductDisplayShowsTheStoresTextsOrTheServicesOwn) {
    IAPManager& manager = Start();
    auto& display =
        *Spawn("components: [!RecordingPurchaseDisplay {ProductID: gems}]").GetComponent<RecordingPurchaseDisplay>();
    display.OnShowView(nullptr);
    const auto texts = [&] { return std::vector{display.Title(), display.Description(), display.Price()}; };
    EXPECT_THAT(texts(), testing::ElementsAre("N/A", "Unavailable, probably offline or forbidden", "Loading"));

    manager.InitializePurchasing();
    RunFrames(2);
    // The texts can be set from here on, because the products exist once the store has been
    // started. They are set before OnStoreInitialized, whose state change makes the display read
    // them.
    Product("gems")->Metadata.LocalizedTitle = "Gems";
    Product("gems")->Metadata.LocalizedDescription = "A pouch";
    Product("gems")->Metadata.LocalizedPriceString = "0.99 EUR";
    Product("gems")->HasReceipt = true;
    _store->Listener->OnStoreInitialized();
    EXPECT_THAT(texts(), testing::ElementsAre("Gems", "A pouch", "0.99 EUR"));

    // A payment that has not cleared shows as pending in place of the price.
    _store->Deferred = "gems";
    // Raised by hand, because setting Deferred on the scripted store sends no signal and the
    // display would keep the old price.
    manager.OnStateChange.Dispatch();
    EXPECT_EQ(display.Price(), "Pending");

    // A product that the store does not sell: the missing texts, and one warning for each refresh.
    TakeWarnings();
    // Changing the ID refreshes the display at once and the dispatch refreshes it again, which
    // accounts for the two warnings expected below.
    display.SetProductID("unknown");
    manager.OnStateChange.Dispatch();
    EXPECT_THAT(texts(), testing::ElementsAre("Missing", "Something went wrong", "N/A"));
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("Product ID 'unknown' not found!"),
                                                     testing::HasSubstr("Product ID 'unknown' not found!")));
}

}  // namespace
}  // namespace Korrin
