/*
 * Boots the game and takes its memberships through buying, daily claims, expiry and clock changes,
 * then checks gems, energy maximum, badges and stored dates. A tier's state rests on two stored
 * dates, the last claim and the end, which are weighed against the current clock; days owed,
 * timers and conditions follow from them. Content that a test replaces must be added before Boot,
 * since the boot reads it. Most tests call VipManager directly, while a few go through the
 * windows, the store listener or the general reward claimer to show that those paths lead to the
 * same result.
 */
#include "App/Playtest/GameState.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Storage/Files.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Entities/Economy/OfferCollectionPurchaseListener.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/Vip/VipConditions.h"
#include "Entities/Vip/VipManager.h"
#include "Entities/Vip/VipRewards.h"
#include "Entities/Vip/VipViews.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/RemoteData/DataParsers.h"
#include "Korrin/RemoteData/RemoteDataBundle.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/View/Windows/BaseWindowController.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Seconds in a day, 86,400; a double, so that parts of a day can be skipped, as 0.01 day makes 864
// s.
constexpr double DAY = 24 * 60 * 60;
// What content/Vip/Config.yaml pays.
constexpr int PREMIUM_PURCHASE_GEMS = 300;
// Paid once for each day owed, so one claim after three missed days brings 4 * 50 = 200.
constexpr int PREMIUM_DAILY_GEMS = 50;
constexpr int BASE_ENERGY_MAX = 30;
// Premium adds 15 to the base of 30; Basic adds nothing.
constexpr int PREMIUM_ENERGY_MAX = 45;

/// The game with its memberships; each test boots it, after any content of its own.
class MembershipTest : public RewardTest {
public:
    // Looked up at each call and not kept, because several tests restart the game and must then
    // talk to the manager that is running.
    static VipManager& Vip() { return *AGame::Service<VipManager>(); }
    // Reads the maximum in force, so a raise by Premium shows up here.
    static int EnergyMax() { return Assets::Load<CurrencyDefinitionRegenInt>("Currencies/Energy")->RegenMax(); }
    static bool Badge(const char* key) { return Assets::Load<GlobalNotificationHolder>(key)->OwnNotificationEnabled(); }

    /// Before the boot: the game's memberships, with one of their bundles replaced by a reward that nothing can claim,
    /// a membership of no tier.
    void MakeUnpayable(const std::string& bundle) {
        // Edits the text of the real configuration, so that everything but the one bundle stays as
        // the game has it.
        std::string config = Files::Read(BuildInfo::SourceDirectory() / "content/Vip/Config.yaml").value();
        const std::string field = bundle + "RewardBundle: Vip/Config/" + bundle;
        // Stops if the field was renamed, since replacing at npos would throw. A failed ASSERT
        // leaves this helper only; the calling test goes on but is marked as failed.
        ASSERT_NE(config.find(field), std::string::npos);
        config.replace(config.find(field), field.size(), bundle + "RewardBundle: Tests/Unpayable");
        AddContent("Vip/Config", config);
        AddContent("Tests/Unpayable", "!BundleDefinition {Records: [!VipRewardDefinition {VipType: None}]}");
    }
    /// The membership window's section of a tier.
    static VipMembershipDisplay& Section(VipType type) {
        // Takes the window opened last, so the membership window must be open and on top.
        const auto& windows = AGame::Service<WindowManager>()->OpenedWindows();
        for (VipMembershipDisplay* display :
             windows.back()->GetWindowController()->Owner().GetComponentsInChildren<VipMembershipDisplay>()) {
            if (display->GetVipType() == type) return *display;
        }
        // A reference has to be returned, so a missing section ends the test here.
        throw std::runtime_error("no section of that tier");
    }

    /// Lets the clock move on by whole days, and timers notice.
    void SkipDays(double days) {
        // Negative days set the clock back. The half second afterwards is what lets timers run and
        // see the new time.
        Play().SkipTime(days * DAY);
        Play().Wait(0.5);
    }
    /// What the gems rose by while `action` ran.
    int GemsFrom(const std::function<void()>& action) {
        // Compares two readings, so the balance a test begins with does not matter. The gems must
        // have arrived by the time the action returns; a claim made through a window has to wait
        // inside the action.
        const int before = Balance("Gems");
        action();
        return Balance("Gems") - before;
    }
};

TEST_F(MembershipTest, UnclaimedDaysCountWholeUtcDaysUpToTheEndAndNeverFallBelowZero) {
    Boot();
    // Whole UTC dates are what counts, so the cases are built from today's midnight.
    const DateTime midnight = TimerUtils::UtcNow().Date();
    struct Case {
        const char* Name;
        DateTime LastClaim, End;
        int Days;
    };
    // The count runs from the date of the last claim to today's date or the date of the end,
    // whichever is earlier. A claim at 20:00 three days ago gives 3 although fewer than 72 hours
    // may have passed, and a claim five days ago with an end two days ago gives 5 - 2 = 3. A date
    // that was never stored gives 0.
    const Case cases[] = {
        {"never claimed", DateTime::MIN, midnight.AddDays(10), 0},
        {"no end stored", midnight.AddDays(-3), DateTime::MIN, 0},
        {"claimed three days ago", midnight.AddDays(-3).AddHours(20), midnight.AddDays(20), 3},
        {"claimed today", midnight.AddHours(1), midnight.AddDays(20), 0},
        {"the end comes first", midnight.AddDays(-5), midnight.AddDays(-2).AddHours(1), 3},
        {"claimed after the end", midnight.AddHours(1), midnight.AddDays(-2), 0},
        {"a claim dated ahead of the clock", midnight.AddDays(2), midnight.AddDays(20), 0},
    };
    for (const Case& c : cases) {
        // Sets the dates without any purchase, which shows that the count needs nothing but them
        // and the clock.
        Vip().Data().SetLastClaimDate(VipType::Basic, c.LastClaim);
        Vip().Data().SetNextExpirationDate(VipType::Basic, c.End);
        EXPECT_EQ(Vip().GetDaysUnclaimed(VipType::Basic), c.Days) << c.Name;
        EXPECT_EQ(Vip().ClaimAvailable(VipType::Basic), c.Days > 0) << c.Name;
    }
}

TEST_F(MembershipTest, ThirtyDaysClaimedEveryDayGiveThirtyOneClaimsEachAtTheNextUtcMidnight) {
    Boot();
    EXPECT_EQ(GemsFrom([] { EXPECT_TRUE(Vip().TryHandleVipPurchase(VipType::Premium)); }), PREMIUM_PURCHASE_GEMS);
    // The purchase leaves the first day open to claim; it is not paid along with the 300 gems.
    EXPECT_EQ(Vip().GetMembershipState(VipType::Premium), VipMembershipState::ClaimAvailable);
    EXPECT_EQ(GemsFrom([] { EXPECT_TRUE(Vip().TryClaimDailyReward(VipType::Premium)); }), PREMIUM_DAILY_GEMS);
    EXPECT_FALSE(Vip().TryClaimDailyReward(VipType::Premium)) << "one claim a day";
    EXPECT_EQ(Vip().GetMembershipState(VipType::Premium), VipMembershipState::Active);
    // What is left of the current UTC day: at 18:00 it is 6 hours. The tolerance of one second
    // covers the time between the two readings.
    const TimeSpan toMidnight = TimeSpan::FromDays(1) - TimerUtils::UtcNow().TimeOfDay();
    EXPECT_NEAR(Vip().GetClaimTimerHandler(VipType::Premium)->GetRemainingTimeSpan().TotalSeconds(),
                toMidnight.TotalSeconds(), 1);

    int claims = 1;
    // Goes on past the 30 days, so that the days after the end are seen to pay nothing.
    for (int day = 1; day <= 35; ++day) {
        SkipDays(1);
        // Adds 1 for a claim that succeeds and 0 for one that is refused.
        claims += Vip().TryClaimDailyReward(VipType::Premium);
    }
    EXPECT_EQ(claims, 31) << "the day of purchase, 29 more and the day of the end";
    EXPECT_FALSE(Vip().IsPremiumActive());
    EXPECT_EQ(Vip().GetMembershipState(VipType::Premium), VipMembershipState::NotPurchased);
}

TEST_F(MembershipTest, AMembershipBoughtAgainPaysTheDaysOwedFirstThenStartsAfreshWithTodayClaimable) {
    struct Case {
        const char* Name;
        bool ClaimFirstDay;
        double DaysAway;
        int DaysOwed;
    };
    // The days owed come on top of the 300 gems of the new purchase: one day makes 350, three make
    // 450. After 40 days away the count stops at the old end, 30 days, which makes 300 + 1500 =
    // 1800.
    const Case cases[] = {
        {"again at once, nothing owed", true, 0, 0},
        {"again on the day of purchase, unclaimed", false, 0, 1},
        {"while it runs, three days owed", true, 3, 3},
        {"after the end, owed up to the old end", true, 40, 30},
    };
    for (const Case& c : cases) {
        Boot();
        ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Premium));
        if (c.ClaimFirstDay) ASSERT_TRUE(Vip().TryClaimDailyReward(VipType::Premium));
        if (c.DaysAway > 0) SkipDays(c.DaysAway);
        EXPECT_EQ(Vip().GetDaysUnclaimed(VipType::Premium), c.DaysOwed) << c.Name;

        EXPECT_EQ(GemsFrom([] { EXPECT_TRUE(Vip().TryHandleVipPurchase(VipType::Premium)); }),
                  PREMIUM_PURCHASE_GEMS + c.DaysOwed * PREMIUM_DAILY_GEMS)
            << c.Name;
        EXPECT_TRUE(Vip().IsPremiumActive()) << c.Name;
        // Holds even where today was already claimed before buying again, as in the first case.
        EXPECT_EQ(Vip().GetDaysUnclaimed(VipType::Premium), 1) << c.Name;
        const TimeSpan toEnd = Vip().Data().GetNextExpirationDate(VipType::Premium) - TimerUtils::UtcNow();
        // The new period replaces the old one and is not added to it: bought again with 27 days
        // left, it has 30 and not 57.
        EXPECT_NEAR(toEnd.TotalDays(), 30, 0.001) << c.Name << ": the stored end follows the new period";
        Quit();
    }
}

// The end is fixed at the purchase: a clock set 40 days on and back again takes none of the paid days away, and the
// timer, the energy maximum and the state come back as the clock does.
TEST_F(MembershipTest, TheDaysFollowThePurchaseAndTheClockAsItStandsHoweverItWasSetBetween) {
    Boot();
    int changed = 0;
    Vip().VipChangedSignal.AddListener(&Vip(), [&changed](VipType type) { changed += type == VipType::Premium; });
    ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Premium));
    ASSERT_TRUE(Vip().TryClaimDailyReward(VipType::Premium));
    const DateTime end = Vip().Data().GetNextExpirationDate(VipType::Premium);
    // Asks for the handler at each use, since the restarts below would leave a kept one behind.
    const auto timer = [] { return Vip().GetActiveTimerHandler(VipType::Premium); };

    SkipDays(40);
    EXPECT_FALSE(Vip().IsPremiumActive());
    EXPECT_FALSE(timer()->IsRunning());
    EXPECT_EQ(EnergyMax(), BASE_ENERGY_MAX);
    // Claimed on day 0 and ended on day 30, so 30 are owed although 40 days have gone by.
    EXPECT_EQ(Vip().GetDaysUnclaimed(VipType::Premium), 30) << "owed up to the end";

    // Forgets the signals of the purchase and the expiry, so what is counted next comes from
    // setting the clock back.
    changed = 0;
    // Leaves the clock 40 - 38 = 2 days after the purchase: 28 days remain and two claims are
    // owed, 100 gems.
    SkipDays(-38);
    EXPECT_TRUE(Vip().IsPremiumActive());
    EXPECT_TRUE(timer()->IsRunning());
    EXPECT_GE(changed, 1) << "the views hear that it runs again";
    EXPECT_NEAR(Vip().RemainingTime(VipType::Premium).TotalDays(), 28, 0.01);
    EXPECT_NEAR(timer()->GetRemainingTimeSpan().TotalDays(), 28, 0.01);
    EXPECT_EQ(EnergyMax(), PREMIUM_ENERGY_MAX);
    EXPECT_EQ(Vip().GetDaysUnclaimed(VipType::Premium), 2);
    EXPECT_EQ(GemsFrom([] { EXPECT_TRUE(Vip().TryClaimDailyReward(VipType::Premium)); }), 2 * PREMIUM_DAILY_GEMS);
    EXPECT_EQ(Vip().GetMembershipState(VipType::Premium), VipMembershipState::Active);
    // Neither the clock nor a claim has touched the stored end, which is why the membership could
    // come back.
    EXPECT_EQ(Vip().Data().GetNextExpirationDate(VipType::Premium), end);

    // The same across a restart, with the clock set on and back while the game was closed.
    // The daily gifts' window may open over the menu, which does not matter here.
    const auto restart = [this] {
        Play().Restart();
        Play().WaitFor("MainMenu");
    };
    SkipDays(40);
    restart();
    EXPECT_FALSE(Vip().IsPremiumActive());
    // From day 2 the clock went to day 42 and now returns to day 3, leaving 27 days.
    SkipDays(-39);
    restart();
    EXPECT_TRUE(Vip().IsPremiumActive());
    EXPECT_TRUE(timer()->IsRunning());
    EXPECT_NEAR(Vip().RemainingTime(VipType::Premium).TotalDays(), 27, 0.01);
    EXPECT_EQ(EnergyMax(), PREMIUM_ENERGY_MAX);
}

// The live configuration cannot void or shorten what was paid: a length or a raise outside the fields' limits is
// refused, with a warning, and one within them changes only the purchases made after it.
TEST_F(MembershipTest, ALiveConfigurationNeitherVoidsNorShortensAMembershipThatWasBought) {
    Boot();
    // Hands over a single document under its key, the way remote data reaches the definitions.
    const auto import = [](const std::string& key, const std::string& json) {
        const auto bundle = New<RemoteDataBundle>(OrderedMap<std::string, std::string>{{key, json}});
        DataParserDefinitionsProvider::ImportDataBundle(nullptr, bundle.Get());
    };
    // Lengths that are negative, zero or the longest a TimeSpan can hold, raises that would push
    // the maximum below zero or past the range of an int, and a number written as text.
    const char* refused[][2] = {
        {"vip", R"({"VipDuration": {"TimeSpan": "-30.00:00:00"}})"},
        {"vip", R"({"VipDuration": {"TimeSpan": "00:00:00"}})"},
        {"vip", R"({"VipDuration": {"TimeSpan": "10675199.02:48:05.4775807"}})"},
        {"vip", R"({"AdditionalMaxEnergy": -1000})"},
        {"vip", R"({"AdditionalMaxEnergy": 2147483647})"},
        {"energy", R"({"RegenMax": -5})"},
        {"energy", R"({"RegenMax": 0})"},
        {"energy", R"({"RegenMax": "45"})"},
    };
    // Clears what the boot reported, so that exactly one warning can be expected for each refused
    // document.
    TakeWarnings();
    for (const auto& [key, json] : refused) {
        import(key, json);
        EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Refused"))) << json;
    }
    // What a day pays is one of the build's bundles, named in the document: a bundle written out in it is refused
    // whole, and the days below pay as authored.
    import("vip",
           R"({"PremiumDailyRew": {"Records": [{"Preset": {"$type": "CrcRewPres", "Crc": "Gems", "Amt": -50}}]}})");
    // An unreadable document is reported as an error, unlike a value outside its limits, which
    // brings a warning.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not be read")));
    ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Premium));
    EXPECT_NEAR(Vip().RemainingTime(VipType::Premium).TotalDays(), 30, 0.001);
    EXPECT_EQ(EnergyMax(), PREMIUM_ENERGY_MAX);

    // A shorter length within the limits holds for what is bought from now on.
    import("vip", R"({"VipDuration": {"TimeSpan": "2.00:00:00"}})");
    // No warning means that the shorter length was accepted.
    EXPECT_THAT(TakeWarnings(), IsEmpty());
    // Bought under the two-day length, while Premium was bought before it. Three days later Basic
    // has ended and Premium still has 27 days.
    ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Basic));
    SkipDays(3);
    EXPECT_TRUE(Vip().IsPremiumActive());
    EXPECT_NEAR(Vip().RemainingTime(VipType::Premium).TotalDays(), 27, 0.01);
    EXPECT_FALSE(Vip().IsBasicActive());
    EXPECT_EQ(Vip().GetDaysUnclaimed(VipType::Premium), 4) << "the day of purchase and three more";
    EXPECT_EQ(GemsFrom([] { EXPECT_TRUE(Vip().TryClaimDailyReward(VipType::Premium)); }), 4 * PREMIUM_DAILY_GEMS);
}

TEST_F(MembershipTest, ADailyClaimThatCannotBePaidWholeChangesNothingAndHoldsUpBuyingAgain) {
    MakeUnpayable("PremiumDaily");
    Boot();
    // None is no tier, so there is nothing to buy.
    EXPECT_FALSE(Vip().TryHandleVipPurchase(VipType::None));
    EXPECT_FALSE(Vip().TryClaimDailyReward(VipType::Premium)) << "nothing owed";
    ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Premium));
    const DateTime lastClaim = Vip().Data().GetLastClaimDate(VipType::Premium);
    // The last claim date must stay as it was when the payment fails, or the day would be lost
    // without having been paid.
    EXPECT_FALSE(Vip().TryClaimDailyReward(VipType::Premium));
    EXPECT_EQ(Vip().Data().GetLastClaimDate(VipType::Premium), lastClaim);
    EXPECT_EQ(Vip().GetDaysUnclaimed(VipType::Premium), 1);
    // With a day open to claim there is no next claim to wait for, so this timer rests.
    EXPECT_FALSE(Vip().GetClaimTimerHandler(VipType::Premium)->IsRunning());

    // Starting again would first have to pay the day owed.
    const DateTime end = Vip().Data().GetNextExpirationDate(VipType::Premium);
    // Moves on by about 14 minutes, so that an end stored anew would differ from the old one and
    // be noticed below.
    SkipDays(0.01);
    // No gems at all: the days owed are settled first, so when that fails the purchase reward is
    // not paid either.
    EXPECT_EQ(GemsFrom([] { EXPECT_FALSE(Vip().TryHandleVipPurchase(VipType::Premium)); }), 0);
    EXPECT_EQ(Vip().Data().GetNextExpirationDate(VipType::Premium), end);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("days owed of Premium could not be paid")));
}

TEST_F(MembershipTest, AStorePurchaseWhosePurchaseRewardCannotBePaidStaysWithTheStore) {
    MakeUnpayable("PremiumPurchase");
    Boot();
    EXPECT_FALSE(Vip().TryClaimPurchaseReward(VipType::Premium));
    const int gems = Balance("Gems");
    // Buys through the windows, so the store and its listener take part and not just the manager.
    Press("Club");
    Press("Premium/Footer/Buy");
    Press("Sheet/Buy");
    Play().Wait(2);
    EXPECT_FALSE(Vip().IsPremiumActive());
    EXPECT_EQ(Balance("Gems"), gems);
    // The product is still listed as pending, because the purchase was not finished with its
    // reward unpaid.
    EXPECT_THAT(App::GameState::Field("purchases").Find("pending")->Dump(), HasSubstr("vip_premium"));
    EXPECT_FALSE(App::GameState::Field("removeAds").Find("owned")->AsBool()) << "remove-ads is in the same reward";
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Unable to claim all rewards")));
}

TEST_F(MembershipTest, ATierWithoutAPurchaseRewardIsSoldAllTheSame) {
    std::string config = Files::Read(BuildInfo::SourceDirectory() / "content/Vip/Config.yaml").value();
    // Includes the indentation and the line break, so that the whole line goes and the rest
    // remains valid YAML.
    const std::string field = "    BasicPurchaseRewardBundle: Vip/Config/BasicPurchase\n";
    ASSERT_NE(config.find(field), std::string::npos);
    AddContent("Vip/Config", config.erase(config.find(field), field.size()));
    Boot();
    // Having no reward to claim gives false, just as one that cannot be paid does, but it does not
    // stand in the way of a purchase.
    EXPECT_FALSE(Vip().TryClaimPurchaseReward(VipType::Basic));
    EXPECT_TRUE(Vip().CanHandleVipPurchase(VipType::Basic));
    EXPECT_FALSE(Vip().CanHandleVipPurchase(VipType::None));
    // Grants the membership as a reward through the general claimer. Nothing is paid with it, yet
    // the tier runs and its first day can be claimed.
    EXPECT_EQ(GemsFrom([] {
                  EXPECT_TRUE(AGame::Service<IGlobalRewardClaimer>()->TryClaim(*New<VipRewardInstance>(VipType::Basic),
                                                                               New<FlyInClaimMetaData>(), true));
              }),
              0);
    EXPECT_TRUE(Vip().IsBasicActive());
    EXPECT_EQ(Vip().GetDaysUnclaimed(VipType::Basic), 1);
}

TEST_F(MembershipTest, TheConditionsFollowEachTierAndATypeThatNamesNoTierIsRefused) {
    Boot();
    const Ref<ABoolCondition> any = New<AnyVipActiveCondition>(), basic = New<VipBasicActiveCondition>(),
                              premium = New<VipPremiumActiveCondition>();
    // Asks the same condition objects again each time, so they have to follow the manager and not
    // keep their first answer.
    const auto values = [&] { return std::vector{any->GetValue(), basic->GetValue(), premium->GetValue()}; };
    EXPECT_THAT(values(), ElementsAre(false, false, false));
    ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Basic));
    EXPECT_THAT(values(), ElementsAre(true, true, false));
    // One day past Basic's 30, so that Premium then runs alone.
    SkipDays(31);
    ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Premium));
    EXPECT_THAT(values(), ElementsAre(true, false, true));

    // A value without an enumerator is treated more strictly than None: the configuration answers
    // None with no reward but throws for this one. The stored dates throw for both, and a purchase
    // is refused for both without an exception.
    const VipType unknown = static_cast<VipType>(7);
    EXPECT_FALSE(Vip().Config()->GetPurchaseReward(VipType::None));
    EXPECT_FALSE(Vip().Config()->GetDailyRecurringReward(VipType::None));
    EXPECT_THROW(Vip().Config()->GetDailyRecurringReward(unknown), std::out_of_range);
    for (const VipType type : {VipType::None, unknown}) {
        EXPECT_THROW(Vip().Data().GetLastClaimDate(type), std::out_of_range);
        EXPECT_THROW(Vip().Data().SetNextExpirationDate(type, DateTime::MIN), std::out_of_range);
        EXPECT_FALSE(Vip().TryHandleVipPurchase(type));
    }
}

TEST_F(MembershipTest, PremiumRaisesTheEnergyMaximumUntilItEndsAndBasicLeavesItAlone) {
    Boot();
    int expired = 0;
    // Counts Premium alone, because Basic runs out during the same skip and would otherwise be
    // counted too.
    Vip().VipExpiredSignal.AddListener(&Vip(), [&expired](VipType type) { expired += type == VipType::Premium; });
    ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Basic));
    EXPECT_EQ(EnergyMax(), BASE_ENERGY_MAX);
    ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Premium));
    EXPECT_EQ(EnergyMax(), PREMIUM_ENERGY_MAX);
    SkipDays(31);
    EXPECT_FALSE(Vip().IsAnyActive());
    EXPECT_EQ(EnergyMax(), BASE_ENERGY_MAX);
    EXPECT_EQ(expired, 1);
}

TEST_F(MembershipTest, TheReminderKeepsQuietAfterTheWindowWasOpenedAndWhileAMembershipRuns) {
    Boot();
    EXPECT_TRUE(Badge("Badges/VipReminder"));
    Press("Club");
    Play().WaitFor("Memberships");
    EXPECT_FALSE(Badge("Badges/VipReminder"));
    Press("Close");
    // Long enough for the quiet time that began with opening the window to have run out.
    SkipDays(3.1);
    EXPECT_TRUE(Badge("Badges/VipReminder")) << "the quiet time is over";

    ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Basic));
    EXPECT_TRUE(Badge("Badges/VipClaim"));
    // Starts the quiet time again without opening the window.
    Vip().RegisterVipWindowOpened();
    EXPECT_FALSE(Vip().GetActiveTimerHandler(VipType::None));
    // Longer than the 3.1 days that ended the quiet time above, so it is the running membership
    // that keeps the reminder off.
    SkipDays(4);
    EXPECT_FALSE(Badge("Badges/VipReminder")) << "no reminder while a membership runs";
}

TEST_F(MembershipTest, ASectionHiddenAndShownAgainTakesOnlyItsOwnListenerAndClaimsOnce) {
    Boot();
    ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Premium));
    Press("Club");
    Play().WaitFor("Premium/Footer/Claim");
    VipMembershipDisplay& premium = Section(VipType::Premium);
    const Button& claim = *premium.Owner().Find("Footer/Claim")->GetComponent<Button>();
    // The button has other listeners as well, so the checks compare with this count and not with a
    // fixed number.
    const int listening = claim.ClickedSignal.Listener.LiveCount();
    // Called by hand while the window stays open, so the section and its button remain valid
    // throughout.
    premium.OnHideView(nullptr);
    EXPECT_EQ(claim.ClickedSignal.Listener.LiveCount(), listening - 1) << "the button's own sound stays";
    premium.OnShowView(nullptr);
    EXPECT_EQ(claim.ClickedSignal.Listener.LiveCount(), listening);

    // A listener added twice, or not at all, would show in a single press; the wait gives the
    // claim time to arrive.
    EXPECT_EQ(GemsFrom([&] {
                  Press("Premium/Footer/Claim");
                  Play().Wait(2);
              }),
              PREMIUM_DAILY_GEMS);
    EXPECT_EQ(Vip().GetMembershipState(VipType::Premium), VipMembershipState::Active);
    EXPECT_FALSE(App::GameState::Shows("Premium/Footer/Claim"));
}

TEST_F(MembershipTest, AMemberPlaysAtTheFasterSpeedOfMembers) {
    Boot();
    ASSERT_TRUE(Vip().TryHandleVipPurchase(VipType::Basic));
    Press("Play");
    Press("Fight");
    // The speed is read once the battle has begun, not on the way there.
    ASSERT_TRUE(Play().RunUntil(
        [] { return AGame::Service<LevelManager>()->LevelStates()->CurrentStateType() == LevelStateType::Battle; }));
    EXPECT_EQ(Time::TimeScale(), 1.5f) << "content/Stages/Speed.yaml: VipDefaultSpeed";
}

TEST_F(MembershipTest, AStoreDeliveryOfATransactionPaidBeforeIsOnlyFinished) {
    Boot();
    // The listener is found among the components below the purchasing manager, so deliveries can
    // be handed to it without a store.
    auto& listener = *Cast<Component>(AGame::Service<IPurchasingManager>().Get())
                          ->GetComponentInChildren<OfferCollectionPurchaseListener>();
    const auto product = New<StoreProduct>();
    product->ID = "vip_premium";
    // Both deliveries below carry this same ID, by which the second is known as already paid.
    product->TransactionID = "LKS.test.1";
    EXPECT_EQ(GemsFrom([&] { EXPECT_EQ(listener.ProcessPurchase(product), PurchaseProcessingResult::Complete); }),
              PREMIUM_PURCHASE_GEMS);
    // Claims today's day first. A membership started again would have a day to claim, so the 0
    // below tells the two outcomes apart.
    ASSERT_TRUE(Vip().TryClaimDailyReward(VipType::Premium));
    // Answers Complete again, so the store can close the transaction, but pays nothing.
    EXPECT_EQ(GemsFrom([&] { EXPECT_EQ(listener.ProcessPurchase(product), PurchaseProcessingResult::Complete); }), 0);
    EXPECT_EQ(Vip().GetDaysUnclaimed(VipType::Premium), 0) << "the membership did not start again";
}

TEST_F(MembershipTest, TheMembershipResolverTakesOnlyConsumablesAndMayRemoveAdverts) {
    AddContent("Tests/Resolver", "!VipPurchaseResolver {RemoveAdsOnPurchase: true}");
    Boot();
    auto& resolver = *Assets::Load<VipPurchaseResolver>("Tests/Resolver");
    const auto product = New<StoreProduct>();
    product->ID = "vip_premium";
    product->Type = ProductType::Subscription;
    // Refused because of its type, and adverts stay on: the check comes before anything is
    // granted.
    EXPECT_FALSE(resolver.OnPurchaseComplete(product));
    EXPECT_FALSE(AGame::Service<IAds>()->HasRemoveAds());
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Product is not consumable")));
    product->Type = ProductType::Consumable;
    EXPECT_TRUE(resolver.OnPurchaseComplete(product));
    EXPECT_TRUE(AGame::Service<IAds>()->HasRemoveAds());
    EXPECT_FALSE(Vip().IsAnyActive()) << "the membership itself comes from a reward";
}

TEST_F(MembershipTest, ContentWhoseGlobalClaimerCannotPayMembershipsIsRefused) {
    // Lists a claimer for the wallet and none for memberships, which the boot reports as an error.
    AddContent("Services/Rewards", R"(components:
  - !GlobalRewardClaimer
    DefaultClaimWindow: Rewards/Windows/Claim
    DefaultSimpleOverlayClaimWindow: Rewards/Windows/SimpleClaim
    Claimers: [!GlobalWalletRewardClaimer {ClaimSilently: true}]
)");
    Boot();
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("must list a VipRewardClaimer")));
}

}  // namespace
}  // namespace Entities
