#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/GameServices/AuthenticationManager.h"
#include "Korrin/GameServices/AuthenticationViews.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

/// A migration window that counts its loads.
class CountingMigrationWindow final : public MigrationWindowController {
    REFLECTED(CountingMigrationWindow);

public:
    void OnLoadSavedDataButtonClicked() override { ++Loads; }
    int Loads = 0;
};

/// A sign-up window that remembers what it was told to show and counts its logins.
class NotingSignUpWindow final : public PlatformSignUpWindowController {
    REFLECTED(NotingSignUpWindow);

public:
    void ShowError(const std::string& error) override { Errors.push_back(error); }
    void OnLoginButtonClicked() override { ++Logins; }
    std::vector<std::string> Errors;
    int Logins = 0;
};

REFLECT(CountingMigrationWindow, MigrationWindowController) {}
REFLECT(NotingSignUpWindow, PlatformSignUpWindowController) {}

class AuthenticationWindowsTest : public WindowTest {
protected:
    AuthenticationWindowsTest() {
        Define("Migration", R"(!CountingMigrationWindow {CancelButton: "#Cancel", LoadSavedDataButton: "#Load"})", "",
               "{name: Cancel, components: [!Button {}]}, {name: Load, components: [!Button {}]}");
        Define("SignUp", R"(!NotingSignUpWindow {LoginButton: "#Login"})", "",
               "{name: Login, components: [!Button {}]}");
        Start();
    }

    static Button& ButtonOf(WindowDetail& window, const std::string& name) {
        return *window.GetWindowController()->Owner().Find(name)->GetComponent<Button>();
    }
};

// The migration window's buttons work while it is open: one asks for the load, the other closes it.
TEST_F(AuthenticationWindowsTest, TheMigrationWindowsButtonsLoadOrCloseIt) {
    const Ref<WindowDetail> window = Open("Migration");
    auto& controller = *Cast<CountingMigrationWindow>(window->GetWindowController());
    Button& load = ButtonOf(*window, "Load");
    load.ClickedSignal.Dispatch();
    EXPECT_EQ(controller.Loads, 1);

    ButtonOf(*window, "Cancel").ClickedSignal.Dispatch();
    RunSeconds(1);
    EXPECT_FALSE(Windows().IsWindowOpened(*Definition("Migration")));
}

// Each opening of the sign-up window clears its error first; its login button is pressed through to the game, and can
// be pressed only while the authentication service is there.
TEST_F(AuthenticationWindowsTest, TheSignUpWindowClearsItsErrorAndOffersTheLoginOnlyWithTheService) {
    const Ref<WindowDetail> window = Open("SignUp");
    auto& controller = *Cast<NotingSignUpWindow>(window->GetWindowController());
    Button& login = ButtonOf(*window, "Login");
    EXPECT_THAT(controller.Errors, ElementsAre(""));
    EXPECT_FALSE(login.IsInteractable()) << "no authentication service";
    login.ClickedSignal.Dispatch();
    EXPECT_EQ(controller.Logins, 1);

    AddService<AuthenticationManager>();
    controller.RefreshState();
    EXPECT_TRUE(login.IsInteractable());
    TakeWarnings();
}

}  // namespace
}  // namespace Korrin
