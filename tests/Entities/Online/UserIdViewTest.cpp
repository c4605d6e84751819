#include "Engine/Input/Clipboard.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Entities/GameTest.h"
#include "Korrin/Data/Variables/AVariable.h"

namespace Entities {
namespace {

class UserIdViewTest : public GameTest {
protected:
    static int Showing(std::string_view part) {
        int count = 0;
        for (const Text* text : Scene::FindComponents<Text>()) {
            if (text->Owner().ActiveInHierarchy() && text->GetText().find(part) != std::string::npos) ++count;
        }
        return count;
    }
    void OpenAccountWindow() {
        Play().Tap("Settings");
        Play().WaitFor("Account");
        Play().Tap("Account");
        Play().WaitFor("Copy");
        Play().Wait(1);  // The window opens before its buttons take taps.
    }
};

// The account window shows the player's id and copies it, with a hint beside the row; opened again, it shows and copies
// the id as it is then.
TEST_F(UserIdViewTest, TheIdIsShownAndCopiedWithAHintEachTimeTheWindowOpens) {
    Boot();
    const auto id = Assets::Load<AVariable<std::string>>("Online/Account/PlayerId");
    for (const std::string player : {"first-player-id", "second-player-id"}) {
        id->SetValue(player);
        OpenAccountWindow();
        EXPECT_EQ(Showing(player), 1);
        Clipboard::SetText("");
        Play().Tap("Copy");
        Play().Wait(0.2);
        EXPECT_EQ(Clipboard::Text(), player);
        EXPECT_EQ(Showing("Copied"), 1) << player;
        Play().Back();
        Play().Wait(2);
        Play().Back();
        Play().Wait(2);
    }
}

}  // namespace
}  // namespace Entities
