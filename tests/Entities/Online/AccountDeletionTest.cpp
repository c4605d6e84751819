#include "Engine/Application/Application.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Entities/GameTest.h"

namespace Entities {
namespace {

class AccountDeletionTest : public GameTest {
protected:
    static bool Shows(std::string_view part) {
        for (const Text* text : Scene::FindComponents<Text>()) {
            if (text->Owner().ActiveInHierarchy() && text->GetText().find(part) != std::string::npos) return true;
        }
        return false;
    }
};

// Without a backend to answer, the deletion fails: the player is told, and the game goes on rather than quitting.
TEST_F(AccountDeletionTest, ADeclinedDeletionDoesNothingAndAFailedOneIsToldWithoutQuitting) {
    Boot().Tap("Settings");
    Play().WaitFor("Account");
    Play().Tap("Account");
    Play().WaitFor("DeleteAccount");

    Play().Tap("DeleteAccount");
    Play().WaitFor("No");
    Play().Tap("No");
    Play().Wait(2);
    EXPECT_FALSE(Shows("Nothing deleted"));
    EXPECT_FALSE(Application::QuitRequest());

    Play().Tap("DeleteAccount");
    Play().WaitFor("Yes");
    Play().Tap("Yes");
    Play().WaitForText("Nothing deleted");
    Play().Wait(1);  // The window opens before its button takes taps.
    Play().Tap("Yes");
    Play().Wait(2);
    EXPECT_FALSE(Application::QuitRequest());
    Play().WaitFor("DeleteAccount");
}

}  // namespace
}  // namespace Entities
