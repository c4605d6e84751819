/*
 * Exercises store purchases from the button to the paid reward, with a local store standing in for
 * the real one. A delivered product reaches a listener, which either claims the whole reward or
 * leaves the product with the store to be delivered again. Around that path the tests cover
 * purchase buttons, the offer-bought requirement, restoring, the content check for listeners and
 * the support log. Refusals are logged as errors, and TakeErrors collects them, so tests that
 * provoke one also state which errors they expect.
 */
#include "App/Launch.h"
#include "App/StandIns/LocalStore.h"
#include "Engine/Assets/Settings.h"
#include "Engine/Device/Http.h"
#include "Engine/Format/Strings.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/Files.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Clock.h"
#include "Engine/UI/Button.h"
#include "Entities/Economy/GameOfferInstance.h"
#include "Entities/Economy/OfferCollectionPurchaseListener.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/Purchases/PurchaseControllers.h"
#include "Entities/Economy/Purchases/PurchaseRequirements.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/Rewards/Wrappers/RewardWrapperSkins.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Purchasing/PurchaseListener.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/Rewards/Generators/RecordGenerators.h"
#include "Korrin/Rewards/Generators/RewardPresets.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/Utils/Web/DiscordWebhookChannel.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

/// A product of another kind than the purchase buttons below take.
class OtherPurchaseDefinition final : public APurchaseDefinition {
    REFLECTED(OtherPurchaseDefinition);
};

// The registration makes the type known by name, so that the content can create it with its tag.
REFLECT(OtherPurchaseDefinition, APurchaseDefinition) {}

using testing::ElementsAre;
using testing::HasSubstr;

// The two shelves differ in who chooses the product: OpenShelf names its definition and keeps its
// button enabled, while Shelf leaves the definition for the test to set. Twice, TwoCollections and
// Apart are only loaded, never instantiated, because the check under test looks at the content
// itself.
constexpr const char* CONTENT = R"(assets:
  Doubled: !OfferDefinitionProvider
    DoubleFirstPurchase: true
    PricingData: {PricingType: RealCurrency, ProductID: test_doubled}
    RewardGenerator: !BundleDefinition
      Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 100}, !CurrencyRewardPreset {Currency: Currencies/Gems, Amount: 5}]
  Plain: !OfferDefinitionProvider {PricingData: {PricingType: Free}, RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 1}]}}

  Shown: !BundleDefinition
    Records:
      - !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 15, Modifier: !FakeRewardMultiplierModifier {Multiplier: 2}}
      - !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 5, Modifier: !FakeRewardMultiplierModifier {Multiplier: 1.5}}
      - !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: -5, Modifier: !FakeRewardMultiplierModifier {Multiplier: 1.5}}
      - !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 9, Modifier: !FakeRewardMultiplierModifier {}}

  Handful: !PurchaseDefinition
    ProductID: gems_100
    NameLocalized: Store/GemsTitle
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Gems, Amount: 100}]}
  Bare: !OtherPurchaseDefinition {ProductID: gems_550}
  OpenShelf:
    layer: UI
    components: [!Canvas {Mode: Camera, SortingOrder: 900}, !MoveCanvasToWindowCamera {}, !ParentViewBehaviour {}]
    children:
      - name: Card
        components:
          - !RectTransform {Size: [300, 300]}
          - !CurrencyPurchaseController {Definition: Tests/Purchases/Handful, PurchaseButton: "#Buy", PriceText: "#Price", DisableInteractionWhenPurchasing: false}
        children:
          - {name: Price, components: [!RectTransform {Anchor: Center, Size: [280, 40]}, !Text {}]}
          - {name: Buy, components: [!RectTransform {Anchor: Bottom, Size: [200, 70]}, !Panel {}, !Button {}]}

  Shelf:
    layer: UI
    components: [!Canvas {Mode: Camera, SortingOrder: 900}, !MoveCanvasToWindowCamera {}, !ParentViewBehaviour {}]
    children:
      - name: Card
        components:
          - !RectTransform {Size: [300, 300]}
          - !CurrencyPurchaseController {PurchaseButton: "#Buy", PriceText: "#Price", NameText: "#Name", CurrencyDisplay: "#Gives"}
        children:
          - {name: Name, components: [!RectTransform {Anchor: Top, Size: [280, 40]}, !Text {}]}
          - {name: Gives, use: Ui/Currency/Amount}
          - {name: Price, components: [!RectTransform {Anchor: Center, Size: [280, 40]}, !Text {}]}
          - {name: Buy, components: [!RectTransform {Anchor: Bottom, Size: [200, 70]}, !Panel {}, !Button {}]}

  Resolver: !GlobalCurrencyRewardResolver {}
  # A product that an offer sells, and that the standard listener would grant as well.
  Twice:
    components:
      - !IAPManager {PurchaseListeners: ["#", "#Offers"], InitializeOnAwake: false}
      - !PurchaseListener {PurchaseDefinitions: [{ProductID: keepsake, RewardResolver: Tests/Purchases/Resolver}, {ProductID: hoard_gems, RewardResolver: Tests/Purchases/Resolver}]}
    children:
      - {name: Offers, components: [!OfferCollectionPurchaseListener {}]}
  TwoCollections:
    components: [!IAPManager {PurchaseListeners: ["#First", "#Second"], InitializeOnAwake: false}]
    children:
      - {name: First, components: [!OfferCollectionPurchaseListener {}]}
      - {name: Second, components: [!OfferCollectionPurchaseListener {}]}
  Apart:
    components:
      - !IAPManager {PurchaseListeners: ["#", "#Offers"], InitializeOnAwake: false}
      - !PurchaseListener {PurchaseDefinitions: [{ProductID: keepsake, RewardResolver: Tests/Purchases/Resolver}]}
    children:
      - {name: Offers, components: [!OfferCollectionPurchaseListener {}]}
)";

class PurchasesTest : public RewardTest {
public:
    PurchasesTest() {
        AddContent("Tests/Purchases", CONTENT);
        Boot();
    }

    template <class T>
    static Ref<T> Get(const std::string& name) {
        return Assets::Load<T>("Tests/Purchases/" + name);
    }
    // Takes the first such listener in the running scene, so the booted game must have created
    // one.
    static OfferCollectionPurchaseListener& Listener() {
        return *Scene::FindComponents<OfferCollectionPurchaseListener>().at(0);
    }
    // Collects only the currency parts, in order. A part without currency leaves no entry: a
    // reward of 100 coins, 5 gems and an empty wrapper gives {100, 5}.
    static std::vector<int> Amounts(const Ref<IRewardInstance>& reward) {
        std::vector<int> values;
        for (const auto& currency : CurrencyRewardsExtensionMethods::ExtractCurrencyRewards(reward))
            values.push_back(currency->Amount());
        return values;
    }
};

// Doubling a first purchase changes the amounts in the reward, and the store may deliver the same
// kept reward many times. A failed claim therefore has to put the amounts back, or every retry
// would double them again.
TEST_F(PurchasesTest, AStoreDeliveryThatCannotBePaidLeavesAKeptRewardUndoubledForTheStoresNextDelivery) {
    const auto instance =
        Economy::GameOfferInstance::CreateInstance(Get<OfferDefinitionProvider>("Doubled")->BaseDefinition(), true);
    // The cast gives access to the list of parts, which the test changes in place to make the
    // reward unclaimable and later claimable again.
    const auto kept = Cast<MultiRewardInstance>(instance->RewardInstance());
    ASSERT_TRUE(kept);
    kept->Rewards().push_back(New<RewardWrapperRewardInstance>());  // Nothing claims an empty wrapper.
    const int coins = Balance("Coins"), gems = Balance("Gems");

    // Doubling left over from the first attempt would show as 200 and 10 here, and the second
    // attempt would build on it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(Listener().ApplyPurchase(instance));
        EXPECT_THAT(Amounts(kept), ElementsAre(100, 5)) << "attempt " << attempt;
    }
    EXPECT_EQ(Balance("Coins"), coins);
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Unable to claim all rewards")));

    // Without the wrapper the whole reward can be claimed, so the same instance now pays 2 * 100
    // coins and 2 * 5 gems.
    kept->Rewards().pop_back();
    EXPECT_TRUE(Listener().ApplyPurchase(instance));
    EXPECT_EQ(Balance("Coins"), coins + 200) << "doubled once, however often it was tried";
    EXPECT_EQ(Balance("Gems"), gems + 10);
}

// Reads the displayed value of all four records, then generates the reward of the first one to
// compare it with what is paid.
TEST_F(PurchasesTest, AFakeMultiplierShowsMoreAndPaysTheAmountAsItIs) {
    const Ref<BundleDefinition> shown = Get<BundleDefinition>("Shown");
    std::vector<int> displayed;
    for (const GeneratorRecord& record : shown->Records()) {
        const auto preset = Cast<AModifiedRewardPreset>(record.RewardPreset());
        int value = Math::RoundToInt(Cast<CurrencyRewardPreset>(preset)->Amount());
        // The modifier changes the value through the reference and still returns false, so the
        // number to show is in the argument and not in the result.
        EXPECT_FALSE(preset->Modifier()->TryModifyDisplayValue(value));
        displayed.push_back(value);
    }
    // 15 * 2 = 30 and 5 * 1.5 = 7.5, cut to 7. The negative amount shows the direction of the cut:
    // -7.5 becomes -7, where rounding down would give -8. Without a Multiplier the 9 stays as it
    // is.
    EXPECT_THAT(displayed, ElementsAre(30, 7, -7, 9)) << "multiplied and cut toward zero";
    // The record shown as 30 pays its plain 15.
    const Ref<IRewardInstance> paid = shown->Records().front().TryGenerateReward(true, nullptr);
    EXPECT_THAT(Amounts(paid), ElementsAre(15));
}

// Counts the requirement's change signals across registering, a purchase of another offer, a
// purchase of its own offer, and one more after unregistering.
TEST_F(PurchasesTest, TheOfferBoughtRequirementHoldsAfterAPurchaseOfItsOfferAndSaysSoThen) {
    const auto requirement = New<OfferPurchasedRequirement>(Get<OfferDefinitionProvider>("Plain"));
    int changes = 0;
    // A bare object that serves as the listener's owner for the length of the test.
    const auto counter = New<Object>();
    requirement->StateChangedSignal().AddListener(counter.Get(), [&] { ++changes; });
    // Registering raises the signal once by itself, so the counts below start from 1 and not from
    // 0.
    requirement->RegisterListeners();
    EXPECT_EQ(changes, 1) << "the offer service is there already";
    EXPECT_FALSE(requirement->Evaluate());

    // A purchase of a different offer. The total of 2 further down leaves no room for a signal
    // from it.
    Get<OfferDefinitionProvider>("Doubled")->RegisterOfferPurchased();
    const Ref<IBaseOffer> offer = Get<OfferDefinitionProvider>("Plain")->GetCurrentBaseOffer();
    AGame::Service<OfferManager>()
        ->TryGetPurchaseHandler(offer.Get())
        ->TryPurchaseOffer(offer, New<PurchaseContext>("test"), {});
    Play().RunFrames(2);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(requirement->Evaluate());

    // Plain is not a one-time offer, so it can be bought again. A listener still attached would
    // take the count to 3.
    requirement->UnregisterListeners();
    AGame::Service<OfferManager>()
        ->TryGetPurchaseHandler(offer.Get())
        ->TryPurchaseOffer(offer, New<PurchaseContext>("test"), {});
    Play().RunFrames(2);
    EXPECT_EQ(changes, 2);
}

TEST_F(PurchasesTest, APurchaseButtonShowsTheStoresPriceBuysAndRefusesADefinitionOfAnotherKind) {
    SceneObject& shelf = Instantiate(*Get<SceneObject>("Shelf"));
    // The shelf is instantiated directly instead of being opened as a window, so the test tells
    // the view itself that it is shown.
    shelf.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    auto& card = *shelf.Child(0).GetComponent<CurrencyPurchaseController>();
    // Looks the text up on each call, so every check reads what the card shows at that moment.
    const auto text = [&](const std::string& child) {
        return shelf.Find("Card/" + child)->GetComponent<Text>()->PlainText();
    };
    // Shelf's controller has no Definition in its content, which must give the store's
    // "unavailable" text and not an empty label.
    Play().RunFrames(2);
    EXPECT_EQ(text("Price"), AGame::Service<IPurchasingManager>()->UnavailablePrice()) << "without a definition";

    card.SetDefinition(Get<PurchaseDefinition>("Handful"));  // The typed overload.
    Play().RunFrames(2);
    // The price belongs to the store's product gems_100, while the title and the amount of 100
    // gems come from the definition.
    EXPECT_EQ(text("Price"), "€0.99");
    EXPECT_EQ(text("Name"), "Gems");
    EXPECT_EQ(shelf.Find("Card/Gives")->GetComponent<CurrencyDisplay>()->CurrentAmount(),
              CurrencyAmount(Currency("Gems"), 100));

    // Loaded as the base type, so the call compiles and the controller has to check the kind at
    // run time.
    card.SetDefinition(Get<APurchaseDefinition>("Bare"));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Cannot set definition of type OtherPurchaseDefinition to controller "
                                      "requiring type PurchaseDefinition")));
    // A refused definition leaves the earlier one in place, and the button goes on selling it.
    EXPECT_EQ(card.Definition(), Get<PurchaseDefinition>("Handful"));

    Play().Tap("Buy");
    Play().RunFrames(2);
    EXPECT_TRUE(App::LocalStore::Current()->IsSheetOpen());
    EXPECT_FALSE(shelf.Find("Card/Buy")->GetComponent<Button>()->Interactable()) << "one purchase at a time";
    // Cancelling ends the purchase. The button is released only after the store's answer has
    // reached the controller, hence the frames.
    Play().Tap("Cancel");
    Play().RunFrames(4);
    EXPECT_TRUE(shelf.Find("Card/Buy")->GetComponent<Button>()->Interactable());
    shelf.Destroy();
}

// Uses the shelf whose content sets DisableInteractionWhenPurchasing to false, and lets the store
// defer the purchase instead of completing or cancelling it.
TEST_F(PurchasesTest, AButtonToldSoStaysPressableDuringAPurchaseAndADeferredOneShowsThePendingText) {
    SceneObject& shelf = Instantiate(*Get<SceneObject>("OpenShelf"));
    shelf.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    const auto& price = *shelf.Find("Card/Price")->GetComponent<Text>();
    const auto& buy = *shelf.Find("Card/Buy")->GetComponent<Button>();
    Play().RunFrames(2);
    EXPECT_EQ(price.PlainText(), "€0.99");

    Play().Tap("Buy");
    Play().RunFrames(2);
    ASSERT_TRUE(App::LocalStore::Current()->IsSheetOpen());
    // Shows that a purchase really is under way, so that the enabled button below is due to the
    // setting.
    EXPECT_TRUE(AGame::Service<IPurchasingManager>()->PurchaseInProgress());
    EXPECT_TRUE(buy.Interactable());

    // A deferred purchase is neither paid nor refused yet, so the price label gives way to the
    // pending text.
    App::LocalStore::Current()->AnswerSheet({App::LocalStore::Answer::Kind::Defer});
    Play().RunFrames(4);
    EXPECT_EQ(price.PlainText(), AGame::Service<IPurchasingManager>()->PendingPurchase());
    shelf.Destroy();
}

// The popup queue's purchase task hands the restore to the store, which answers later, and is done at once.
TEST_F(PurchasesTest, TheApplyPurchasesTaskStartsARestoreAndIsDoneAtOnce) {
    // Gives the store frames to finish starting, because the restore is tested against an
    // initialized one.
    Play().RunFrames(2);
    const IPurchasingManager& purchasing = *AGame::Service<IPurchasingManager>();
    ASSERT_TRUE(purchasing.Initialized());
    // The two checks that follow belong together: the task is done while the restore still runs.
    // Code that waits for the task knows that the restore was requested, not that it has finished.
    const Task<> task = New<TryToApplyPurchasesTask>()->Execute({});
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(purchasing.RestoringTransactions());
    EXPECT_TRUE(Play().RunUntil([&] { return !purchasing.RestoringTransactions(); }));
}

// Loading an object is enough to run the check. TakeErrors empties the log each time, so each
// expectation covers only the object loaded just before it.
TEST_F(PurchasesTest, TheContentCheckRefusesAProductThatTwoListenersWouldComplete) {
    Get<SceneObject>("Apart");
    EXPECT_THAT(TakeErrors(), ElementsAre()) << "a product that no offer sells may have a listener of its own";
    // The listener names both keepsake and hoard_gems, but only the latter is also sold by an
    // offer, so there is one error and not two.
    Get<SceneObject>("Twice");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Product 'hoard_gems' is sold as an offer and also completed by")));
    // Each collection is reported as the rival of the other, which gives two errors for one
    // conflict.
    Get<SceneObject>("TwoCollections");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'Second' would complete the same offers"),
                                          HasSubstr("'First' would complete the same offers")));
}

/// Gems with a part that no claimer takes, as a wallet without room for it would refuse it: the reward cannot be
/// claimed whole.
class UnclaimableRewardDefinition final : public ARewardDefinition {
    REFLECTED(UnclaimableRewardDefinition);

public:
    // The 50 gems could be claimed without the wrapper. That makes a partial claim visible: it
    // would raise the balance by 50.
    Ref<IRewardInstance> GetRewardInstance() override {
        return RewardTest::All({RewardTest::Money("Gems", 50), New<RewardWrapperRewardInstance>()});
    }
};

REFLECT(UnclaimableRewardDefinition, Object) {}

/// The basic offers, with two whose rewards cannot be claimed, and a listener that grants them through the currency
/// resolver with and without its claim window.
class CurrencyResolverTest : public RewardTest {
public:
    // Starts from the game's own offers file and adds two offers in front of the
    // VirtualCurrencyOffers key, which places them at the end of the list before it. The
    // replacement repeats the key, so the section after it stays whole. The search text includes
    // the indentation and has to match the file exactly, or the two offers are not added.
    CurrencyResolverTest() {
        const std::string offers = *Files::Read(App::DefaultContentDirectory() / "Store/Offers.yaml");
        AddContent("Store/Offers",
                   Strings::Replace(offers, "    VirtualCurrencyOffers:",
                                    R"(      - {OfferID: untaken, RewardDefinition: !UnclaimableRewardDefinition {}}
      - {OfferID: untaken_quiet, RewardDefinition: !UnclaimableRewardDefinition {}}
    VirtualCurrencyOffers:)"));
        AddContent("Tests/Resolvers", R"(assets:
  Windowed: !GlobalCurrencyRewardResolver {ClaimWindowDefinition: Rewards/Windows/SimpleClaim}
  Quiet: !GlobalCurrencyRewardResolver {OpenClaimWindow: false}
  Granting:
    components:
      - !PurchaseListener
        PurchaseDefinitions:
          - {ProductID: untaken, RewardResolver: Tests/Resolvers/Windowed}
          - {ProductID: untaken_quiet, RewardResolver: Tests/Resolvers/Quiet}
          - {ProductID: unsold, RewardResolver: Tests/Resolvers/Windowed}
          - {ProductID: gems_100, RewardResolver: Tests/Resolvers/Quiet}
)");
        Boot();
    }
};

// Feeds the listener four products directly: two whose reward cannot be claimed whole, one that no
// offer sells, and gems_100 as the case that succeeds. The answer, the gems and the log must agree
// for each.
TEST_F(CurrencyResolverTest, ABundleThatCannotBeClaimedWholeClaimsNothingAndStaysWithTheStore) {
    PurchaseListener& listener =
        *Instantiate(*Assets::Load<SceneObject>("Tests/Resolvers/Granting")).GetComponent<PurchaseListener>();
    using Lines = std::vector<testing::Matcher<const std::string&>>;
    // Stops before the object's name, so the expectation does not depend on what the instance is
    // called.
    const auto unclaimed = [](const std::string& id) {
        return HasSubstr("Unable to claim product '" + id + "' in purchase listener 'PurchaseListener' on GO '");
    };
    // Pending leaves the product with the store, and Complete ends the delivery, so Complete may
    // be answered only when the reward was paid. The "untaken" row expects one error more than
    // "untaken_quiet", because the claim window reports its own refusal before the resolver does.
    const struct {
        std::string Product;
        PurchaseProcessingResult Answer;
        int GemsGiven;
        Lines Errors;
    } cases[] = {
        {"untaken",
         PurchaseProcessingResult::Pending,
         0,
         {HasSubstr("[ClaimWindowController] Unable to claim all rewards"),
          HasSubstr("GlobalCurrencyRewardResolver] Unable to Apply reward for 'untaken' - not fully claimable"),
          unclaimed("untaken")}},
        {"untaken_quiet",
         PurchaseProcessingResult::Pending,
         0,
         {HasSubstr("GlobalCurrencyRewardResolver] Unable to Apply reward for 'untaken_quiet' - not fully claimable"),
          unclaimed("untaken_quiet")}},
        {"unsold",
         PurchaseProcessingResult::Pending,
         0,
         {HasSubstr("GlobalCurrencyRewardResolver] Unable to apply reward for 'unsold' - offer definition not found"),
          unclaimed("unsold")}},
        {"gems_100", PurchaseProcessingResult::Complete, 100, {}},
    };
    // The balance is read again for each row, so one row's gems cannot hide in another's. The log
    // must match in full and in order; for gems_100 it must be empty.
    for (const auto& [product, answer, gemsGiven, errors] : cases) {
        const int gems = Balance("Gems");
        const auto delivered = New<StoreProduct>();
        delivered->ID = product;
        delivered->TransactionID = "t-" + product;
        EXPECT_EQ(listener.ProcessPurchase(delivered), answer) << product;
        EXPECT_EQ(Balance("Gems"), gems + gemsGiven) << product;
        EXPECT_THAT(TakeErrors(), testing::ElementsAreArray(errors)) << product;
    }
}

// Support hears of a log only when its channel took it: a refused send thanks nobody.
TEST_F(PurchasesTest, TheSupportLogThanksThePlayerOnlyWhenItsChannelTookIt) {
    const std::string channel = Assets::Load<DiscordWebhookChannel>("Store/Support")->UniqueID();
    Settings::Get<WebhookSettings>().Addresses[channel] = "https://chat.example/support";
    const auto status = std::make_shared<int>(0);
    // Answers only for the support address and returns nothing for any other request.
    Http::AddStandIn([status](const HttpRequest& request) -> std::optional<HttpResponse> {
        if (request.Url != "https://chat.example/support") return {};
        return HttpResponse::FromStatus(*status);
    });
    Play().Tap("Settings");
    Play().WaitFor("SendLog");
    // The refusal comes first, while no ThankYou window has been opened yet, so a window found
    // then could come only from the refused send.
    for (const int answer : {500, 200}) {
        *status = answer;
        Play().Tap("SendLog");
        // Leaves time for the request to be answered and for the window to open, or for the error
        // to be logged.
        Play().Wait(1);
        const bool thanked = static_cast<bool>(AGame::Service<WindowManager>()->GetOpenedWindow("ThankYou"));
        EXPECT_EQ(thanked, answer == 200) << answer;
        if (!thanked) EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("HTTP status 500"))) << "the refusal is logged";
        if (thanked) AGame::Service<WindowManager>()->CloseWindowImmediately("ThankYou");
        Clock::Skip(TimeSpan::FromSeconds(31));  // Past the cooldown that every send button shares.
    }
}

}  // namespace
}  // namespace Entities
