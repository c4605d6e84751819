/*
 * Tests quick match from the definitions up to the button on the menu. The fixture adds a few
 * extra definitions as content and boots the game, so each test starts from a booted menu. Some
 * tests then ask definitions directly for their reward, lock state or entry offer, while others
 * press the button, run frames and compare balances, visible texts or reported events. Balances
 * are mostly read just before the press, so that the difference shows what the entry itself paid
 * or cost.
 */
#include "App/Playtest/GameState.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Scene.h"
#include "Entities/Economy/Periodic/PeriodicOfferSelectorDefinitionProvider.h"
#include "Entities/LoggedEvent.h"
#include "Entities/QuickMatch/QuickMatchAnalyticsModule.h"
#include "Entities/QuickMatch/QuickMatchDefinitions.h"
#include "Entities/QuickMatch/QuickMatchViews.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/Vip/VipManager.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/UniversalOffers/OfferManager.h"

namespace Entities {

/// Pays 100 coins more with each reward that it makes, as a stage whose reward is drawn may pay another on each draw.
class GrowingQuickMatch final : public AQuickMatchDefinition {
    REFLECTED(GrowingQuickMatch);

public:
    bool IsEnabled() const override { return true; }
    Ref<IRewardInstance> GetReward() override { return RewardTest::Money("Coins", 100 * ++_made); }

private:
    // Raised before it is used, so the first reward is 100 coins and the second 200. Two calls on
    // one object therefore never pay the same amount.
    int _made = 0;
};

REFLECT(GrowingQuickMatch, AQuickMatchDefinition) {}

namespace {

// Keys are loaded under the path given to AddContent, which is why Closed names its configuration
// as Tests/QuickMatch/Off. Back reaches three stages behind the current one and strips ProfileXP,
// and Other is a free offer that is no quick match entry.
constexpr const char* MATCHES = R"(assets:
  Off: !QuickMatchConfig {Enabled: false}
  Back: !QuickMatchRunRewardsDefinition
    Config: Menu/QuickMatch/Config
    EntryOfferDefinition: Menu/QuickMatch/Entry
    OffsetForStageReward: -3
    CurrencyToRemove: [Currencies/ProfileXP]
  Closed: !QuickMatchRunRewardsDefinition {Config: Tests/QuickMatch/Off, EntryOfferDefinition: Menu/QuickMatch/Entry}
  Other: !OfferDefinitionProvider {PricingData: {PricingType: Free}}
  Growing: !GrowingQuickMatch {EntryOfferDefinition: Menu/QuickMatch/Entry}
)";

/// The game's quick match on the menu, and two more that only tests know.
class QuickMatchTest : public RewardTest {
public:
    QuickMatchTest() {
        // The content is added before the boot, so the definitions are in place once the game
        // runs.
        AddContent("Tests/QuickMatch", MATCHES);
        Boot();
    }

    static Ref<AQuickMatchDefinition> Match(const std::string& key) { return Assets::Load<AQuickMatchDefinition>(key); }
    // Sums over all matching parts of the reward, since one currency may occur more than once. A
    // reward without that currency gives 0, which lets a test check that it was removed.
    static int CurrencyIn(const Ref<IRewardInstance>& reward, const std::string& name) {
        int amount = 0;
        for (const auto& each : CurrencyRewardsExtensionMethods::ExtractCurrencyRewards(reward))
            if (each->CurrencyDefinition() == Currency(name)) amount += each->Amount();
        return amount;
    }
    // Replaces the balance with the amount instead of adding to it.
    static void SetBalance(const std::string& name, int amount) {
        AGame::Service<ICurrencyManager>()->SetCurrency({Currency(name), double(amount)});
    }
    // Searches every root of the active scene and returns the first view found. It throws when
    // there is none, so callers never hold a null view.
    QuickMatchEntryView& Card() {
        for (const Ref<SceneObject>& root : Scene::Active().Roots()) {
            if (auto* view = root->GetComponentInChildren<QuickMatchEntryView>()) return *view;
        }
        throw std::runtime_error("no quick match on the menu");
    }
};

TEST_F(QuickMatchTest, PaysAWonRunOfTheCurrentStageWithoutTheRemovedCurrencies) {
    const Weak<WorldManager> world = AGame::Service<WorldManager>();
    struct Case {
        int Stage;
        int Coins;  ///< Of the current stage's tier, whichever stage's definition pays.
    };
    // With the offset of -3, stage 0 points to -3 and stage 2 to -1, so both fall back to the
    // first stage's definition. The coins still differ, 200 against 320, because the amount
    // follows the current stage.
    for (const Case& c : {Case{0, 200}, Case{2, 320}}) {
        SCOPED_TRACE(c.Stage);
        world->SetCurrentStage(*world->GetOrCreateStageInstance(c.Stage));
        const Ref<IRewardInstance> reward = Match("Tests/QuickMatch/Back")->GetReward();
        EXPECT_EQ(CurrencyIn(reward, "Coins"), c.Coins) << "a stage before the first is the first";
        EXPECT_EQ(CurrencyIn(reward, "ProfileXP"), 0);
        EXPECT_EQ(CurrencyIn(Match("Menu/QuickMatch/Definition")->GetReward(), "Coins"), c.Coins);
    }
    EXPECT_TRUE(Match("Menu/QuickMatch/Definition")->Unlocked());
    EXPECT_FALSE(Match("Tests/QuickMatch/Closed")->Unlocked()) << "switched off by its configuration";
    EXPECT_EQ(Match("Tests/QuickMatch/Closed")->EntryOfferDefinition()->OfferID(), "QuickMatchEntry")
        << "the members' entry only while a membership runs";
}

TEST_F(QuickMatchTest, AnEntryPaysOnceAndIsReportedWhileOtherPurchasesPayNothing) {
    const int coins = Balance("Coins");
    const Weak<OfferManager> offers = AGame::Service<OfferManager>();
    // Announces the purchase directly, without a button, so that only the listeners' handling of a
    // foreign offer is tested.
    offers->OfferPurchased.Dispatch(
        Assets::Load<ABaseOfferDefinitionProvider<>>("Tests/QuickMatch/Other")->GetCurrentBaseOffer(),
        New<PurchaseContext>("test"));
    // Gives listeners some frames to react before the unchanged balance is checked.
    Play().RunFrames(2);
    EXPECT_EQ(Balance("Coins"), coins);
    EXPECT_FALSE(App::GameState::Shows("Claim"));

    Press("QuickMatch");
    Play().WaitFor("Collect");
    EXPECT_EQ(Balance("Coins"), coins + 200);
    EXPECT_EQ(Balance("Energy"), 25);
    const std::string logged = LoggedEvent(Play(), QuickMatchAnalyticsModule::PARAM_QUICK_MATCH);
    EXPECT_THAT(logged, testing::HasSubstr(R"("ad_watched":0)"));
    EXPECT_THAT(logged, testing::HasSubstr("energy"));
}

TEST_F(QuickMatchTest, AnEntryReportsTheRewardThatItPaid) {
    QuickMatchEntryButtonController* button = nullptr;
    for (const Ref<SceneObject>& root : Scene::Active().Roots()) {
        if (!button) button = root->GetComponentInChildren<QuickMatchEntryButtonController>();
    }
    // Stops the test here when no button was found, as the next line dereferences it.
    ASSERT_TRUE(button);
    button->SetDefinition(Match("Tests/QuickMatch/Growing"));
    int reported = 0;
    // Registered before the press so that the event is not missed. The lambda writes to a local by
    // reference, and each event overwrites the last amount.
    AGame::GlobalEventAggregator().Register(
        button, [&](const QuickMatchEvent& event) { reported = CurrencyIn(event.Rewards, "Coins"); });
    const int coins = Balance("Coins");

    Press("QuickMatch");
    Play().WaitFor("Collect");
    EXPECT_GT(reported, 0);
    // Fails if the reward is drawn once for the report and again for the payment: the event would
    // then say 100 while 200 were paid, or the reverse.
    EXPECT_EQ(Balance("Coins") - coins, reported);
}

TEST_F(QuickMatchTest, AnEntryThePlayerCannotPayShowsOneNotEnoughEnergyBubble) {
    SetBalance("Energy", 4);
    Press("QuickMatch");
    Play().RunFrames(5);
    // Held weakly, so the test does not itself keep the bubble alive while it checks that the
    // bubble goes away.
    const Weak<AInfoBubbleController<>> bubble = Card().ShownBubble();
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(bubble->IsVisible());
    EXPECT_TRUE(
        Play().RunUntil([] { return std::ranges::count(App::GameState::VisibleTexts(), "Not enough energy") == 1; }));
    // The tickets would cover the entry but the energy does not, so neither may be taken.
    EXPECT_EQ(Balance("QuickTickets"), 3) << "all or nothing";

    Press("QuickMatch");
    Play().RunFrames(5);
    EXPECT_EQ(Card().ShownBubble(), bubble) << "no second bubble while the first is up";
    Play().Wait(5);
    EXPECT_FALSE(Card().ShownBubble()) << "forgotten once it has gone";
}

TEST_F(QuickMatchTest, APremiumMemberEntersWithTheMembersEntryStartingWithAFreeOne) {
    ASSERT_TRUE(AGame::Service<VipManager>()->TryHandleVipPurchase(VipType::Premium));
    Play().RunFrames(2);
    // Collects a reward that may be showing after the purchase. This comes before the balances are
    // read, so it cannot be mistaken for the match's own pay, and before the later wait for
    // "Collect", which it would otherwise satisfy at once.
    if (App::GameState::Shows("Collect")) Press("Collect");
    EXPECT_EQ(Match("Menu/QuickMatch/Definition")->EntryOfferDefinition()->OfferID(), "QuickMatchMemberEntry");
    const int coins = Balance("Coins"), energy = Balance("Energy");
    Press("QuickMatch");
    Play().WaitFor("Collect");
    EXPECT_EQ(Balance("Coins"), coins + 200);
    EXPECT_EQ(Balance("Energy"), energy) << "the members' free entry";
    EXPECT_EQ(Balance("QuickTickets"), 3);
}

}  // namespace
}  // namespace Entities
