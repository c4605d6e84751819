#include "App/StandIns/LocalConsent.h"
#include "App/StandIns/LocalMediation.h"
#include "App/StandIns/LocalUrlOpener.h"
#include "Entities/GameTest.h"
#include "Korrin/Consent/ConsentManager.h"

namespace Entities {
namespace {

class ConsentStartTest : public GameTest {};

TEST_F(ConsentStartTest, TheFirstStartAsksTheTermsAndThenTheGamesOwnQuestionAndLaterStartsAskNothing) {
    Launch({.AskConsent = true});
    Play().WaitForText("privacy policy");
    EXPECT_FALSE(App::GameState::Shows("Reject")) << "the terms can only be accepted";
    Play().Tap("PrivacyPolicy");
    Play().Tap("Terms");
    EXPECT_THAT(App::LocalUrlOpener::OpenedUrls(),
                testing::IsSupersetOf({"https://lanternkeep.example/privacy", "https://lanternkeep.example/terms"}));
    EXPECT_TRUE(App::GameState::Shows("Accept")) << "reading the pages answers nothing";
    Play().Tap("Accept");
    Play().WaitForText("adverts you see");
    Play().Tap("Reject");
    WaitForMenu();
    EXPECT_TRUE(ConsentManager::PPToSConsentReceived());
    EXPECT_TRUE(ConsentManager::PersonalizedAdsConsentDisplayed());
    EXPECT_FALSE(ConsentManager::PersonalizedAdsConsentReceived());
    EXPECT_EQ(*App::LocalMediation::Current()->Describe().Find("consent"), Json(false)) << "the networks were told";

    Restart();
    EXPECT_FALSE(App::GameState::Shows("Accept"));
}

TEST_F(ConsentStartTest, AConsentServiceThatTimesOutHoldsTheStartWithAWayToQuit) {
    Launch({.BeforeLaunch = [] { App::LocalConsent::SetMode(App::LocalConsent::Mode::TimeOut); }});
    Play().WaitForText("Internet connection is necessary");
    Play().Wait(3);
    EXPECT_FALSE(App::GameState::Shows("MainMenu"));
    Play().Tap("Quit");
    EXPECT_TRUE(Application::QuitRequest().has_value());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Consent form error 4")));
}

}  // namespace
}  // namespace Entities
