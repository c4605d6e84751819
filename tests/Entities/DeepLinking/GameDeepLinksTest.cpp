#include "App/StandIns/LocalAppLinks.h"
#include "Engine/UI/ScrollView.h"
#include "Entities/DeepLinking/MainMenuPreparer.h"
#include "Entities/GameTest.h"
#include "Entities/Shop/ShopPanel.h"
#include "Entities/SpecialOffers/SpecialOfferDefinitions.h"
#include "Entities/SpecialOffers/SpecialOfferManager.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/TaskQueue/TaskQueueDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A queue that no view starts: its popup opens only when a test runs it.
constexpr const char* QUEUE = R"(assets:
  Queue: !TaskQueueDefinition
    Tasks: [!OpenWindowTask {WindowDefinition: Rewards/DailyWindow/DailyRewards, Priority: 5}]
  Setup: !AppStatePrepareSetup
    Preparers: [!MainMenuPreparer {MainMenuScreen: Screens/MainMenu, MainTaskQueue: Tests/Links/Queue}]
)";

class GameDeepLinksTest : public GameTest {
public:
    GameDeepLinksTest() { AddContent("Tests/Links", QUEUE); }

    /// As the system hands a link over, and a second for the game to go to the menu and open what it names.
    void Follow(const std::string& url) {
        Json answer = Json::MakeObject();
        App::LocalAppLinks::Steer({url}, answer);
        Play().Wait(3);
    }
    std::vector<std::string> TakeWarnings() {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_warnings, {});
    }
    static WindowManager& Windows() { return *AGame::Service<WindowManager>(); }
    static std::string Screen() { return AGame::Service<ScreenManager>()->CurrentScreenID(); }
    static bool IsOpen(const std::string& window) { return Windows().GetOpenedWindow(window) != nullptr; }
    static float ShopScrolled() {
        return AGame::Service<ViewExtensions>()->ShopView()->Owner().GetComponent<ScrollView>()->NormalizedPosition().y;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _warnings;
    Log::Listener _listener{[this](const LogEntry& entry) {
        const std::scoped_lock lock(_mutex);
        if (entry.Type == LogType::Warning &&
            (entry.Message.starts_with("[DeepLink]") || entry.Message.starts_with("[MainMenuPreparer]"))) {
            _warnings.push_back(entry.Message);
        }
    }};
};

TEST_F(GameDeepLinksTest, TheLinkThatStartsTheGameOpensThePassOnTheMenu) {
    App::LocalAppLinks::SetLaunchLink("lanternkeep://open?act=BattlePass");
    Launch().WaitFor("BattlePass");
    EXPECT_EQ(Screen(), "MainMenu");
}

TEST_F(GameDeepLinksTest, ThePassLinkFallsBackThroughItsParametersToTheRunningPass) {
    Boot();
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"&module=FrostPass", true},
        {"&module=%20%20&id=FrostPass", true},
        {"&module=+&id=+", true},
        {"&module=Nowhere", false},
        {"&module=FrostPassBoost", false},  // A module, but no pass.
    };
    for (const auto& [parameters, opens] : cases) {
        Follow("lanternkeep://open?act=BattlePass" + parameters);
        EXPECT_EQ(IsOpen("BattlePass"), opens) << parameters;
        Windows().CloseAllWindowsImmediately();
        Play().Wait(0.5);
    }
    EXPECT_THAT(TakeWarnings(), IsEmpty());
}

TEST_F(GameDeepLinksTest, AWindowLinkOpensOnlyAWindowThatNeedsNoContextAndElseWarns) {
    Boot();
    struct Case {
        std::string Parameters;
        std::string Opens;  ///< Empty: nothing does.
        std::vector<std::string> Warnings;
    };
    const std::string unresolved = "could not resolve window id";
    const std::vector<Case> cases = {
        {"&window=DailyRewards", "DailyRewards", {}},
        {"&id=%20&window=+DailyRewards+", "DailyRewards", {}},
        {"", "", {unresolved}},
        {"&id=Nowhere", "", {"Window definition with id 'Nowhere' not found", unresolved}},
        {"&id=SkipTier", "", {"Window 'SkipTier' cannot be opened without a context", unresolved}},
        // These have a made-up result to look at, but a link that opened one would show, and with the after-battle
        // window's video pay, a battle or a claim that never was.
        {"&id=AfterLevel", "", {"Window 'AfterLevel' cannot be opened without a context", unresolved}},
        {"&id=Claim", "", {"Window 'Claim' cannot be opened without a context", unresolved}},
        // Its load would put another copy in place of the saves, at a tap that anyone can ask for by link.
        {"&id=Migration", "", {"Window 'Migration' is not opened by a link", unresolved}},
    };
    for (const Case& each : cases) {
        Follow("lanternkeep://open?act=Window" + each.Parameters);
        EXPECT_EQ(Windows().OpenedWindows().size(), each.Opens.empty() ? 0u : 1u) << each.Parameters;
        if (!each.Opens.empty()) EXPECT_TRUE(IsOpen(each.Opens)) << each.Parameters;
        const std::vector<std::string> warnings = TakeWarnings();
        ASSERT_EQ(warnings.size(), each.Warnings.size()) << each.Parameters;
        for (size_t i = 0; i < warnings.size(); ++i) EXPECT_THAT(warnings[i], HasSubstr(each.Warnings[i]));
        Windows().CloseAllWindowsImmediately();
        Play().Wait(0.5);
    }
}

TEST_F(GameDeepLinksTest, TheShopLinkOpensAtItsSectionOrElseAtTheTop) {
    Boot();
    Follow("lanternkeep://open?act=Shop&section=nowhere");
    EXPECT_EQ(Screen(), "Shop");
    const float top = ShopScrolled();
    Follow("lanternkeep://open?act=Shop&section=+energy");
    EXPECT_EQ(Screen(), "Shop");
    EXPECT_LT(ShopScrolled(), top) << "scrolled down to the energy packs";
    Follow("lanternkeep://open?act=Shop");
    EXPECT_FLOAT_EQ(ShopScrolled(), top);
}

TEST_F(GameDeepLinksTest, TheSpecialOfferLinkOpensOnlyAnOfferOnSale) {
    Boot();
    // The starter pack comes after the third game.
    Assets::Load<PersistentIntVariable>("Saves/Battle/GamesPlayed")->SetValue(3);
    const auto offers = AGame::Service<SpecialOfferManager>();
    offers->UpdateActiveOffers();
    ASSERT_FALSE(offers->QueuedRedadOffers().empty());
    const SpecialOfferEntry queued = offers->QueuedRedadOffers().front();
    Follow("lanternkeep://open?act=SpecialOffer&offer=" + queued.Offer->OfferID());
    EXPECT_FALSE(IsOpen("Offer")) << "a queued offer is not on sale yet";

    offers->RedadOfferDisplayed(queued);
    for (const std::string& id : {std::string("nothing"), " " + queued.Offer->OfferID()}) {
        Follow("lanternkeep://open?act=SpecialOffer&offer=" + id);
        EXPECT_FALSE(IsOpen("Offer")) << id;
    }
    Follow("lanternkeep://open?act=SpecialOffer&offer=" + queued.Offer->OfferID());
    EXPECT_TRUE(IsOpen("Offer"));
}

TEST_F(GameDeepLinksTest, ThePreparerStopsTheMenusPopupsAndGivesUpWhenTheMenuNeverComes) {
    Boot();
    const Ref<TaskQueueDefinition> queue = Assets::Load<TaskQueueDefinition>("Tests/Links/Queue");
    const Ref<AppStatePrepareSetup> setup = Assets::Load<AppStatePrepareSetup>("Tests/Links/Setup");

    // On the menu with its popups running: they are cancelled and their window closes.
    queue->Execute();
    Play().WaitFor("DailyRewards");
    EXPECT_TRUE(Await(setup->TryPrepareState()));
    EXPECT_FALSE(queue->IsExecuting());
    Play().Wait(1);
    EXPECT_FALSE(IsOpen("DailyRewards"));

    // Elsewhere, with a queue that the menu never starts: after ten seconds the link is dropped.
    Follow("lanternkeep://open?act=Quests");
    ASSERT_EQ(Screen(), "Quests");
    const Task<bool> preparing = setup->TryPrepareState();
    Play().Wait(MainMenuPreparer::TIME_LIMIT - 1);
    EXPECT_FALSE(preparing.IsDone());
    EXPECT_EQ(Screen(), "MainMenu");
    EXPECT_FALSE(Await(preparing));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("MainMenu was not reached within 10 s")));

    // The given-up interrupt lets that queue's popups run after all.
    queue->Execute();
    Play().WaitFor("DailyRewards");
}

}  // namespace
}  // namespace Entities
