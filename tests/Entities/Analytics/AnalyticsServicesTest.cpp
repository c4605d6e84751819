#include "Engine/Scene/Scene.h"
#include "Entities/GameTest.h"
#include "Entities/LoggedEvent.h"
#include "Korrin/Analytics/InstallTracker.h"
#include "Korrin/Analytics/SessionRecording.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/Loader/ALoadItemDefinition.h"
#include "Korrin/Offers/IOfferManager.h"
#include "Korrin/Purchasing/InstallTrackerPurchasing.h"
#include "Korrin/Purchasing/PurchaseTracking.h"

namespace Entities {
namespace {

class AnalyticsServicesTest : public GameTest {
public:
    static Weak<Korrin::SessionRecordingManager> Recording() {
        return Korrin::AGame::TryGetService<Korrin::SessionRecordingManager>();
    }
};

// Session recording comes up with the game, off, with its settings; the player's standing survives a restart.
TEST_F(AnalyticsServicesTest, SessionRecordingIsRegisteredWithItsSettingsAndKeepsThePlayersStanding) {
    Boot();
    ASSERT_TRUE(Recording());
    const Ref<Korrin::SessionRecordingSettings> settings = Recording()->Settings();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->Enabled());
    EXPECT_TRUE(settings->APIKey().empty()) << "a credential is never authored";
    EXPECT_EQ(settings->Triggers().size(), 3u);
    EXPECT_FALSE(Recording()->IsRecording());
    EXPECT_EQ(Recording()->GetUserTrackedState(), Korrin::UserTrackedState::Undefined);

    Recording()->SetUserTrackedState(Korrin::UserTrackedState::NotTracked);
    Recording()->SetSessionCooldown(3);
    Play().RunFrames(2);
    Restart();
    ASSERT_TRUE(Recording());
    EXPECT_EQ(Recording()->GetUserTrackedState(), Korrin::UserTrackedState::NotTracked);
    EXPECT_EQ(Recording()->SessionCooldown(), 3);
}

// The install tracker's wrapper, with its delivery point for links and its purchase part, and the publisher's step
// load at every start; the purchase part hears the tracker of locally started purchases beside it.
TEST_F(AnalyticsServicesTest, TheInstallTrackersWrapperAndThePublishersStepLoadAtStart) {
    Boot();
    const std::vector<Korrin::InstallTrackerManager*> trackers = Scene::FindComponents<Korrin::InstallTrackerManager>();
    ASSERT_EQ(trackers.size(), 1u);
    EXPECT_EQ(trackers[0]->AppID(), "com.lanternkeep.game");
    ASSERT_EQ(trackers[0]->Components().size(), 2u);
    EXPECT_TRUE(Cast<Korrin::InstallTrackerDeepLinkingComponent>(trackers[0]->Components()[0].Get()));
    ASSERT_TRUE(Cast<Korrin::InstallTrackerIAPConnector>(trackers[0]->Components()[1].Get()));
    EXPECT_TRUE(trackers[0]->Components()[1]->Initialize().IsDone()) << "it has nothing to wait for";
    const auto purchases = Scene::FindComponents<Korrin::InstallTrackerPurchaseTracker>();
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]->Purchases(), Korrin::AGame::TryGetService<Korrin::ILocallyInitiatedPurchases>().Get());
    EXPECT_EQ(Assets::Load<Korrin::ALoadItemDefinition>("Load/Framework/Publisher")->CurrentState(),
              Korrin::LoadItemState::Completed);
}

// The offer window's cards report the offer that the player takes, by its id.
TEST_F(AnalyticsServicesTest, AnOfferCardReportsTheOfferItGave) {
    Boot();
    const auto energy = Assets::Load<Korrin::ABaseCurrencyDefinition>("Currencies/Energy");
    ASSERT_TRUE(Korrin::AGame::Service<Korrin::IOfferManager>()->DisplayOffer({{energy, 40}}));
    Play().WaitFor("Buy");
    EXPECT_EQ(LoggedCount(Play(), "OfferConsumed"), 0);
    Play().Tap("Buy");
    EXPECT_THAT(LoggedEvent(Play(), "OfferConsumed"), testing::HasSubstr(R"("offer":"energy_refill")"));
}

}  // namespace
}  // namespace Entities
