/*
 * Plays whole games against the local store and checks that a purchase is paid exactly once,
 * whatever interrupts it. The fixture lays down a catalog, a listing and offers; tests then boot a
 * game, usually on a scratch save folder, and buy through the purchasing service, an offer handler
 * or the shop's own buttons. The store keeps its transactions in a file beside the saves, so tests
 * copy or edit that file to stand for a kill, a new phone, a late payment or a store that is down.
 */
#include <deque>
#include <filesystem>
#include <set>

#include "App/Launch.h"
#include "App/StandIns/LocalStore.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/ScratchFolder.h"
#include "Engine/UI/Button.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/GameTest.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Purchasing/PurchaseTracking.h"
#include "Korrin/Purchasing/Views/PurchaseDisplays.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Saving/Storage/SaveWriter.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/View/Windows/WindowManager.h"
#include "Support/CrashSnapshots.h"

namespace Entities {
namespace {

using App::LocalStore;
using testing::Contains;
using testing::HasSubstr;

/// The store as a phone holds it, with a gem pack, the premium membership, the pass's premium track and one product
/// that the player keeps: a crown that pays a skip-it.
class LocalStoreTest : public GameTest {
public:
    LocalStoreTest() {
        // The crown is the one NonConsumable product, which is why a restore brings it back and
        // not the gem pack.
        AddContent("Store/Catalog", R"(
!CustomProductCatalog
Products:
  - {ID: gems_100, Type: Consumable}
  - {ID: vip_premium, Type: Consumable}
  - {ID: season_pass, Type: Consumable}
  - {ID: crown, Type: NonConsumable})");
        AddContent("Store/Listing", R"(
!LocalStoreListing
Products:
  - {ID: gems_100, Title: Gems, Price: 0.99, PriceText: "€0.99"}
  - {ID: vip_premium, Title: Patron, Price: 7.99, PriceText: "€7.99"}
  - {ID: season_pass, Title: Pass, Price: 4.99, PriceText: "€4.99"}
  - {ID: crown, Type: NonConsumable, Title: Crown, Price: 1.99, PriceText: "€1.99"})");
        // With the claim window off, the crown's reward arrives without a press on Collect.
        AddContent("Tests/Crown", "!GlobalCurrencyRewardResolver {OpenClaimWindow: false}");
        AddContent("Store/Offers", R"(
assets:
  Gems: !GlobalCurrencyRewardResolver {ClaimWindowDefinition: Rewards/Windows/SimpleClaim}
  Basic: !BasicOfferGenerator
    RealCurrencyOffers:
      - {OfferID: gems_100, RewardDefinition: !CurrencyIntRewardDefinition {Currency: Currencies/Gems, Value: 100}}
      - {OfferID: crown, RewardDefinition: !CurrencyIntRewardDefinition {Currency: Currencies/SkipIts, Value: 1}}
    VirtualCurrencyOffers:
      - OfferID: energy_refill
        Price: {Currency: Currencies/Gems, Amount: 20}
        RewardDefinition: !CurrencyIntRewardDefinition {Currency: Currencies/Energy, Value: 30})");
        // The game's own purchasing settings are kept, except for the empty definition list. The
        // searched text has to match them exactly; if that line were written in another way, the
        // crown would get no reward resolver.
        const std::string purchasing = *Files::Read(App::DefaultContentDirectory() / "Services/Purchasing.yaml");
        AddContent("Services/Purchasing",
                   Strings::Replace(purchasing, "PurchaseDefinitions: []",
                                    "PurchaseDefinitions: [{ProductID: crown, RewardResolver: Tests/Crown}]"));
    }

    // Members are destroyed after this body, so the game ends while its save folders still exist.
    ~LocalStoreTest() override { Quit(); }

    /// A save folder that outlives the game played on it.
    const std::filesystem::path& Folder() { return _folders.emplace_back().Path(); }

    static int Balance(std::string_view currency) { return App::GameState::Field("wallet")[currency].AsInt(); }
    /// All that a purchase changes, as the player sees it; the energy, which comes back with time, left out.
    static Json Purchased() {
        // Only the fields named here are compared before and after a purchase. A new kind of
        // reward has to be added to the list, or the kill test will not notice when it is lost.
        Json state = Json::MakeObject();
        for (const char* field : {"wallet", "purchases", "membership", "removeAds", "bought"})
            state.Set(field, App::GameState::Field(field));
        state.Find("wallet")->Remove("Energy");
        for (const char* tier : {"basic", "premium"}) {
            // Time runs on between two games, so the seconds would differ even for the same
            // membership. A tier that is absent is passed over.
            if (Json* membership = state.Find("membership")->Find(tier)) membership->Remove("secondsLeft");
        }
        return state;
    }
    static LocalStore& Store() { return *LocalStore::Current(); }
    static Weak<IPurchasingManager> Purchasing() { return AGame::Service<IPurchasingManager>(); }

    /// Starts a purchase through the service and answers the store's sheet with Buy.
    void Buy(const std::string& product) {
        // A failed ASSERT leaves just this helper, not the calling test. The purchase is not
        // complete on return either: frames have to run before Finished can be relied on.
        ASSERT_TRUE(Purchasing()->InitiatePurchase(product));
        Store().AnswerSheet({LocalStore::Answer::Kind::Buy});
    }
    bool Finished(const std::string& product) {
        // One finished transaction is enough, so after a second purchase of the same product this
        // is true at once because of the first.
        for (const LocalStore::Transaction& transaction : Store().Transactions()) {
            if (transaction.Product == product && transaction.Status == LocalStore::Transaction::State::Finished)
                return true;
        }
        return false;
    }
    /// Up to the menu, which a purchase that the store delivers at the start may cover with its claim window.
    void BootOn(const std::filesystem::path& saves) {
        Launch({.SaveDirectory = saves});
        AwaitStore();
    }
    void RestartOnSameSaves() {
        Play().Restart();
        AwaitStore();
    }
    void AwaitStore() {
        Play().WaitFor("MainMenu");
        // The service may not exist yet, hence the check before Initialized. A store that is down
        // does not get this far, so the tests for that case call Boot and skip this wait.
        ASSERT_TRUE(Play().RunUntil([] { return Purchasing() && Purchasing()->Initialized(); }, 5));
    }

private:
    // A deque, because Folder hands out references into its elements: adding at the end of a deque
    // leaves them valid, while a vector could move the elements away.
    std::deque<ScratchFolder> _folders;
};

TEST_F(LocalStoreTest, APurchaseKilledAtAnyWriteComesBackWholeOrNotAtAllAndIsPaidOnce) {
    // A first gem pack pays twice; the premium membership pays gems, starts its month and its first day, and turns
    // the adverts off.
    for (const std::string product : {"gems_100", "vip_premium"}) {
        SCOPED_TRACE(product);
        const std::filesystem::path& saves = Folder();
        BootOn(saves);
        const Json before = Purchased();

        // What a kill would leave: at each step of each of the writer's batches, and between frames, from the tap on
        // Buy to the store's finishing the transaction.
        const ScratchFolder crashes;
        // The snapshot folders lie inside crashes, which is declared outside the inner block so
        // that they are still there for the replay.
        std::vector<std::filesystem::path> kills;
        {
            const CrashSnapshots snapshots(saves, crashes.Path());
            const auto betweenFrames = [&] {
                // The saves are written on a thread of their own; the frame waits for them, so that the copy holds
                // no draft that is still being written.
                SaveWriter::Instance().Flush();
                // Each copy gets a folder of its own, since the replay runs a game on it and
                // changes what it holds.
                const std::filesystem::path& into = kills.emplace_back(Folder());
                // The save folder has to stay flat, as copy_file throws when it is given a
                // subfolder.
                for (const auto& file : std::filesystem::directory_iterator(saves))
                    std::filesystem::copy_file(file.path(), into / file.path().filename());
            };
            // One copy before the purchase and one after each of the 8 frames make 9; the
            // snapshots add the states in the middle of a write.
            betweenFrames();
            Buy(product);
            for (int frame = 0; frame < 8; ++frame) {
                Play().RunFrames(1);
                betweenFrames();
            }
            kills.insert(kills.end(), snapshots.Folders().begin(), snapshots.Folders().end());
        }
        ASSERT_TRUE(Finished(product));
        const Json after = Purchased();
        // If the purchase changed nothing visible, the comparisons below would pass whether it was
        // paid or not.
        ASSERT_NE(after, before);

        std::set<std::string> seen;
        int charged = 0;
        for (const std::filesystem::path& folder : kills) {
            // Recovery runs before the contents are compared, so two kills that recover to the
            // same bytes count as one state.
            Files::FinishInterruptedWrites(folder);
            std::string contents;
            for (const std::filesystem::path& file : Files::List(folder)) contents += *Files::Read(file);
            // The joined contents of the files are the key. A state that was already played is
            // skipped, and the size checked at the end counts distinct states, not copies.
            if (!seen.insert(contents).second) continue;
            SCOPED_TRACE(folder.filename().string());
            // The player was charged exactly when the store had written the purchase, and then has all of it.
            const bool paid =
                Files::Read(folder / LocalStore::FILE_NAME).value_or("").find(product) != std::string::npos;
            charged += paid;
            BootOn(folder);
            Play().Wait(1);
            EXPECT_EQ(Purchased().Dump(), (paid ? after : before).Dump());
            // The restart shows that the first start also recorded what it paid: a purchase
            // delivered again would change the balance a second time.
            RestartOnSameSaves();
            Play().Wait(1);
            EXPECT_EQ(Purchased().Dump(), (paid ? after : before).Dump());
        }
        // At least five distinct states are needed, and at least three of them with the purchase
        // in the store's file. With fewer, the kills would have missed the steps in between.
        EXPECT_GT(seen.size(), 4u) << "the purchase went through in fewer steps than it is meant to";
        EXPECT_GT(charged, 2);
        // The last game plays on a snapshot, whose folder goes with this round: its writer must be done with it first.
        Quit();
    }
}

TEST_F(LocalStoreTest, ADeferredFirstPackWhosePaymentClearsWhileTheGameIsClosedPaysTwiceAtTheNextStart) {
    const std::filesystem::path& saves = Folder();
    BootOn(saves);
    const int before = Balance("Gems");
    ASSERT_TRUE(Purchasing()->InitiatePurchase("gems_100"));
    // A deferred payment is neither taken nor refused, so the balance must not move yet.
    Store().AnswerSheet({LocalStore::Answer::Kind::Defer});
    Play().Wait(1);
    EXPECT_EQ(Balance("Gems"), before);
    Quit();

    const std::filesystem::path file = saves / LocalStore::FILE_NAME;
    // The edit comes after Quit, so that no running game can write over it. The quotes belong to
    // the pattern and limit it to the whole JSON value.
    Files::Write(file, Strings::Replace(*Files::Read(file), R"("deferred")", R"("pending")"));
    BootOn(saves);
    Play().Wait(1);
    // The reward is defined as 100 gems, and the first purchase doubles it: 2 x 100 = 200.
    EXPECT_EQ(Balance("Gems"), before + 200) << "twice, as the pack said when it was bought";
    EXPECT_TRUE(Finished("gems_100"));
    EXPECT_EQ(App::GameState::Field("bought")["offers"]["gems_100"].AsInt(), 1) << "and the next pays once";
}

TEST_F(LocalStoreTest, APassTrackThatWasBoughtIsNotSoldAgain) {
    BootOn({});
    const Ref<IBaseOffer> pass =
        Assets::Load<OfferDefinitionProvider>("Seasons/Pass/PremiumOffer")->GetCurrentBaseOffer();
    // The context is returned because it carries the outcome, which callers read once the frames
    // have run.
    const auto buy = [&] {
        const auto context = New<PurchaseContext>("test");
        AGame::Service<OfferManager>()->TryGetPurchaseHandler(pass.Get())->TryPurchaseOffer(pass, context, {});
        Store().AnswerSheet({LocalStore::Answer::Kind::Buy});
        Play().Wait(1);
        return context;
    };
    ASSERT_EQ(buy()->State(), PurchaseState::Success);
    // Success on the context and a finished transaction are checked apart, so that the second try
    // starts with the first one fully closed.
    ASSERT_TRUE(Play().RunUntil([&] { return Finished("season_pass"); }, 5));
    ASSERT_THAT(App::GameState::Field("bought")["tracks"].Dump(), HasSubstr("Premium"));

    // Buy is answered here as well, but the refusal comes before the store takes part: the
    // transaction count stays at 1 and no sheet is open.
    const Ref<PurchaseContext> again = buy();
    EXPECT_TRUE(again->HasFailed());
    EXPECT_EQ(again->FailureReason(), OfferPurchaseFailureReason::ClaimingRewardFailed);
    EXPECT_EQ(Store().Transactions().size(), 1u) << "the player is not charged a second time";
    EXPECT_FALSE(Store().IsSheetOpen());
}

TEST_F(LocalStoreTest, RestoreAfterAReinstallGivesBackWhatThePlayerOwnsAndNoSpentGems) {
    AddContent("Tests/ButtonsWindow", "!WindowDefinition {TemplateReference: Tests/Buttons}");
    AddContent("Tests/Buttons", R"(
use: Ui/Window
components: [!BaseWindowController {}]
children:
  - {name: BuyGems, use: Ui/PrimaryButton, components: [!IAPPurchaseButton {ProductID: gems_100, PriceText: "#Face/Label"}]}
  - {name: Restore, use: Ui/PrimaryButton, components: [!RestorePurchasesButton {}]})");
    const std::filesystem::path& saves = Folder();
    BootOn(saves);
    const auto claims = std::make_shared<std::vector<std::string>>();
    // Called once after each boot, because the listeners hang on the tracker service of the
    // running game. Each holds the shared list by value, so the list lives as long as they do.
    const auto hear = [&claims] {
        const auto tracker = AGame::Service<ILocallyInitiatedPurchases>();
        tracker->OnLocallyInitializedPurchaseClaimed.AddListener(
            tracker, [claims](const Ref<StoreProduct>& product) { claims->push_back("bought " + product->ID); });
        tracker->OnRestorePurchaseClaimed.AddListener(
            tracker, [claims](const Ref<StoreProduct>& product) { claims->push_back("restored " + product->ID); });
    };
    hear();
    Buy("gems_100");
    ASSERT_TRUE(Play().RunUntil([&] { return Finished("gems_100"); }, 5));
    Buy("crown");
    ASSERT_TRUE(Play().RunUntil([&] { return Finished("crown"); }, 5));
    EXPECT_EQ(Balance("SkipIts"), 1);

    // A new phone: fresh saves, the same store account.
    const std::filesystem::path& reinstalled = Folder();
    // The wallet stays behind with the old saves, so the crown's skip-it reads 0 until the restore
    // pays it.
    Files::Copy(saves / LocalStore::FILE_NAME, reinstalled / LocalStore::FILE_NAME);
    BootOn(reinstalled);
    hear();
    const int gems = Balance("Gems");
    EXPECT_EQ(Balance("SkipIts"), 0);
    AGame::Service<WindowManager>()->OpenWindowOnRoot(Assets::Load<WindowDefinition>("Tests/ButtonsWindow"));
    Play().WaitFor("Close");
    // Both references point into the open window, so it has to stay open until the last check on
    // them.
    Button& buy = *Scene::FindComponents<IAPPurchaseButton>().at(0)->Owner().GetComponent<Button>();
    Button& restore = *Scene::FindComponents<RestorePurchasesButton>().at(0)->Owner().GetComponent<Button>();
    EXPECT_TRUE(buy.Interactable());
    EXPECT_TRUE(restore.Interactable());
    Purchasing()->RestoreTransactions();
    // No frame runs between the call and these checks: the flag and both buttons have to change
    // within RestoreTransactions itself.
    EXPECT_TRUE(Purchasing()->RestoringTransactions());
    EXPECT_FALSE(buy.Interactable()) << "nothing is bought while a restore runs";
    EXPECT_FALSE(restore.Interactable());
    ASSERT_TRUE(Play().RunUntil([] { return !Purchasing()->RestoringTransactions(); }, 5));
    Play().Wait(1);
    // The crown came back during the restore; once it ends, both buttons can be pressed again.
    EXPECT_TRUE(buy.Interactable());
    EXPECT_TRUE(restore.Interactable());
    EXPECT_EQ(Balance("SkipIts"), 1);
    EXPECT_EQ(Balance("Gems"), gems);
    // The listeners of both games write to the same list, so it gives the whole order: two
    // purchases on the old phone, then the crown alone on the new one.
    EXPECT_THAT(*claims, testing::ElementsAre("bought gems_100", "bought crown", "restored crown"));

    // A second restore on the same phone finds the crown paid already.
    Purchasing()->RestoreTransactions();
    ASSERT_TRUE(Play().RunUntil([] { return !Purchasing()->RestoringTransactions(); }, 5));
    Play().Wait(1);
    EXPECT_EQ(Balance("SkipIts"), 1);
}

TEST_F(LocalStoreTest, WithTheStoreDownAtStartTheMenuComesAndALaterVisitToTheShopBuys) {
    const std::filesystem::path& saves = Folder();
    // Written before the boot, so that the store is already down when the game first asks for it.
    // BootOn would fail here, as it waits for an initialized service.
    Files::Write(saves / LocalStore::FILE_NAME, R"({"down": {"reason": "PurchasingUnavailable"}})");
    Boot({.SaveDirectory = saves});
    Play().Wait(1);
    EXPECT_FALSE(Purchasing()->Initialized());

    // Each visit to the shop asks the store again; while it is down, prices read Loading and cannot be bought.
    Play().Tap("Gems");
    Play().WaitForText("Loading");
    Play().Wait(1);
    EXPECT_FALSE(App::GameState::Shows("gems_100/Buy"));
    // The message may have been logged at the start and again on the visit, so Contains asks for
    // at least one.
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Initialization failed: PurchasingUnavailable")));
    Play().Tap("Close");
    ASSERT_TRUE(Play().RunUntil([] { return !App::GameState::Shows("Shop"); }, 5));
    Play().Wait(1);

    Store().GoUp();
    Play().Tap("Gems");
    Play().WaitForText("€0.99");
    const int before = Balance("Gems");
    Play().WaitFor("gems_100/Buy");
    Play().Tap("gems_100/Buy");
    Play().WaitFor("Sheet/Buy");
    Play().Tap("Sheet/Buy");
    Play().Wait(2);
    EXPECT_EQ(Balance("Gems"), before + 200) << "a first purchase pays twice";
}

TEST_F(LocalStoreTest, TheSheetAnswersEveryWayAStoreCanAndTransactionIdsAreLong) {
    BootOn({});
    // Shared, because the listener can outlive the locals of the test: the fixture quits the game
    // after the test body has returned.
    const auto results = std::make_shared<std::vector<std::string>>();
    Purchasing()->OnPurchaseResultEvent.AddListener(
        Purchasing(),
        [results](const Ref<StoreProduct>& product, bool purchased, bool consumed, PurchaseFailureReason reason) {
            // Each entry gives the product, whether it was purchased, whether it was consumed, the
            // reason, and whether the transaction id is longer than 100 characters.
            results->push_back(fmt::format("{} {} {} {} {}", product->ID, purchased, consumed, EnumName(reason),
                                           product->TransactionID.size() > 100));
        });
    const auto attempt = [&](LocalStore::Answer answer) {
        ASSERT_TRUE(Purchasing()->InitiatePurchase("gems_100"));
        Play().RunFrames(2);  // The sheet opens on a later frame, never inside the request.
        ASSERT_TRUE(App::GameState::Field("purchases")["sheet"].AsBool());
        Store().AnswerSheet(answer);
        // An empty id means that no purchase is running any more, so the next attempt can begin.
        ASSERT_TRUE(Play().RunUntil([] { return Purchasing()->CurrentPurchaseID().empty(); }, 5));
        Play().Wait(1);
        // A claim window that has come up is closed here, so that it does not cover the next
        // attempt.
        if (App::GameState::Shows("Collect")) Play().Tap("Collect");
    };
    attempt({LocalStore::Answer::Kind::Cancel});
    attempt({LocalStore::Answer::Kind::Fail, PurchaseFailureReason::PaymentDeclined});
    attempt({LocalStore::Answer::Kind::Buy});
    // The refused purchases carry no long id. The successful one reports Unknown as its reason,
    // since nothing failed.
    EXPECT_THAT(*results,
                testing::ElementsAre("gems_100 false false UserCancelled false",
                                     "gems_100 false false PaymentDeclined false", "gems_100 true true Unknown true"));
}

// Two phones' paid records meet in the cloud save, where a transaction is known by its id.
TEST_F(LocalStoreTest, TwoInstallsNeverGiveOnePurchaseTheSameTransactionId) {
    std::vector<std::string> ids;
    for (int install = 0; install < 2; ++install) {
        // Each round gets an empty folder and ends with Quit, so the second install knows nothing
        // of the first. Ids counted up from a fixed start would come out equal here.
        BootOn(Folder());
        Buy("gems_100");
        ASSERT_TRUE(Play().RunUntil([this] { return Finished("gems_100"); }, 5));
        ids.push_back(Store().Transactions().front().ID);
        Quit();
    }
    EXPECT_NE(ids[0], ids[1]);
}

TEST_F(LocalStoreTest, APackIsBoughtOnlyByItsPurchaseAndStaysOnSaleAfterARefusal) {
    BootOn({});
    Play().WaitFor("Gems");
    Play().Tap("Gems");
    Play().WaitFor("gems_100/Buy");
    const auto bought = std::make_shared<std::vector<std::string>>();
    const Weak<OfferManager> offers = AGame::Service<OfferManager>();
    offers->OfferPurchased.AddListener(offers, [bought](const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>&) {
        bought->push_back(offer->OfferID());
    });

    // Cancel goes first, because the second round presses the same button again and so needs the
    // pack to be back on sale.
    for (const auto answer : {LocalStore::Answer::Kind::Cancel, LocalStore::Answer::Kind::Buy}) {
        Play().Tap("gems_100/Buy");
        Play().WaitFor("Sheet/Buy");
        Store().AnswerSheet({answer});
        ASSERT_TRUE(Play().RunUntil([] { return Purchasing()->CurrentPurchaseID().empty(); }, 5));
        // Two more frames let an OfferPurchased event that comes late reach the list before it is
        // checked.
        Play().RunFrames(2);
        if (answer == LocalStore::Answer::Kind::Cancel) {
            EXPECT_THAT(*bought, testing::IsEmpty()) << "a cancelled purchase buys nothing";
            Play().WaitFor("gems_100/Buy");
        }
    }
    EXPECT_THAT(*bought, testing::ElementsAre("gems_100"));
}

TEST_F(LocalStoreTest, ABuyButtonThatDoesNotWaitOutOtherPurchasesCanBePressedOnceTheStoreIsThere) {
    AddContent("Tests/LoneWindow", "!WindowDefinition {TemplateReference: Tests/Lone}");
    AddContent("Tests/Lone", R"(
use: Ui/Window
components: [!BaseWindowController {}]
children: [{name: Lone, use: Ui/PrimaryButton, components: [!IAPPurchaseButton {ProductID: gems_100, UninteractiveWhenPurchasing: false, PriceText: "#Face/Label"}]}])");
    const std::filesystem::path& saves = Folder();
    Files::Write(saves / LocalStore::FILE_NAME, R"({"down": {"reason": "AppNotKnown", "message": "test"}})");
    Boot({.SaveDirectory = saves});
    Play().Wait(1);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("[MESSAGE]: test")));
    AGame::Service<WindowManager>()->OpenWindowOnRoot(Assets::Load<WindowDefinition>("Tests/LoneWindow"));
    Play().WaitFor("Close");
    IAPPurchaseButton& display = *Scene::FindComponents<IAPPurchaseButton>().at(0);
    Button& lone = *display.Owner().GetComponent<Button>();
    // Although this button ignores running purchases, it still stays locked until the service is
    // initialized.
    EXPECT_FALSE(lone.Interactable());
    EXPECT_EQ(display.Price(), "Loading") << "the service's text while the store is not there";

    Store().GoUp();
    // This test opens no shop, so the service has to be told directly to try again.
    Purchasing()->InitializePurchasing();
    ASSERT_TRUE(Play().RunUntil([] { return Purchasing()->Initialized(); }, 5));
    EXPECT_TRUE(lone.Interactable());
    EXPECT_EQ(display.Price(), "€0.99");
    EXPECT_EQ(display.Title(), "") << "no label is set for it";
    ASSERT_TRUE(Purchasing()->InitiatePurchase("gems_100"));
    Play().RunFrames(1);
    // gems_100 is being bought at this moment, and the button for that same product can still be
    // pressed because UninteractiveWhenPurchasing is false.
    EXPECT_TRUE(lone.Interactable());
    // Closes the purchase that is still open before the fixture quits the game.
    Store().AnswerSheet({LocalStore::Answer::Kind::Cancel});
    Play().Wait(1);
}

TEST_F(LocalStoreTest, EnergyForGemsPaysAndGivesAndAPlayerShortOfGemsIsShownTheGemPacks) {
    BootOn({});
    Play().WaitFor("Energy");
    Play().Tap("Energy");
    Play().WaitFor("energy_refill/Buy");
    Play().Wait(1);
    Play().Tap("energy_refill/Buy");
    Play().Wait(1);
    // The refill costs 20 gems and gives 30 energy, so 30 gems become 10 and 30 energy become 60.
    EXPECT_EQ(Balance("Gems"), 10);
    EXPECT_EQ(Balance("Energy"), 60);

    Play().Tap("energy_refill/Buy");
    Play().Wait(1);
    EXPECT_TRUE(App::GameState::Shows("gems_100/Buy")) << "10 gems short: the panel has gone up to the gem packs";
    EXPECT_FALSE(App::GameState::Shows("energy_refill/Buy"));
    // A refused trade must take nothing and give nothing, so both balances stay as they were.
    EXPECT_EQ(Balance("Gems"), 10);
    EXPECT_EQ(Balance("Energy"), 60);
}

TEST(LocalStoreListingTest, AProductIsListedInThePlayersLanguageOrElseInTheListingsOwn) {
    const App::LocalStoreProduct product{
        .ID = "vip_basic",
        .Title = "Lantern Friend",
        .Description = "Gifts",
        .Price = 2.99,
        .Currency = "EUR",
        .PriceText = "€2.99",
        .Translations = {
            {.Language = "de", .Title = "Laternenfreund", .Description = "Geschenke", .PriceText = "2,99 €"}}};
    // The region in de-AT is passed over and the de translation is used. The code del also begins
    // with de but is another language, so comparing the first letters alone would give a wrong
    // match.
    const struct {
        const char* language;
        const char* title;
        const char* price;
    } cases[] = {{"de", "Laternenfreund", "2,99 €"},
                 {"de-AT", "Laternenfreund", "2,99 €"},
                 {"en", "Lantern Friend", "€2.99"},
                 {"del", "Lantern Friend", "€2.99"}};
    for (const auto& listed : cases) {
        const ProductMetadata metadata = product.ListedIn(listed.language);
        EXPECT_EQ(metadata.LocalizedTitle, listed.title) << listed.language;
        EXPECT_EQ(metadata.LocalizedPriceString, listed.price) << listed.language;
        // Translations change the texts only; the currency code and the numeric price stay those
        // of the listing in all four cases.
        EXPECT_EQ(metadata.IsoCurrencyCode, "EUR") << listed.language;
        EXPECT_EQ(metadata.LocalizedPrice, 2.99) << listed.language;
    }
}

}  // namespace
}  // namespace Entities
