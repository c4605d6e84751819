/*
 * Runs the offer service in tests, with scripted doubles at the points where a game, a store or an
 * advert network would answer. The fixture loads the services into scene objects, keeps weak
 * handles to them, and records what the offer service reports as purchased or failed. Currency,
 * free, variable and advert offers end in a claim step that answers through a ClaimLog. Store
 * offers go through a fake store, which stays silent until a test delivers or fails the purchase.
 * Time comes from a virtual clock that has to be set before the services boot.
 */
#pragma once

#include "Engine/Time/Clock.h"
#include "Korrin/Adverts/AAdverts.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Saving/SavingTest.h"
#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinition.h"
#include "Korrin/UniversalOffers/Handlers/AAdvertOfferHandler.h"
#include "Korrin/UniversalOffers/Handlers/ARealCurrencyOfferHandler.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/UniversalOffers/Periodic/APeriodicOfferSelectorDefinitionProvider.h"
#include "Korrin/UniversalOffers/Sales/AOfferDefinitionProvider.h"
#include "Korrin/UniversalOffers/Sales/SaleTriggers.h"

// Small kinds of offer, handler and provider, standing in for those of a game.

namespace Korrin {

/// A plain offer.
class TestOffer final : public ABaseOfferDefinition {
public:
    using ABaseOfferDefinition::ABaseOfferDefinition;
};

/// What the handlers' claim steps did, and will do.
struct ClaimLog {
    int Claims = 0;
    bool Refuse = false;  ///< Answer with no context.

    // Counts the call before answering, so a refused claim still raises Claims. The answer is
    // given inside the call: onClaimed has already run when Claim returns.
    void Claim(const Ref<PurchaseContext>& context, const PurchaseCallback& onClaimed) {
        ++Claims;
        onClaimed(Refuse ? nullptr : context);
    }
};

/// A handler of the game, whose claim step the test scripts.
template <class Base>
class WithClaimLog : public Base {
public:
    // Public so that a test can set Log.Refuse before buying and read Log.Claims afterwards. The
    // log belongs to the handler instance, so handlers loaded by a later boot start again from
    // zero claims.
    ClaimLog Log;

protected:
    // Overrides the claim step of whichever handler is passed as Base; the rest of that handler
    // runs as it is. The offer is ignored, so the log tells how many claims came, not for what.
    void TryClaimReward(const Ref<IBaseOffer>&, const Ref<PurchaseContext>& c, const PurchaseCallback& done) override {
        Log.Claim(c, done);
    }
};

class TestFreeHandler final : public WithClaimLog<AFreeCurrencyOfferHandler<TestOffer>> {
    REFLECTED(TestFreeHandler);
};

class TestVariableHandler final : public WithClaimLog<AVariableOfferHandler<TestOffer>> {
    REFLECTED(TestVariableHandler);
};

class TestCurrencyHandler final : public WithClaimLog<AVirtualCurrencyOfferHandler<TestOffer>> {
    REFLECTED(TestCurrencyHandler);
};

class TestAdvertHandler final : public WithClaimLog<AAdvertOfferHandler<TestOffer>> {
    REFLECTED(TestAdvertHandler);
};

// Has no ClaimLog, unlike the four handlers above: what a store purchase grants shows up in
// TestStoreListener::Granted.
class TestStoreHandler final : public ARealCurrencyOfferHandler<TestOffer> {
    REFLECTED(TestStoreHandler);
};

/// Grants store purchases of plain offers by counting them.
class TestStoreListener final : public AOfferCollectionPurchaseListener<TestOffer> {
    REFLECTED(TestStoreListener);

public:
    std::vector<std::string> Granted;
    bool Refuse = false;

protected:
    // A refusal leaves Granted untouched, so the list holds just the offers accepted here. The
    // same offer granted twice appears twice.
    bool ApplyPurchase(const Ref<TestOffer>& offer) override {
        if (!Refuse) Granted.push_back(offer->OfferID());
        return !Refuse;
    }
};

/// A store that answers when the test says, as the purchasing service would: it asks the listener, then reports the
/// result and the claim.
class TestStore final : public AServiceManager<IPurchasingManager>, public IPurchasingManager {
    REFLECTED(TestStore);

public:
    bool Initialized() const override { return true; }
    const std::string& CurrentPurchaseID() const override { return Started; }
    // Derived from Started alone: an empty id means that nothing is under way. Deliver and Fail
    // both clear it.
    bool PurchaseInProgress() const override { return !Started.empty(); }
    void InitializePurchasing() override {}
    // Builds a new product on each call and knows every id, so a lookup here never comes back
    // empty.
    Ref<StoreProduct> GetProduct(const ProductID& id) const override { return Product(id.ID()); }
    std::optional<std::vector<std::string>> GetProductIDs() const override { return std::nullopt; }
    // Only notes the id; the outcome comes when the test calls Deliver or Fail. With Down set it
    // returns false and leaves Started as it was. A second start overwrites the first.
    bool InitiatePurchase(const ProductID& id) override {
        if (Down) return false;
        Started = id.ID();
        return true;
    }
    bool RestoringTransactions() const override { return false; }
    void RestoreTransactions() override {}
    void RegisterLogger(Ref<IIAPLogger>) override {}
    bool IsProductDeferred(const std::string&) const override { return false; }
    std::string PendingPurchase() const override { return "Pending"; }
    std::string UnavailableTitle() const override { return ""; }
    std::string UnavailableDescription() const override { return ""; }
    std::string UnavailablePrice() const override { return "Unavailable"; }
    std::string MissingProductTitle() const override { return ""; }
    std::string MissingProductDescription() const override { return ""; }
    std::string MissingProductPrice() const override { return "Missing"; }
    // Keeps each line as the type's name, a colon, a space and the message. The log option is
    // dropped.
    void Log(LogType type, std::string_view message, LogOption) override {
        Lines.push_back(fmt::format("{}: {}", EnumName(type), message));
    }

    // Products made without a transaction argument all carry "T1". Pass different ones, such as
    // "T1" and "T2", when two purchases must count as separate transactions.
    static Ref<StoreProduct> Product(const std::string& id, std::string transaction = "T1") {
        const Ref<StoreProduct> product = New<StoreProduct>();
        product->ID = id;
        product->TransactionID = std::move(transaction);
        product->Metadata.LocalizedPriceString = "$0.99";
        return product;
    }
    /// Delivers a bought product to the listener; claimed when it completes it.
    void Deliver(const Ref<StoreProduct>& product, APurchaseListener& listener) {
        // Cleared before anyone is called, so the listener and the event handlers already see
        // PurchaseInProgress() as false. Started is not compared with the product, so a test can
        // also deliver a purchase that was never begun here.
        Started.clear();
        // ProcessPurchase runs only if the listener knows the id. An unknown id and an answer
        // other than Complete both give consumed = false.
        const bool consumed = listener.IsListeningToId(product->ID) &&
                              listener.ProcessPurchase(product) == PurchaseProcessingResult::Complete;
        // The first flag is true even when nothing was consumed: the payment went through, and the
        // second flag tells whether the listener took it. The claimed event follows only for a
        // consumed product, after the result and the state change.
        OnPurchaseResultEvent.Dispatch(product, true, consumed, PurchaseFailureReason::Unknown);
        OnStateChange.Dispatch();
        if (consumed) OnPurchaseClaimedEvent.Dispatch(product);
    }
    // Reports a cancelled purchase with both flags false, on a product made on the spot for the
    // id. The listener is not asked, and no claimed event follows.
    void Fail(const std::string& id) {
        Started.clear();
        OnPurchaseResultEvent.Dispatch(Product(id), false, false, PurchaseFailureReason::UserCancelled);
    }

    std::string Started;
    bool Down = false;
    /// What the listeners logged through the service.
    std::vector<std::string> Lines;
};

/// Rewarded videos that are loaded or not, and record where they were shown.
class OfferTestVideos final : public Component, public IRewardedVideoAds {
    REFLECTED(OfferTestVideos);

public:
    bool IsVisible() const override { return false; }
    bool IsLoaded(std::string_view = {}) const override { return Loaded; }
    void Load(std::string_view = {}) override {}
    // Records the location before looking at Loaded, so Shown counts attempts: with Loaded false
    // the list still grows by one while the call returns false.
    bool ShowIfReady(const std::string& location, std::string_view = {}) override {
        Shown.push_back(location);
        return Loaded;
    }
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override { return nullptr; }

    bool Loaded = true;
    std::vector<std::string> Shown;
};

// Adds nothing to AAdverts; it gives the ads manager a concrete source, and Boot puts it on the
// same object as OfferTestVideos.
class OfferTestNetwork final : public AAdverts {
    REFLECTED(OfferTestNetwork);
};

/// A step of a ladder, built as a plain offer.
class TestStep final : public ABasePeriodicOfferVariant<TestOffer> {
    REFLECTED(TestStep);

protected:
    using ABasePeriodicOfferVariant<TestOffer>::CreateOfferDefinition;
    // Ignores the template and builds from the step's own id and pricing. The using line above
    // keeps the base's other overloads of this name visible, which the override would otherwise
    // hide.
    Ref<TestOffer> CreateOfferDefinition(const Ref<TestOffer>&) override {
        return New<TestOffer>(OfferID(), GetPricingData());
    }
};

/// A ladder of plain offers, which counts its purchases in memory.
class TestLadder final : public APeriodicOfferSelectorDefinitionProvider<TestOffer, TestStep> {
    REFLECTED(TestLadder);

public:
    // The count lives in this instance and is not saved, so a newly loaded ladder starts at 0.
    int CurrentPurchaseCount() const override { return _purchases; }
    void SetCurrentPurchaseCount(int count) override { _purchases = count; }

protected:
    Ref<TestOffer> GetOfferTemplate() override { return New<TestOffer>(OfferID()); }
    Ref<TestOffer> GetUnavailableOfferTemplate() const override {
        // Gives an offer with its own id, no price and a condition that is always false. A ladder
        // with the id "Ladder" yields "Ladder_Unavailable", which a test can tell from a real
        // step.
        return New<TestOffer>(OfferID() + "_Unavailable", std::nullopt, [] { return false; });
    }

private:
    int _purchases = 0;
};

/// Sales of a plain offer.
class TestOnceSale final : public AOneTimeSaleVariant<TestOffer> {
    REFLECTED(TestOnceSale);

protected:
    using AOneTimeSaleVariant<TestOffer>::CreateOfferDefinition;
    // The sale offer carries the sale's own id and pricing, not those of the offer passed in.
    Ref<TestOffer> CreateOfferDefinition(const Ref<TestOffer>&) override {
        return New<TestOffer>(OfferID(), GetPricingData());
    }
};

class TestPeriodicSale final : public APeriodicSaleVariant<TestOffer> {
    REFLECTED(TestPeriodicSale);

protected:
    using APeriodicSaleVariant<TestOffer>::CreateOfferDefinition;
    Ref<TestOffer> CreateOfferDefinition(const Ref<TestOffer>&) override {
        return New<TestOffer>(OfferID(), GetPricingData());
    }
};

class TestTriggeredSale final : public TriggeredSaleOfferVariant<TestOffer> {
    REFLECTED(TestTriggeredSale);

protected:
    using TriggeredSaleOfferVariant<TestOffer>::CreateOfferDefinition;
    Ref<TestOffer> CreateOfferDefinition(const Ref<TestOffer>&) override {
        return New<TestOffer>(OfferID(), GetPricingData());
    }
};

/// One plain offer with its sales.
class TestPack final : public AOfferDefinitionProvider<TestOffer, IBaseSaleVariant<TestOffer>> {
    REFLECTED(TestPack);

protected:
    Ref<TestOffer> CreateBaseDefinition() override {
        // The lambda asks the pack each time it runs, so availability is not fixed at creation. It
        // holds a bare this, so the pack must outlive the offers it creates.
        return New<TestOffer>(OfferID(), GetPricingData(), [this] { return IsAvailable(); });
    }
};

class TestTriggerOwner final : public ISaleTriggerOwner {};

/// Currencies, timers, videos and the offer service with one handler of each kind, on a virtual clock.
class OfferTest : public SavingTest {
public:
    // Noon leaves twelve hours to midnight: half a day later it is Tuesday 00:00.
    static inline const DateTime MONDAY_NOON{2031, 2, 3, 12, 0, 0, DateTimeKind::Local};

    explicit OfferTest(const std::string& offers = "") {
        // Comes before Boot so that the services start on the virtual time. The content below must
        // be in place by then too, since Boot loads it.
        Clock::UseVirtual(MONDAY_NOON);
        // Tickets is a saved integer and not a currency definition like Coins and Gems. It is kept
        // in the container declared as File.
        AddContent("Money", R"(assets:
  Coins: !CurrencyDefinitionInt {StartingAmount: 100}
  Gems: !CurrencyDefinitionInt {StartingAmount: 10}
  Tickets: !PersistentIntVariable {SaveID: tickets, DataContainerDefinition: Money/File, DefaultValue: 2}
  File: !DataContainerDefinition {UniqueFilePath: offers})");
        // PeriodicOfferCache names the same container as Tickets, Money/File; their SaveIDs,
        // "periodic" and "tickets", keep the two entries apart.
        AddContent("OfferData", R"(!OfferGlobalData
AdWatchedCountVariable: !OfferAdWatchedPlayerPrefsVariable {UniqueSaveID: adWatched}
OfferInstanceCacheVariable: !OfferInstanceCachePlayerPrefsVariable {UniqueSaveID: offerInstances}
PeriodicOfferCache: !PeriodicOfferCacheVariable {SaveID: periodic, DataContainerDefinition: Money/File})");
        // Here the name means the constructor's string, which hides the member of the same name;
        // Boot fills the member.
        if (!offers.empty()) AddContent("Offers", offers);
        Boot();
    }

    /// The services come up in the loader's order, the offer service last.
    void Boot() {
        LoadGlobalData();
        LoadTemplate("components: [!BaseCurrencyManager {}]");
        LoadTemplate("components: [!LocalTimerManager {}]");
        // "#Network" refers to the child by its name, so the two must change together.
        SceneObject& ads = LoadTemplate(R"(
components: [!MultiSourceAdsManager {Adverts: ["#Network"]}]
children: [{name: Network, components: [!OfferTestNetwork {}, !OfferTestVideos {}]}])");
        videos = ads.Child(0).GetComponent<OfferTestVideos>();
        store = LoadTemplate("components: [!TestStore {}, !TestStoreListener {}]").GetComponent<TestStore>();
        storeListener = store->GetComponent<TestStoreListener>();
        SceneObject& service = LoadTemplate(R"(
components:
  - !OfferManager {OfferHandlers: ["#Free", "#Variable", "#Currency", "#Advert", "#Store"]}
children:
  - {name: Free, components: [!TestFreeHandler {}]}
  - {name: Variable, components: [!TestVariableHandler {}]}
  - {name: Currency, components: [!TestCurrencyHandler {}]}
  - {name: Advert, components: [!TestAdvertHandler {}]}
  - {name: Store, components: [!TestStoreHandler {}]})");
        offers = service.GetComponent<OfferManager>();
        // The indices follow the order of the children in the template above. Moving a child there
        // means changing its index here, or the handle is looked up on the wrong object.
        free = service.Child(0).GetComponent<TestFreeHandler>();
        variable = service.Child(1).GetComponent<TestVariableHandler>();
        currency = service.Child(2).GetComponent<TestCurrencyHandler>();
        advert = service.Child(3).GetComponent<TestAdvertHandler>();
        storeHandler = service.Child(4).GetComponent<TestStoreHandler>();
        // Added on each boot because each boot loads a new OfferManager. An entry is the offer's
        // id, a colon and the name of the context's state; the failed list uses the failure reason
        // instead.
        offers->OfferPurchased.AddListener(Self(), [this](const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& c) {
            purchased.push_back(offer->OfferID() + ":" + std::string(EnumName(c->State())));
        });
        offers->OfferFailed.AddListener(Self(), [this](const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& c) {
            failed.push_back(offer->OfferID() + ":" + std::string(EnumName(c->FailureReason())));
        });
    }
    // Runs Boot again but not the constructor, so content and start time are not set again here.
    // The lists are cleared after Restart, so they hold only what happens from the new boot on.
    // Handles copied before the call do not follow to the new objects.
    void RestartGame() {
        Restart();
        purchased.clear();
        failed.clear();
        Boot();
    }

    /// Buys through the handler that the offer service finds, and keeps the context that the caller was given.
    Ref<PurchaseContext> Buy(const Ref<IBaseOffer>& offer, const std::string& location = "shop") {
        const Weak<AOfferHandler<>> handler = offers->TryGetPurchaseHandler(offer.Get());
        EXPECT_TRUE(handler) << "no handler for " << offer->OfferID();
        Ref<PurchaseContext> answered;
        // Counted apart from the context, because a null context may be an answer as well as the
        // lack of one.
        int answers = 0;
        // The callback writes to locals by reference, so the answer has to arrive before this call
        // returns. Each attempt gets a new context with the given location.
        handler->TryPurchaseOffer(offer, New<PurchaseContext>(location),
                                  PurchaseCallback(Self(), [&](const Ref<PurchaseContext>& context) {
                                      ++answers;
                                      answered = context;
                                  }));
        EXPECT_EQ(answers, 1) << "the caller hears of every attempt exactly once";
        return answered;
    }

    static ICurrencyManager& Wallet() { return *AGame::Service<ICurrencyManager>(); }
    static Ref<ABaseCurrencyDefinition> Currency(const std::string& name) {
        // Names are relative to the Money content: "Coins" loads "Money/Coins".
        return Assets::Load<ABaseCurrencyDefinition>("Money/" + name);
    }
    static CurrencyAmount Of(const std::string& name, double value) { return {Currency(name), value}; }
    static int Held(const std::string& name) { return Wallet().GetCurrencyPocket(Currency(name))->Value(); }
    // Moves the clock in a single jump and then runs frames, so that work done per frame can
    // notice the new time. Fractions are allowed: 0.5 is twelve hours.
    void SkipDays(double days, int frames = 11) {
        Clock::Skip(TimeSpan::FromDays(days));
        RunFrames(frames);
    }

    // Weak, since the loaded scene objects hold these components and not the fixture. Boot points
    // them all at the new instances.
    Weak<OfferManager> offers;
    Weak<TestFreeHandler> free;
    Weak<TestVariableHandler> variable;
    Weak<TestCurrencyHandler> currency;
    Weak<TestAdvertHandler> advert;
    Weak<TestStoreHandler> storeHandler;
    Weak<OfferTestVideos> videos;
    Weak<TestStore> store;
    Weak<TestStoreListener> storeListener;
    std::vector<std::string> purchased;
    std::vector<std::string> failed;
};

}  // namespace Korrin
