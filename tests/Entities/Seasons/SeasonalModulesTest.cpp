#include "Entities/Analytics/EngagementTimeTracker.h"
#include "Entities/Quests/QuestInstance.h"
#include "Entities/Quests/QuestManager.h"
#include "Entities/Quests/SeasonalityTimedQuestCategory.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Entities/Seasons/SeasonCompensation.h"
#include "Entities/Seasons/SeasonTest.h"
#include "Entities/Seasons/SeasonalOffersModule.h"
#include "Entities/Seasons/SeasonalQuestModule.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/Conditions/Requirements.h"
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
    Ref<TryClearSeasonCurrenciesAndCompensate> Task;
};

REFLECT(CompensationTaskHolder, Asset) {
    FIELD(Task);
}

namespace {

const DateTime FEB_20(2024, 2, 20, 0, 0, 0, DateTimeKind::Utc);

DateTime At(int month, int day) {
    return DateTime(2024, month, day, 0, 0, 1, DateTimeKind::Utc);
}

/// Spring runs from 1 March for two weeks, announced two days before and with a day of overtime; it holds the shop,
/// the quests and a hand-cleared reset of tokens. Summer, from 20 March, clears shells by hand; autumn, from 10 April,
/// resets pebbles itself. Each unit pays coins: 3 a token, 2 a shell, 1 a pebble.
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
    ClearingStrategy: ClearAll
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
    SeasonalModulesTest() : SeasonTest(FEB_20) {}

    void AddServices() override {
        AddService<BaseCurrencyManager>();
        Await(New<SequencerInitializer>()->Load({}));
        AddService<GlobalRewardClaimer>("{DefaultClaimWindow: S/ClaimWindow, DefaultSimpleOverlayClaimWindow: "
                                        "S/ClaimWindow, Claimers: [" +
                                        claimers + "]}");
        LoadTemplate("components: [!WindowManager {TopUI: '#Top', MainUI: '#Main', BottomUI: '#Bottom'}]\n"
                     "children: [{name: Top}, {name: Main}, {name: Bottom}]");
        AddService<EngagementTimeTracker>("{EngagementTimeSecondsVariable: S/Seconds, TrackingStartTimestampVariable: "
                                          "S/Started}");
        AddService<GameQuestManager>("{QuestsDataVariable: S/QuestSave, QuestCategories: [S/Daily]}");
        AddService<OfferManager>();
    }

    static CurrencyPocket& Pocket(const std::string& name) {
        return *AGame::Service<ICurrencyManager>()->GetCurrencyPocket(Load<ABaseCurrencyDefinition>(name));
    }
    static SeasonInstance& Named(const std::string& id) {
        return *Seasons().TryGetSeason([&](const SeasonInstance& season) { return season.ID()->ID() == id; });
    }
    static ResetCurrencyOnSeasonEndModule& Reset(const std::string& season) {
        return *Named(season).TryGetModule<ResetCurrencyOnSeasonEndModule>();
    }
    /// Runs the menu's task as the popup queue would.
    void Compensate() {
        Await(Load<CompensationTaskHolder>("Task")->Task->Execute({}));
        RunFrames(2);
    }
    /// The compensation windows that are open.
    static std::vector<WindowDetail*> CompensationWindows() {
        std::vector<WindowDetail*> windows;
        for (const Ref<WindowDetail>& window : AGame::Service<WindowManager>()->OpenedWindows()) {
            if (window->Definition() == Load<WindowDefinition>("Compensation")) windows.push_back(window.Get());
        }
        return windows;
    }
    static bool Compensated(const std::string& season) { return Reset(season).SaveData()->WasCompensated(); }

    std::string claimers = "!GlobalWalletRewardClaimer {}";
};


TEST_F(SeasonalModulesTest, TheModuleRequirementAnnouncesEveryChangeOfItsSeasonInAndOutOfTheActiveStates) {
    AddContent("S", std::string("assets:") + SAVE + SEASONS);
    LoadGlobalData();
    const Ref<IRequirement> requirement = Load<SharedRequirementDefinition>("Active")->Requirement();
    int heard = 0;
    requirement->StartListening(Action<>(Self(), [&] { ++heard; }));
    EXPECT_EQ(heard, 0);
    Start();
    EXPECT_EQ(heard, 1) << "the seasons that started with the service are announced once it is there";
    SceneObject& view = Spawn(R"(components:
  - !ToggleActiveObjects {}
  - !SeasonController {Components: [!ToggleWhenSeasonActiveSeasonComponent {Toggle: "#"}]})");
    view.GetComponent<SeasonController>()->SetSeason(&Named("spring"));
    struct Step {
        DateTime When;
        const char* Spring;
        bool Met;
        int Heard;
        bool Toggle;  ///< The season-active view.
    };
    const Step steps[] = {
        {FEB_20, "Upcoming", false, 0, false},
        {At(2, 28), "Announced", false, 1, true},
        {At(3, 1), "InProgress", true, 1, true},
        {At(3, 15), "Overtime", true, 1, true},
        {At(3, 16), "Ended", false, 1, false},
        {At(3, 18), "Ended", false, 0, false},  // Summer is announced, and has no shop.
    };
    for (const Step& step : steps) {
        heard = 0;
        SkipTo(step.When);
        EXPECT_EQ(std::string(EnumName(Named("spring").CurrentState())), step.Spring);
        EXPECT_EQ(requirement->Evaluate(), step.Met) << step.Spring;
        EXPECT_EQ(heard, step.Heard) << step.Spring;
        EXPECT_EQ(view.GetComponent<ToggleActiveObjects>()->State(), step.Toggle) << step.Spring;
    }
    EXPECT_EQ(std::string(EnumName(Named("summer").CurrentState())), "Announced");
    requirement->StopListening(Action<>(Self(), [&] { ++heard; }));
}

TEST_F(SeasonalModulesTest, EndedSeasonsClearedByHandArePaidOnceInOneWindowAndTheOthersPayThemselves) {
    Boot(SEASONS);
    Pocket("Tokens").Set(10);
    Pocket("Shells").Set(5);
    Pocket("Pebbles").Set(7);
    struct Step {
        const char* What;
        DateTime When;
        int Coins;
        size_t Windows;
        bool SpringPaid;
        bool SummerPaid;
    };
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
        Compensate();
        EXPECT_EQ(Pocket("Coins").Value(), step.Coins) << step.What;
        EXPECT_EQ(CompensationWindows().size(), step.Windows) << step.What;
        EXPECT_EQ(Compensated("spring"), step.SpringPaid) << step.What;
        EXPECT_EQ(Compensated("summer"), step.SummerPaid) << step.What;
    }
    EXPECT_TRUE(Compensated("autumn"));
    EXPECT_EQ(Pocket("Pebbles").Value(), 0) << "a currency that resets itself is taken back";
    EXPECT_EQ(Pocket("Tokens").Value(), 10) << "a currency cleared by hand is left as it is";
    EXPECT_EQ(Pocket("Shells").Value(), 5);
    Reboot();
    Compensate();
    EXPECT_EQ(Pocket("Coins").Value(), 47) << "paid once, across a restart";
    EXPECT_TRUE(CompensationWindows().empty());
}

TEST_F(SeasonalModulesTest, TwoSeasonsEndedTogetherShareOneWindowAndARefusedClaimMarksNothing) {
    claimers = "";
    Boot(SEASONS);
    Pocket("Tokens").Set(10);
    Pocket("Shells").Set(5);
    SkipTo(At(4, 5));
    Compensate();
    TakeErrors();
    EXPECT_EQ(Pocket("Coins").Value(), 0);
    EXPECT_TRUE(CompensationWindows().empty());
    EXPECT_FALSE(Compensated("spring"));
    EXPECT_FALSE(Compensated("summer"));
    Quit();
    claimers = "!GlobalWalletRewardClaimer {}";
    Start();
    Compensate();
    EXPECT_EQ(Pocket("Coins").Value(), 40) << "the later run pays what the refused one could not";
    ASSERT_EQ(CompensationWindows().size(), 1u);
    EXPECT_TRUE(Compensated("spring"));
    EXPECT_TRUE(Compensated("summer"));
    auto* window = Cast<SeasonCurrencyCompensationWindowController>(CompensationWindows().front()->Controller());
    ASSERT_TRUE(window && window->HasContext());
    const SeasonCompensationWindowContext& context = window->CurrentContext();
    ASSERT_TRUE(context.CompensationReward);
    EXPECT_EQ(CurrencyRewardsExtensionMethods::FlattenAndSimplifyCurrenciesToList(context.CompensationReward).size(),
              1u)
        << "both seasons' coins in one";
    EXPECT_EQ(context.ParentSeason.Get(), nullptr);
}

}  // namespace
}  // namespace Entities
