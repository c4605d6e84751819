#include "App/Playtest/GameState.h"
#include "Engine/Scene/Scene.h"
#include "Entities/GameTest.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Loadout/Armory/ArmoryScreenController.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {
namespace {

using App::GameState::Shows;

class RosterViewsTest : public GameTest {
public:
    void OpenRoster() {
        Play().Tap("Towers");
        Play().WaitFor("OpenArmory");
    }
};

TEST_F(RosterViewsTest, EveryTowerHasAWindowAtItsFirstAndLastLevel) {
    Boot();
    for (const Ref<ARedadDefinition>& tower : LoadoutManager::AllTowers()) {
        for (const int level : {1, tower->MaxLoadoutLevel()}) {
            tower->SetCurrentLoadoutLevel(level);
            AGame::Service<LoadoutManager>()->RedadWindow()->OpenWindow(tower);
            Play().WaitFor("Tower");
            EXPECT_EQ(std::ranges::count(App::GameState::VisibleTexts(), "Top level"), level > 1) << tower->UniqueID();
            Play().Back();
            Play().WaitFor("Play");
        }
    }
}

TEST_F(RosterViewsTest, ALockedTowerSaysWhyInsteadOfOpeningAndANewOneIsNewUntilTheArmoryIsLeft) {
    Boot();
    const auto badge = Assets::Load<GlobalNotificationHolder>("Badges/Armory");
    LoadoutManager::UnlockedTowers().front()->SetIsNew(true);
    OpenRoster();
    Play().Tap("Right/Card/Locked");
    Play().Wait(0.5);
    EXPECT_FALSE(Shows("Tower"));
    EXPECT_EQ(std::ranges::count(App::GameState::VisibleTexts(), "Still locked"), 1);

    Play().Tap("OpenArmory");
    Play().WaitFor("Back");
    std::vector<int> levels;
    for (const ArmoryRedadSection* section : Scene::FindComponents<ArmoryRedadSection>()) {
        levels.push_back(*section->RedadDefinition()->UnlockProfileLevel);
    }
    EXPECT_GT(levels.size(), 1u);
    EXPECT_TRUE(std::ranges::is_sorted(levels));
    EXPECT_EQ(badge->TotalNotificationsCount(), 1);

    Play().Back();
    Play().WaitFor("OpenArmory");
    EXPECT_EQ(badge->TotalNotificationsCount(), 0);
}

}  // namespace
}  // namespace Entities
