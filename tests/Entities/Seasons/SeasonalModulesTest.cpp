/*
 * Runs whole seasons on a virtual clock and checks what their modules do to the services around
 * them: quests, offers, sale triggers, currencies, compensation windows and a requirement. The
 * seasons come from the YAML in SEASONS, to which some tests append their own, and the fixture
 * adds the neighbouring services before the season service. A test sets balances or sends events,
 * moves the clock with SkipTo() and reads pockets, windows, categories or save data. Quit() and
 * Start(), or Reboot() for both, show what the saves keep; modules and services are looked up
 * again afterwards.
 */
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Entities/Analytics/EngagementTimeTracker.h"
#include "Entities/Quests/EventQuests.h"
#include "Entities/Quests/QuestInstance.h"
#include "Entities/Quests/QuestManager.h"
#include "Entities/Quests/SeasonalityTimedQuestCategory.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Entities/Seasons/SeasonCompensation.h"
#include "Entities/Seasons/SeasonTest.h"
#include "Entities/Seasons/SeasonalOffersModule.h"
#include "Entities/Seasons/SeasonalQuestModule.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/SequenceActions/Sequencer.h"
#include "Korrin/StateControls/Toggles.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

/// Holds the menu's compensation task where content can reach it, as the popup queue would.
class CompensationTaskHolder final : public Asset {
    REFLECTED(CompensationTaskHolder);

public:
    // Filled from the Task entry in SEASONS, which also names the window to open; Compensate()
    // loads the holder and executes this.
    Ref<TryClearSeasonCurrenciesAndCompensate> Task;
};

REFLECT(CompensationTaskHolder, Asset) {
    FIELD(Task);
}

namespace {

// Exactly midnight, unlike the times from At(). The fixture starts here, so a table whose first
// step is FEB_20 checks the state before anything has been announced.
const DateTime FEB_20(2024, 2, 20, 0, 0, 0, DateTimeKind::Utc);

// One second past midnight, because the presets start and end at midnight: At(3, 15) is just after
// spring's 14 days are over, and its state has already turned.
DateTime At(int month, int day) {
    return DateTime(2024, month, day, 0, 0, 1, DateTimeKind::Utc);
}

/// Spring runs from 1 March for two weeks, announced two days before and with a day of overtime; it holds the shop,
/// the quests and a hand-cleared reset of tokens. Summer, from 20 March, has the shop too and clears shells by hand;
/// autumn, from 10 April, resets pebbles itself. Each unit pays coins: 3 a token, 2 a shell, 1 a pebble.
constexpr const char* SEASONS = R"(
  Coins: !CurrencyDefinitionInt {AnalyticsID: coins}
  Tokens: !CurrencyDefinitionInt {AnalyticsID: tokens}
  Shells: !CurrencyDefinitionInt {AnalyticsID: shells}
  Pebbles: !CurrencyDefinitionInt {AnalyticsID: pebbles}
  ClaimWindowScene: {components: [!BaseWindowController {}]}
  ClaimWindow: !WindowDefinition {TemplateReference: S/ClaimWindowScene}
  CompensationScene: {components: [!SeasonCurrencyCompensationWindowController {}]}
  Compensation: !WindowDefinition {TemplateReference: S/CompensationScene}
  Frame: !SeasonModuleID {}
  Shop: !SeasonModuleID {}
  Quests: !SeasonModuleID {}
  Reset: !SeasonModuleID {}
  Wins: !DoubleStageRewardsQuestDefinition {RequiredCount: 1}
  Category: !SeasonalityTimedQuestCategoryDefinition
    UniqueID: seasonal
    ExpirationTimer: SeasonalQuests
    ClearingStrategy: KeepClaimable
    AllowSwapQuests: false
    GenerateStrategy: !AllQuestGenerateStrategy {}
    Quests: [S/Wins]
  Daily: !PeriodicTimedQuestCategoryDefinition
    UniqueID: daily
    ExpirationTimer: Daily
    GenerateStrategy: !AllQuestGenerateStrategy {}
    Quests: [S/Wins]
  QuestModule: !SeasonalQuestModule {ID: S/Quests, QuestCategories: [S/Category, S/Daily]}
  Coin1: !OfferDefinitionProvider {UniqueID: coin1, PricingData: {PricingType: Free}}
  Coin2: !OfferDefinitionProvider {UniqueID: coin2, PricingData: {PricingType: Free}}
  Coin3: !OfferDefinitionProvider {UniqueID: coin3, PricingData: {PricingType: Free}}
  ShopItem:
    components:
      - !ToggleActiveObjects {}
      - !OffersModuleOfferController {OfferAvailable: "#", RemainingPurchasesText: "#Left", TotalPurchasesText: "#Total"}
    children: [{name: Left, components: [!Text {}]}, {name: Total, components: [!Text {}]}]
  ShopModule: !OffersModule
    ID: S/Shop
    Offers: [{Offer: S/Coin1, PurchaseCount: 2}, {Offer: S/Coin1, PurchaseCount: 5}, {Offer: S/Coin2, PurchaseCount: 1}]
  Spring: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: spring, StartDate: "2024-03-01T00:00:00Z", Duration: 1209600,
                                   AnnounceSeason: true, AnnounceOffset: 172800}]
    ModulesTemplates:
      - !TimedSeasonModule {ID: S/Frame, Start: {Anchor: Start}, End: {Anchor: End, TimeSpan: 86400}}
      - {use: S/ShopModule}
      - {use: S/QuestModule}
      - !ResetCurrencyOnSeasonEndModule
        ID: S/Reset
        ClearManually: true
        Currencies: [{CurrencyDefinition: S/Tokens, CompensateOnReset: true,
                      CompensationPerUnit: {Records: [{Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 3}}]}}]
  Summer: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: summer, StartDate: "2024-03-20T00:00:00Z", Duration: 1209600,
                                   AnnounceSeason: true, AnnounceOffset: 172800}]
    ModulesTemplates:
      - {use: S/ShopModule}
      - !ResetCurrencyOnSeasonEndModule
        ID: S/Reset
        ClearManually: true
        Currencies: [{CurrencyDefinition: S/Shells, CompensateOnReset: true,
                      CompensationPerUnit: {Records: [{Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 2}}]}}]
  Autumn: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: autumn, StartDate: "2024-04-10T00:00:00Z", Duration: 1209600}]
    ModulesTemplates:
      - !ResetCurrencyOnSeasonEndModule
        ID: S/Reset
        Currencies: [{CurrencyDefinition: S/Pebbles, CompensateOnReset: true,
                      CompensationPerUnit: {Records: [{Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 1}}]}}]
  Active: !SharedRequirementDefinition {Requirement: !SeasonModuleActiveRequirement {SeasonModuleID: S/Shop}}
  Task: !CompensationTaskHolder {Task: !TryClearSeasonCurrenciesAndCompensate {CompensationWindow: S/Compensation}}
  Saves: !DataContainerDefinition {UniqueFilePath: quests}
  QuestSave: !QuestsDataVariable {SaveID: quests, DataContainerDefinition: S/Saves}
  Seconds: !PersistentLongVariable {SaveID: seconds, DataContainerDefinition: S/Saves}
  Started: !PersistentLongVariable {SaveID: started, DataContainerDefinition: S/Saves}
)";

/// The seasons above with a wallet, a reward claimer, a window manager and the quest service.
class SeasonalModulesTest : public SeasonTest {
public:
    // Tests that need another date call Clock::UseVirtual() again before Boot(), so that the
    // seasons are first seen at that time.
    SeasonalModulesTest() : SeasonTest(FEB_20) {}

    // Called by Start() between the timer service and the season service, on the first start and
    // after each Quit(). The modules of a season that is already running can therefore find these
    // services when the season service comes up.
    void AddServices() override {
        AddService<BaseCurrencyManager>();
        // Awaited, so that loading is over before the services below are added.
        Await(New<SequencerInitializer>()->Load({}));
        // The text of `claimers` is put inside the list brackets at this moment; an empty string
        // gives an empty list. Changing the field later has no effect until the next Start().
        AddService<GlobalRewardClaimer>(
            "{DefaultClaimWindow: S/ClaimWindow, DefaultSimpleOverlayClaimWindow: "
            "S/ClaimWindow, Claimers: [" +
            claimers + "]}");
        // The window manager is a component in a scene rather than an added service, and its three
        // layers are the children named here.
        LoadTemplate(
            "components: [!WindowManager {TopUI: '#Top', MainUI: '#Main', BottomUI: '#Bottom'}]\n"
            "children: [{name: Top}, {name: Main}, {name: Bottom}]");
        AddService<EngagementTimeTracker>(
            "{EngagementTimeSecondsVariable: S/Seconds, TrackingStartTimestampVariable: "
            "S/Started}");
        // The service itself is given Daily alone. S/Category has to come in through the season's
        // quest module, which lists both, so the tests can tell the two origins apart.
        AddService<GameQuestManager>("{QuestsDataVariable: S/QuestSave, QuestCategories: [S/Daily]}");
        AddService<OfferManager>();
    }

    // Loads by the base definition, so the helper serves any currency in the content; the name is
    // the asset's key without "S/".
    static CurrencyPocket& Pocket(const std::string& name) {
        return *AGame::Service<ICurrencyManager>()->GetCurrencyPocket(Load<ABaseCurrencyDefinition>(name));
    }
    // Finds a season by its preset's ID, such as "spring", and not by the asset name. The result
    // is dereferenced at once, so the ID must be one that was booted.
    static SeasonInstance& Named(const std::string& id) {
        return *Seasons().TryGetSeason([&](const SeasonInstance& season) { return season.ID()->ID() == id; });
    }
    static std::string StateOf(const std::string& id) { return std::string(EnumName(Named(id).CurrentState())); }
    // The season must carry a reset module, since the result is dereferenced; spring, summer and
    // autumn do, as do the solo and duo seasons of the last test.
    static ResetCurrencyOnSeasonEndModule& Reset(const std::string& season) {
        return *Named(season).TryGetModule<ResetCurrencyOnSeasonEndModule>();
    }
    /// Runs the menu's task as the popup queue would.
    void Compensate() {
        // The task is awaited to its end and two more frames are run before the caller reads coins
        // and windows.
        Await(Load<CompensationTaskHolder>("Task")->Task->Execute({}));
        RunFrames(2);
    }
    /// The compensation windows that are open.
    static std::vector<WindowDetail*> CompensationWindows() {
        // Plain pointers taken from the manager's Refs: the list owns nothing and is meant for use
        // at once.
        std::vector<WindowDetail*> windows;
        for (const Ref<WindowDetail>& window : AGame::Service<WindowManager>()->OpenedWindows()) {
            // Selecting by definition leaves out the claim window, which the same manager may have
            // open.
            if (window->GetWindowDefinition() == Load<WindowDefinition>("Compensation"))
                windows.push_back(window.Get());
        }
        return windows;
    }
    static Ref<SeasonalityTimedQuestCategoryDefinition> Category() {
        return Load<SeasonalityTimedQuestCategoryDefinition>("Category");
    }
    // Exactly one entry counts as held, so a category that was added twice fails the check just
    // like one that is absent.
    static bool Holds(const std::string& category) {
        const auto& held = AGame::Service<QuestManager>()->QuestCategories();
        return std::ranges::count(held, Load<AQuestCategoryDefinition>(category)) == 1;
    }
    // Wins has a RequiredCount of 1, so a single event completes it. The event is global and
    // reaches the quests of S/Category and S/Daily alike, as both list S/Wins.
    static void WinQuest() { AGame::GlobalEventAggregator().Trigger(EventStageRewardsDoubled{}); }
    // Exactly one current quest is expected; with none, the size check gives false before front()
    // is touched.
    static bool Completed() {
        const QuestList& quests = Category()->GetCurrentQuests();
        return quests.size() == 1 && quests.front()->IsCompleted();
    }
    // Reads the flag from the module's save data, which is what has to survive a restart for a
    // payment to be made once.
    static bool Compensated(const std::string& season) { return Reset(season).SaveData()->WasCompensated(); }

    // Goes into the claimer service's settings on Start(). A test that wants claims refused
    // empties it before Boot().
    std::string claimers = "!GlobalWalletRewardClaimer {}";
};

// Takes Boot() apart, so that the listener is attached after the content is loaded but before any
// season service exists.
TEST_F(SeasonalModulesTest, TheModuleRequirementAnnouncesItsSeasonGoingInAndOutOfTheActiveStatesOnly) {
    AddContent("S", std::string("assets:") + SAVE + SEASONS);
    LoadGlobalData();
    const Ref<IRequirement> requirement = Load<SharedRequirementDefinition>("Active")->Requirement();
    int heard = 0;
    // Listening by itself reports nothing: the count stays 0 until the service starts.
    requirement->StartListening(Action<>(Self(), [&] { ++heard; }));
    EXPECT_EQ(heard, 0);
    Start();
    EXPECT_EQ(heard, 1) << "the seasons that started with the service are announced once it is there";
    SceneObject& view = Spawn(R"(components:
  - !ToggleActiveObjects {}
  - !SeasonController {Components: [!ToggleWhenSeasonActiveSeasonComponent {Toggle: "#"}]})");
    // The view is tied to spring for the whole test, whereas the requirement looks at any season
    // with the shop. That is why the two columns part when summer runs.
    view.GetComponent<SeasonController>()->SetSeason(&Named("spring"));
    // Heard is the number of calls within one step, not a running total; Met is the requirement's
    // answer after it.
    struct Step {
        DateTime When;
        const char* Spring;
        bool Met;
        int Heard;
        bool Toggle;  ///< The season-active view.
    };
    // Steps between inactive states are silent, as from Upcoming to Announced. A step that touches
    // an active state is heard, so going from InProgress to Overtime counts 1 although Met stays
    // true. The toggle is already on when spring is announced, while the requirement waits for the
    // start.
    const Step steps[] = {
        {FEB_20, "Upcoming", false, 0, false},
        {At(2, 28), "Announced", false, 0, true},
        {At(3, 1), "InProgress", true, 1, true},
        {At(3, 15), "Overtime", true, 1, true},
        {At(3, 16), "Ended", false, 1, false},
        // Then summer, which has the shop too, and autumn, which has none.
        {At(3, 18), "Ended", false, 0, false},  // Summer is announced,
        {At(3, 20), "Ended", true, 1, false},   // runs,
        {At(4, 3), "Ended", false, 1, false},   // and ends.
        {At(4, 10), "Ended", false, 0, false},  // Autumn starts.
    };
    for (const Step& step : steps) {
        // Set back before the skip, so that the count covers this step's changes alone.
        heard = 0;
        SkipTo(step.When);
        EXPECT_EQ(StateOf("spring"), step.Spring);
        EXPECT_EQ(requirement->Evaluate(), step.Met) << step.Spring;
        EXPECT_EQ(heard, step.Heard) << step.Spring;
        EXPECT_EQ(view.GetComponent<ToggleActiveObjects>()->State(), step.Toggle) << step.Spring;
    }
    // Shows that autumn really did start in the last step: the silence there comes from its having
    // no shop, not from a season that stood still.
    EXPECT_EQ(StateOf("autumn"), "InProgress");
    requirement->StopListening(Action<>(Self(), [&] { ++heard; }));
}

TEST_F(SeasonalModulesTest, EndedSeasonsClearedByHandArePaidOnceInOneWindowAndTheOthersPayThemselves) {
    Boot(SEASONS);
    // At the rates in SEASONS these are worth 10 * 3 = 30, 5 * 2 = 10 and 7 * 1 = 7 coins.
    Pocket("Tokens").Set(10);
    Pocket("Shells").Set(5);
    Pocket("Pebbles").Set(7);
    // Coins and Windows are running totals, because no window is closed and no coin spent between
    // the steps.
    struct Step {
        const char* What;
        DateTime When;
        int Coins;
        size_t Windows;
        bool SpringPaid;
        bool SummerPaid;
    };
    // Spring's overtime ends on 16 March, summer ends on 3 April and autumn on 24 April, so the
    // step to 30 April finds the last two over together.
    const Step steps[] = {
        {"nothing has ended", FEB_20, 0, 0, false, false},
        {"spring has ended", At(3, 17), 30, 1, true, false},
        {"spring again", At(3, 18), 30, 1, true, false},
        // Autumn resets its pebbles and pays 7 at its own end; only summer is left for the task.
        {"summer and autumn have ended", At(4, 30), 30 + 7 + 10, 2, true, true},
        {"everything is paid", At(5, 1), 47, 2, true, true},
    };
    for (const Step& step : steps) {
        SkipTo(step.When);
        // Run in each step, also when nothing is due. The tokens stay at 10 after spring is paid,
        // so the balance cannot tell that it was; the saved flag is what stops a second payment.
        Compensate();
        EXPECT_EQ(Pocket("Coins").Value(), step.Coins) << step.What;
        EXPECT_EQ(CompensationWindows().size(), step.Windows) << step.What;
        EXPECT_EQ(Compensated("spring"), step.SpringPaid) << step.What;
        EXPECT_EQ(Compensated("summer"), step.SummerPaid) << step.What;
    }
    // Autumn has no ClearManually and settled at its own end, but it sets the same flag.
    EXPECT_TRUE(Compensated("autumn"));
    EXPECT_EQ(Pocket("Pebbles").Value(), 0) << "a currency that resets itself is taken back";
    EXPECT_EQ(Pocket("Tokens").Value(), 10) << "a currency cleared by hand is left as it is";
    EXPECT_EQ(Pocket("Shells").Value(), 5);
    // The window manager is made anew as well, so the windows left open before are gone and any
    // found below would be from a second payment.
    Reboot();
    Compensate();
    EXPECT_EQ(Pocket("Coins").Value(), 47) << "paid once, across a restart";
    EXPECT_TRUE(CompensationWindows().empty());
}

TEST_F(SeasonalModulesTest, TwoSeasonsEndedTogetherShareOneWindowAndARefusedClaimMarksNothing) {
    // Without a claimer nothing can take the reward, which makes the claim fail.
    claimers = "";
    Boot(SEASONS);
    Pocket("Tokens").Set(10);
    Pocket("Shells").Set(5);
    // Spring and summer are both over by 5 April and autumn has not begun, so exactly two seasons
    // are waiting to be compensated.
    SkipTo(At(4, 5));
    Compensate();
    // Takes away the errors reported so far, so that they do not count against the rest of the
    // test.
    TakeErrors();
    EXPECT_EQ(Pocket("Coins").Value(), 0);
    EXPECT_TRUE(CompensationWindows().empty());
    EXPECT_FALSE(Compensated("spring"));
    EXPECT_FALSE(Compensated("summer"));
    Quit();
    // Read by AddServices() during the Start() below, which builds the claimer service again, this
    // time with a wallet claimer.
    claimers = "!GlobalWalletRewardClaimer {}";
    Start();
    Compensate();
    // Ten tokens at 3 and five shells at 2 give 30 + 10 = 40. Both balances were set before the
    // restart and are kept by it.
    EXPECT_EQ(Pocket("Coins").Value(), 40) << "the later run pays what the refused one could not";
    ASSERT_EQ(CompensationWindows().size(), 1u);
    EXPECT_TRUE(Compensated("spring"));
    EXPECT_TRUE(Compensated("summer"));
    // The cast gives null for another controller, so the assertion that follows has to come before
    // the context is read.
    auto* window =
        Cast<SeasonCurrencyCompensationWindowController>(CompensationWindows().front()->GetWindowController());
    ASSERT_TRUE(window && window->HasContext());
    const SeasonCompensationWindowContext& context = window->CurrentContext();
    ASSERT_TRUE(context.CompensationReward);
    // The 30 and the 10 coins are the same currency, so flattening must merge them into a single
    // entry.
    EXPECT_EQ(CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrenciesToList(context.CompensationReward).size(),
              1u)
        << "both seasons' coins in one";
    // A window that the task opens for several seasons names none of them; the window a module
    // opens for itself does, as the last test shows.
    EXPECT_EQ(context.ParentSeason.Get(), nullptr);
}

TEST_F(SeasonalModulesTest, SeasonalQuestsRunWithTheirSeasonAndLeaveNothingBehindWhenItEnds) {
    Boot(SEASONS);
    // Held tells whether the quest service knows the category, Current how many quests it has at
    // the time; the two are checked apart.
    struct Step {
        DateTime When;
        const char* Spring;
        bool Held;
        size_t Current;    ///< Quests.
        double TimerDays;  ///< -1: none running.
    };
    const Step steps[] = {
        {FEB_20, "Upcoming", false, 0, -1},
        {At(3, 1), "InProgress", true, 1, 14},
        // The period ends with the season: the claimable quest stays for the day of overtime, but none comes.
        {At(3, 15), "Overtime", true, 1, -1},
        {At(3, 16), "Ended", false, 0, -1},
    };
    for (const Step& step : steps) {
        SkipTo(step.When);
        EXPECT_EQ(StateOf("spring"), step.Spring);
        EXPECT_EQ(Holds("Category"), step.Held) << step.Spring;
        EXPECT_EQ(Category()->GetCurrentQuests().size(), step.Current) << step.Spring;
        // 0.001 days are about 86 seconds, enough to take in the one second that At() adds: on 1
        // March a second of the 14 days is already gone.
        EXPECT_NEAR(TimerDays("SeasonalQuests"), step.TimerDays, 0.001) << step.Spring;
        // Won while the season runs, so that a completed, unclaimed quest is there in overtime.
        // KeepClaimable is what lets it stay until the season has ended.
        if (std::string(step.Spring) == "InProgress") WinQuest();
    }
    // The quest left unclaimed is dropped for good and does not move to the archive.
    EXPECT_TRUE(Category()->GetArchivedQuests().empty());
    // S/Daily is listed by the quest service and by the season's module. Holds() wants exactly one
    // entry, so it would notice both a second one and a missing one.
    EXPECT_TRUE(Holds("Daily")) << "the quest service's own category is neither added twice nor taken away";
    EXPECT_FALSE(AGame::Service<QuestManager>()
                     ->GetQuestDataSO()
                     ->GetCurrentQuestsForCategory(*Load<AQuestCategoryDefinition>("Daily"))
                     .empty());
}

TEST_F(SeasonalModulesTest, SeasonalQuestsKeepTheirProgressAcrossARestartAndGoWhenTheSeasonEndedOffline) {
    // The clock is set into the middle of spring before Boot(), so the season is in progress from
    // the first start.
    Clock::UseVirtual(At(3, 5));
    Boot(SEASONS);
    WinQuest();
    ASSERT_TRUE(Completed());
    Reboot();
    EXPECT_TRUE(Holds("Category"));
    EXPECT_TRUE(Completed()) << "the same quest, not a new one";
    Quit();
    // Fifteen days on from 5 March is 20 March, past the end of overtime on 16 March. The services
    // are down, so the end is found out at the next start and not through a timer. Summer is
    // running by then, but it has no quests that could hold the category.
    Clock::Skip(TimeSpan::FromDays(15));
    Start();
    EXPECT_EQ(StateOf("spring"), "Ended");
    EXPECT_FALSE(Holds("Category"));
    // Asks the saved data directly, since a category that is no longer held could hide leftovers
    // in the save.
    const QuestDataSO& save = *AGame::Service<QuestManager>()->GetQuestDataSO();
    EXPECT_TRUE(save.GetCurrentQuestsForCategory(*Category()).empty());
    EXPECT_TRUE(save.GetQuestArchiveForCategory(*Category()).empty());
}

TEST_F(SeasonalModulesTest, ASeasonFoundInOvertimeBringsItsQuestsIn) {
    Clock::UseVirtual(At(3, 14));
    Boot(SEASONS);
    Quit();
    // From 14 March to noon on 15 March: the 14 days are over and the day of overtime is half
    // gone. The turn itself happens while the services are down.
    Clock::Skip(TimeSpan::FromDays(1.5));
    Start();
    EXPECT_EQ(StateOf("spring"), "Overtime");
    EXPECT_TRUE(Holds("Category"));
}

/// Two weeks back to back from 20 April that carry the same quests, `a` before `b`, listed in the save in that order
/// or the other, so that at the turn the next week starts before, or after, the week before lets go.
void PlayTwoWeeks(SeasonalModulesTest& test, const std::string& presets) {
    // One day into week a, which runs from 20 to 27 April.
    Clock::UseVirtual(At(4, 21));
    test.Boot(std::string(SEASONS) + R"(
  Week: !SeasonDefinition
    Presets: [)" +
              presets + R"(]
    ModulesTemplates: [{use: S/QuestModule}]
)");
    SeasonalModulesTest::WinQuest();
    ASSERT_TRUE(SeasonalModulesTest::Completed());
    // One skip ends a and starts b, as both fall on midnight of 27 April. The two changes then
    // come in the order of the presets.
    test.SkipTo(At(4, 27));
    EXPECT_EQ(SeasonalModulesTest::StateOf("a"), "Ended");
    // The category is one asset shared by both weeks, so it has to answer for b now. Were the end
    // of a to clear it after b had taken it over, the checks below would find no category or no
    // quests.
    EXPECT_EQ(SeasonalModulesTest::Category()->ServedSeason(), &SeasonalModulesTest::Named("b"));
    EXPECT_TRUE(SeasonalModulesTest::Holds("Category"));
    ASSERT_EQ(SeasonalModulesTest::Category()->GetCurrentQuests().size(), 1u);
    EXPECT_FALSE(SeasonalModulesTest::Completed()) << "the next week starts from nothing";
    EXPECT_TRUE(SeasonalModulesTest::Category()->GetArchivedQuests().empty());
    // A fresh period of b's full seven days, and not a timer that a's end has stopped.
    EXPECT_NEAR(test.TimerDays("SeasonalQuests"), 7, 0.001);
}

// 604800 seconds are seven days, so the end of a is exactly the start of b, with no gap and no
// overlap.
constexpr const char* WEEK_A = R"(!UniqueSeasonPreset {ID: a, StartDate: "2024-04-20T00:00:00Z", Duration: 604800})";
constexpr const char* WEEK_B = R"(!UniqueSeasonPreset {ID: b, StartDate: "2024-04-27T00:00:00Z", Duration: 604800})";

TEST_F(SeasonalModulesTest, TheNextWeekTakesTheQuestsOverWhenTheWeekBeforeLetsGoFirst) {
    PlayTwoWeeks(*this, std::string(WEEK_A) + ", " + WEEK_B);
}

TEST_F(SeasonalModulesTest, TheNextWeekTakesTheQuestsOverWhenItStartsBeforeTheWeekBeforeLetsGo) {
    PlayTwoWeeks(*this, std::string(WEEK_B) + ", " + WEEK_A);
}

TEST_F(SeasonalModulesTest, TheShopCountsAPurchaseForTheFirstEntryThatSellsItAndShowsWhatIsLeft) {
    Clock::UseVirtual(At(3, 2));
    Boot(SEASONS);
    // Three purchases of Coin1, one of Coin2 and one of Coin3, which the shop does not sell. They
    // are made before the view exists, so the rows must read the counts when they are built.
    for (const char* offer : {"Coin1", "Coin1", "Coin1", "Coin2", "Coin3"}) {
        const Ref<IBaseOffer> bought = Cast<IBaseOffer>(Load<ABaseOfferDefinitionProvider<>>(offer).Get());
        // Sends the manager's event itself, so no price is paid and the limits are not asked; that
        // is how Coin1 gets to 3 against a limit of 2.
        AGame::Service<OfferManager>()->OfferPurchased.Dispatch(bought, PurchaseContext::GetDefaultContext());
    }
    // The list's parent holds an item authored to lay it out by; the list makes its own.
    SceneObject& view = Spawn(R"(components:
  - !ResolverSeasonController
    Components: [!OffersModuleComponent {OfferList: {Template: S/ShopItem, ParentTransform: "#"}}]
children:
  - {name: Sample, use: S/ShopItem})");
    // The sample is no longer under the view, and the search through the scene's roots below finds
    // it there.
    EXPECT_FALSE(view.Find("Sample"));
    const std::vector<Ref<SceneObject>> roots = Scene::AllRoots();
    EXPECT_TRUE(std::ranges::any_of(roots, [](const Ref<SceneObject>& root) { return root->Name() == "Sample"; }))
        << "let go of, not destroyed";
    const OffersModule& shop = *Named("spring").TryGetModule<OffersModule>();
    EXPECT_EQ(shop.GetOfferPurchaseCount(*Load<ABaseOfferDefinitionProvider<>>("Coin3")), 0) << "not the shop's";
    // Spring and summer use the same ShopModule template, so this shows that the counts belong to
    // a season's own module and not to the template.
    EXPECT_EQ(Named("summer").TryGetModule<OffersModule>()->GetOfferPurchaseCount(
                  *Load<ABaseOfferDefinitionProvider<>>("Coin1")),
              0)
        << "the next season's shop, set up already, starts with none";
    // Left is the limit less the purchases, but not below zero: 2 - 3 shows "0", 5 - 3 shows "2"
    // and 1 - 1 shows "0". An item is available while something is left.
    struct Row {
        int Bought;
        std::string Left;
        std::string Total;
        bool Available;
    };
    // The second entry sells the same offer: the purchases went to the first, and it shows them too.
    const Row rows[] = {{3, "0", "2", false}, {3, "2", "5", true}, {1, "0", "1", false}};
    const std::vector<OffersModuleOfferController*> items = view.GetComponentsInChildren<OffersModuleOfferController>();
    // Stops the test before the loop, which uses one index for the items, the rows and the shop's
    // offers and needs all three in the same order.
    ASSERT_EQ(items.size(), std::size(rows));
    for (size_t i = 0; i < items.size(); ++i) {
        const SceneObject& item = items[i]->Owner();
        EXPECT_EQ(shop.GetOfferPurchaseCount(*shop.Offers()[i].Offer()), rows[i].Bought) << i;
        EXPECT_EQ(item.Find("Left")->GetComponent<Text>()->GetText(), rows[i].Left) << i;
        EXPECT_EQ(item.Find("Total")->GetComponent<Text>()->GetText(), rows[i].Total) << i;
        EXPECT_EQ(item.GetComponent<ToggleActiveObjects>()->State(), rows[i].Available) << i;
    }
    Reboot();
    // Looked up again, because `shop` refers to the module from before the restart.
    EXPECT_EQ(Named("spring").TryGetModule<OffersModule>()->GetOfferPurchaseCount(
                  *Load<ABaseOfferDefinitionProvider<>>("Coin1")),
              3)
        << "kept with the season";
}

TEST_F(SeasonalModulesTest, ASeasonsStartTopsCurrenciesUpByTheAmountCappedAtTheLimitOnce) {
    struct Case {
        // Pasted into the module's YAML as it stands, so it must be a list of keys without the
        // outer braces.
        const char* Settings;
        int Balance;
        int After;
    };
    // 80 + 50 is cut to 100, a balance already at 100 stays, and 30 + 50 = 80 is under the cap.
    // With a limit alone, 30 is filled up to 100; with the limit switched off, its 100 is added
    // and gives 130.
    const Case cases[] = {
        {"MaxRegenAmount: 50, Limit: 100", 80, 100},
        {"MaxRegenAmount: 50, Limit: 100", 100, 100},
        {"MaxRegenAmount: 50, Limit: 100", 30, 80},
        {"Limit: 100", 30, 100},
        // Neither on: the value kept in the limit is what is added, with no cap.
        {"Limit: {IsToggled: false, Value: 100}", 30, 130},
    };
    std::string assets = SEASONS;
    // The first module names no currency on purpose: it has to report the error expected below
    // without keeping the others from their work.
    std::string modules = "\n      - !CurrencyRegenOnSeasonStartModule {Limit: 5}";
    // One currency and one module for each case, so a single season start tests them all. The
    // leading spaces are part of the YAML: two put a currency among the assets, six put a module
    // into the list that ends the content.
    for (size_t i = 0; i < std::size(cases); ++i) {
        assets += fmt::format("\n  Regen{0}: !CurrencyDefinitionInt {{AnalyticsID: regen{0}}}", i);
        modules += fmt::format("\n      - !CurrencyRegenOnSeasonStartModule {{CurrencyDefinition: S/Regen{}, {}}}", i,
                               cases[i].Settings);
    }
    Boot(assets + R"(
  Winter: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: winter, StartDate: "2024-03-01T00:00:00Z", Duration: 86400}]
    ModulesTemplates:)" +
         modules + "\n");
    // Set while winter is still upcoming, as the modules act at its start on 1 March.
    for (size_t i = 0; i < std::size(cases); ++i) Pocket(fmt::format("Regen{}", i)).Set(cases[i].Balance);
    // Empties the errors from booting, so the one looked for below must come from the season's
    // start.
    TakeErrors();

    SkipTo(At(3, 1));
    ASSERT_EQ(StateOf("winter"), "InProgress");
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Pocket(fmt::format("Regen{}", i)).Value(), cases[i].After)
            << cases[i].Settings << ", " << cases[i].Balance;
    EXPECT_THAT(TakeErrors(), testing::Contains("CurrencyDefinition is not set for CurrencyRegenOnSeasonStartModule."));

    // Well below the limit, so a second top-up would show as 60.
    Pocket("Regen0").Set(10);
    // Winter lasts until 2 March and is still in progress after the restart, so its modules meet a
    // running season again.
    Reboot();
    EXPECT_EQ(Pocket("Regen0").Value(), 10) << "topped up once in the season's life";
}

TEST_F(SeasonalModulesTest, ASaleModuleHoldsItsTriggerForEveryListedOfferWhileItsFrameRuns) {
    Boot(std::string(SEASONS) + R"(
  Trigger: !SaleTriggerDefinition {}
  SaleFrame: !SeasonModuleID {}
  Sale: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: sale, StartDate: "2024-03-01T00:00:00Z", Duration: 86400}]
    ModulesTemplates:
      - !SaleTriggerSeasonModule
        ID: S/SaleFrame
        Start: {Anchor: Start}
        End: {Anchor: End}
        Records: [{OfferProvider: S/Coin1, SaleTrigger: S/Trigger}, {OfferProvider: S/Coin2, SaleTrigger: S/Trigger}]
)");
    const Ref<SaleTriggerDefinition> trigger = Load<SaleTriggerDefinition>("Trigger");
    SaleTriggerSeasonModule& module = *Named("sale").TryGetModule<SaleTriggerSeasonModule>();
    int refreshes = 0;
    // Counts the module's own changes: one when its frame opens and one when it closes, whatever
    // the number of records.
    module.StateChanged.AddListener(Self(), [&](SeasonInstance*, ASeasonModule*) { ++refreshes; });
    // An offer without a list counts as 0, so the checks need not tell a missing list from an
    // empty one.
    const auto entries = [&](const char* offer) {
        const std::vector<SaleTriggerMetadata>* held = trigger->TryGet(*Load<ABaseOfferDefinitionProvider<>>(offer));
        return held ? held->size() : 0;
    };
    EXPECT_EQ(entries("Coin1"), 0u);

    SkipTo(At(3, 1));
    EXPECT_TRUE(module.IsActive());
    EXPECT_EQ(entries("Coin1"), 1u);
    EXPECT_EQ(entries("Coin2"), 1u);
    EXPECT_EQ(entries("Coin3"), 0u);
    // The cast turns the module into the interface pointer that the entry keeps, so that both
    // sides compare as the same type.
    EXPECT_EQ(trigger->TryGet(*Load<ABaseOfferDefinitionProvider<>>("Coin1"))->front().Owner.Get(),
              static_cast<ISaleTriggerOwner*>(&module));
    EXPECT_EQ(refreshes, 1);

    // The frame's end has no TimeSpan and so falls on the season's end, one day after the start.
    // The entries must be gone by then, because the trigger is an asset that outlasts the season.
    SkipTo(At(3, 2));
    EXPECT_FALSE(module.IsActive());
    EXPECT_EQ(entries("Coin1"), 0u);
    EXPECT_EQ(entries("Coin2"), 0u);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(SeasonalModulesTest, AResetPaysForEveryUnitHeldInTheClaimWindowOrWithSeveralCurrenciesInItsOwn) {
    Boot(std::string(SEASONS) + R"(
  Gold: !CurrencyDefinitionInt {AnalyticsID: gold}
  Silver: !CurrencyDefinitionInt {AnalyticsID: silver}
  Copper: !CurrencyDefinitionInt {AnalyticsID: copper}
  Gems: !CurrencyDefinitionInt {AnalyticsID: gems}
  Solo: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: solo, StartDate: "2024-03-01T00:00:00Z", Duration: 86400}]
    ModulesTemplates:
      - !ResetCurrencyOnSeasonEndModule
        ID: S/Reset
        OpenCompensationWindow: true
        CompensationWindow: S/Compensation
        Currencies: [{CurrencyDefinition: S/Gold, ResetToAmount: 10, CompensateOnReset: true,
                      CompensationPerUnit: {Records: [{Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 1}}]}}]
  Duo: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: duo, StartDate: "2024-03-05T00:00:00Z", Duration: 86400}]
    ModulesTemplates:
      - !ResetCurrencyOnSeasonEndModule
        ID: S/Reset
        OpenCompensationWindow: true
        CompensationWindow: S/Compensation
        Currencies:
          - {CurrencyDefinition: S/Silver, CompensateOnReset: true,
             CompensationPerUnit: {Records: [{Preset: !CurrencyRewardPreset {Currency: S/Coins, Amount: 2}}]}}
          - {CurrencyDefinition: S/Copper, CompensateOnReset: true,
             CompensationPerUnit: {Records: [{Preset: !CurrencyRewardPreset {Currency: S/Gems, Amount: 1}}]}}
)");
    // Counts the claim windows that are open. Both default claim windows in the fixture use this
    // definition, so either kind of claim is seen.
    const auto claimWindows = [] {
        return std::ranges::count_if(AGame::Service<WindowManager>()->OpenedWindows(),
                                     [](const Ref<WindowDetail>& each) {
                                         return each->GetWindowDefinition() == Load<WindowDefinition>("ClaimWindow");
                                     });
    };
    Pocket("Gold").Set(120);
    Pocket("Silver").Set(4);
    Pocket("Copper").Set(3);

    // Neither season here sets ClearManually, so the modules reset and pay during the skip and the
    // compensation task is not run.
    SkipTo(At(3, 2));
    ASSERT_EQ(StateOf("solo"), "Ended");
    EXPECT_EQ(Pocket("Gold").Value(), 10);
    // Gold drops from 120 to its ResetToAmount of 10, so 110 are taken, but the payment is 120 *
    // 1.
    EXPECT_EQ(Pocket("Coins").Value(), 120) << "every unit held, not only those taken";
    EXPECT_EQ(claimWindows(), 1) << "a single reward goes to the claim window";
    // Solo names a compensation window too, but with one currency it is not used.
    EXPECT_TRUE(CompensationWindows().empty());
    EXPECT_TRUE(Compensated("solo"));

    SkipTo(At(3, 6));
    ASSERT_EQ(StateOf("duo"), "Ended");
    EXPECT_EQ(Pocket("Silver").Value(), 0);
    EXPECT_EQ(Pocket("Copper").Value(), 0);
    // The 120 from solo and 4 silver at 2 coins make 128; the 3 copper are paid in gems.
    EXPECT_EQ(Pocket("Coins").Value(), 128);
    EXPECT_EQ(Pocket("Gems").Value(), 3);
    ASSERT_EQ(CompensationWindows().size(), 1u) << "several currencies are paid silently and shown in their own window";
    // Still the window from solo, which nobody has closed; duo adds none.
    EXPECT_EQ(claimWindows(), 1);
    const auto* window =
        Cast<SeasonCurrencyCompensationWindowController>(CompensationWindows().front()->GetWindowController());
    ASSERT_TRUE(window && window->HasContext());
    // One entry each for silver and copper, the currencies that duo reset.
    EXPECT_EQ(window->CurrentContext().CurrenciesBeforeReset.size(), 2u);
    EXPECT_EQ(window->CurrentContext().ParentSeason.Get(), &Named("duo"));
    EXPECT_TRUE(Compensated("duo"));
}

}  // namespace
}  // namespace Entities
