#include "App/StandIns/LocalConsent.h"
#include "App/StandIns/LocalMediation.h"
#include "App/StandIns/LocalUrlOpener.h"
#include "Engine/Device/Device.h"
#include "Engine/Localization/Localization.h"
#include "Engine/Storage/Files.h"
#include "Entities/GameTest.h"
#include "Korrin/Consent/ConsentManager.h"

namespace Entities {
namespace {

class ConsentStartTest : public GameTest {};

/// What a browser shows for the last address opened: only a file's address can be read without a network.
std::string LastOpenedPage() {
    // Needs at least one opened address, since back() on an empty list is undefined; tap a page
    // link first.
    const std::string& address = App::LocalUrlOpener::OpenedUrls().back();
    if (!address.starts_with("file://")) return "not a page of the phone: " + address;
    std::string path;
    for (size_t i = std::string_view("file://").size(); i < address.size(); ++i) {
        // Undoes percent encoding: in "a%20b" the digits 20 are read as hex 32, a space, and i
        // skips both digits.
        if (address[i] != '%') {
            path += address[i];
            continue;
        }
        path += static_cast<char>(std::stoi(address.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    // A missing file comes back as text too, so a failed match prints the path that was tried.
    return Files::Read(path).value_or("no file at " + path);
}

TEST_F(ConsentStartTest, TheFirstStartAsksTheTermsAndThenTheGamesOwnQuestionAndLaterStartsAskNothing) {
    Launch({.AskConsent = true});
    Play().WaitForText("privacy policy");
    EXPECT_FALSE(App::GameState::Shows("Reject")) << "the terms can only be accepted";
    Play().Tap("PrivacyPolicy");
    EXPECT_THAT(LastOpenedPage(), testing::HasSubstr("<h1>Lanternkeep: privacy policy</h1>"));
    Play().Tap("Terms");
    EXPECT_THAT(LastOpenedPage(), testing::HasSubstr("<h1>Lanternkeep: terms of service</h1>"));
    // The locale changes while the popup is open, so the same two buttons must now lead to the
    // German pages.
    Engine::Localization::SelectLocale(*Engine::Localization::FindLocale("de"));
    Play().Tap("PrivacyPolicy");
    EXPECT_THAT(LastOpenedPage(), testing::HasSubstr("<h1>Lanternkeep: Datenschutzerklärung</h1>"));
    Play().Tap("Terms");
    EXPECT_THAT(LastOpenedPage(), testing::HasSubstr("Juwelen, Münzen und andere Gegenstände"));
    // English has to return before the wait for "adverts you see" below, which is matched in
    // English.
    Engine::Localization::SelectLocale(*Engine::Localization::FindLocale("en"));
    EXPECT_TRUE(App::GameState::Shows("Accept")) << "reading the pages answers nothing";
    Play().Tap("Accept");
    Play().WaitForText("adverts you see");
    Play().Tap("Reject");
    WaitForMenu();
    EXPECT_TRUE(ConsentManager::PPToSConsentReceived());
    // Displayed but not received tells a refusal apart from a question that was never put.
    EXPECT_TRUE(ConsentManager::PersonalizedAdsConsentDisplayed());
    EXPECT_FALSE(ConsentManager::PersonalizedAdsConsentReceived());
    EXPECT_EQ(*App::LocalMediation::Current()->Describe().Find("consent"), Json(false)) << "the networks were told";

    Restart();
    EXPECT_FALSE(App::GameState::Shows("Accept"));
}

// Where nothing opens the pages, as on a desktop without a browser, the popup says so and where each page is.
TEST_F(ConsentStartTest, APageThatNothingOpensIsNamedOnThePopupWithItsAddress) {
    Launch({.AskConsent = true});
    Play().WaitForText("privacy policy");
    EXPECT_FALSE(App::GameState::Shows("NotOpened"));
    Device::SimulateUrlOpening(false);
    Play().Tap("PrivacyPolicy");
    // The address is matched in two pieces because the folders between them depend on the machine.
    Play().WaitForText("No browser opened the page. It is at file://");
    Play().WaitForText("/Consent/Pages/Privacy.en.html");
    Engine::Localization::SelectLocale(*Engine::Localization::FindLocale("de"));
    Play().Tap("Terms");
    Play().WaitForText("Kein Browser hat die Seite geöffnet. Du findest sie unter file://");
    Play().WaitForText("/Consent/Pages/Terms.de.html");
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("Could not open 'file://")));
    Engine::Localization::SelectLocale(*Engine::Localization::FindLocale("en"));
    Device::SimulateUrlOpening(std::nullopt);
    EXPECT_TRUE(App::GameState::Shows("Accept")) << "the player can still accept";
}

TEST_F(ConsentStartTest, AConsentServiceThatTimesOutHoldsTheStartWithAWayToQuit) {
    // The mode is set before launch so that the start's first consent request already meets it.
    Launch({.BeforeLaunch = [] { App::LocalConsent::SetMode(App::LocalConsent::Mode::TimeOut); }});
    Play().WaitForText("Internet connection is necessary");
    // An absent menu proves something only after time has passed in which it could have appeared.
    Play().Wait(3);
    EXPECT_FALSE(App::GameState::Shows("MainMenu"));
    Play().Tap("Quit");
    EXPECT_TRUE(Application::QuitRequest().has_value());
    // ElementsAre with one matcher also fails if a second error was logged.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Consent form error 4")));
}

}  // namespace
}  // namespace Entities
