/*
 * Plays the booted game through the player's profile: experience buys levels, levels give rewards
 * that are claimed in order, and avatars and names are chosen. A test that needs its own prices,
 * rewards or name lists replaces that content before it boots. It then acts through currency
 * pockets, the profile manager or pressed buttons, and reads the outcome from the manager, the
 * balances, the saved data's dirty flag and the texts on screen. Several tests restart the game to
 * see what loading makes of the saved state.
 */
#include "App/Playtest/GameState.h"
#include "Engine/Localization/Localization.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ListView.h"
#include "Engine/UI/TextField.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionsTranslator.h"
#include "Entities/Profile/AvatarDefinition.h"
#include "Entities/Profile/AvatarRewards.h"
#include "Entities/Profile/LocalProfileManager.h"
#include "Entities/Profile/ProfanityFilter.h"
#include "Entities/Profile/Views/AvatarSelectorController.h"
#include "Entities/Profile/Views/AvatarSelectorScrollView.h"
#include "Entities/Profile/Views/ChangeNameWindowController.h"
#include "Entities/Profile/Views/LevelUpRewardViews.h"
#include "Entities/Rewards/Claiming/RewardSummaryRevealController.h"
#include "Entities/Rewards/RewardTest.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/RewardUtils.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {
namespace {

using testing::Contains;
using testing::ElementsAre;

class ProfileTest : public RewardTest {
public:
    static LocalProfileManager& Profile() { return *LocalProfileManager::Find(); }
    static Ref<AvatarDefinition> Avatar(const std::string& name) {
        return Assets::Load<AvatarDefinition>("Profile/Avatars/" + name);
    }
    static bool HasBadge() {
        return Assets::Load<GlobalNotificationHolder>("Badges/LevelRewards")->OwnNotificationEnabled();
    }

    // Replaces the level content, so it has to come before Boot. The price is the body of a linear
    // function A * level + B, taken at the level being bought: "{A: 0, B: 10}" makes each level
    // cost 10. The doubled braces are fmt's escapes for single ones, and an empty generators
    // string leaves an empty list, so the levels have no generated rewards.
    void SetLevels(const std::string& price, const std::string& generators = "") {
        AddContent("Profile/Levels", fmt::format(R"(assets:
  Cost: !ProfileLvlUpCost {{PriceFunction: !LinearFunction {}}}
  Rewards: !ProfileLvlUpRewardsConfig {{RewardGenerators: [{}]}})",
                                                 price, generators));
    }
};

TEST_F(ProfileTest, EachLevelCostsItsOwnPriceAndOneGainIsAnnouncedOnce) {
    SetLevels("{A: 102.5, B: -102.5}");  // 100, 205, 310: halves go to the even multiple of five.
    Boot();
    std::vector<int> announced;
    Profile().OnLevelChanged.AddListener(&Profile(), [&](int level) { announced.push_back(level); });

    // One short of the 100 that level 2 costs, so nothing is bought yet.
    Pocket("ProfileXP")->Add(99);
    EXPECT_FALSE(HasBadge());
    // The total is now 614: 100 buys level 2, 205 buys level 3, and the 309 left is one short of
    // the 310 for level 4. Two levels in one gain must give a single announcement, carrying the
    // final level.
    Pocket("ProfileXP")->Add(1 + 205 + 309);
    EXPECT_THAT(announced, ElementsAre(3));
    EXPECT_EQ(Profile().CurrentExperience(), 309);
    EXPECT_TRUE(HasBadge());
    EXPECT_TRUE(Profile().IsLvlUpRewardClaimable(2));
    // Level 3 is reached, but its reward waits until that of level 2 is claimed.
    EXPECT_FALSE(Profile().IsLvlUpRewardClaimable(3));
    // Read before another frame runs, while the change is still waiting to be written.
    EXPECT_EQ(Profile().Data().DirtyFlagValue(), DirtyFlag::OnEndOfFrame);
}

TEST_F(ProfileTest, APriceBelowOneBuysNothing) {
    // Level 2 costs -10 * 2 + 30 = 10 and level 3 costs 0. The 50 therefore buys one level and
    // leaves 40; a price of zero stops the buying, which could otherwise go on without using
    // anything up.
    SetLevels("{A: -10, B: 30}");
    Boot();
    Pocket("ProfileXP")->Add(50);
    EXPECT_EQ(Profile().Level(), 2);
    EXPECT_EQ(Balance("ProfileXP"), 40);
}

TEST_F(ProfileTest, ExperienceThatNeverLandedBuysItsLevelsAtTheNextStartAndEachGetsAWindow) {
    Boot();
    // The silent add credits the experience without buying levels, which leaves the state of a
    // game that ended in between. The restart has to catch up on both levels.
    std::ignore = Pocket("ProfileXP")->AddSilent(200);
    EXPECT_EQ(Profile().Level(), 1);
    Play().Restart();
    for (const char* level : {"2", "3"}) {
        Play().WaitFor("Claim");
        EXPECT_THAT(App::GameState::VisibleTexts(), Contains(level));
        Press("Claim");
        Play().Wait(0.2);
    }
    WaitForMenu();
    EXPECT_EQ(Balance("Coins"), 100 + 150 + 200);
    EXPECT_TRUE(Profile().IsAvatarUnlocked(Avatar("Fox")));
    EXPECT_FALSE(HasBadge());
}

TEST_F(ProfileTest, ASavedClaimedLevelOfNoneBecomesTheFirstAndAnyOtherIsKept) {
    Boot();
    // The pairs are the saved value and the one expected after loading. The 4 is kept although the
    // player is at level 1, so loading does not cut the claimed level down to the level reached.
    for (const auto& [saved, loaded] : {std::pair{0, 1}, {1, 1}, {4, 4}}) {
        Profile().Data().SetMaxClaimedLvlUpReward(saved);
        Restart();
        EXPECT_EQ(Profile().MaxLvlUpClaimedLevel(), loaded) << saved;
        EXPECT_EQ(Profile().Level(), 1);
    }
}

// Each level-up window shows its rewards from its first frame, the second one too, which opens as the first closes.
// A level's reward waits for every one below it; the badge shows while one waits, and a claim already stored writes
// nothing but still puts the badge right.
TEST_F(ProfileTest, LevelRewardsAreClaimedInOrderAndTheBadgeShowsWhileOneWaits) {
    Boot();
    // The level is written straight into the data, so no experience is spent and no purchase runs.
    // Claims are kept as one highest level, so claiming 3 also covers the levels below it.
    Profile().Data().SetProfileLevel(5);
    Profile().SetLvlUpClaimed(3);
    const auto claimable = [] {
        std::vector<int> levels;
        // The range goes past both ends on purpose: 0 and 1 count as claimed from the start, and 6
        // is above the player's level 5.
        for (int level = 0; level <= 6; ++level) {
            if (Profile().IsLvlUpRewardClaimable(level)) levels.push_back(level);
        }
        return levels;
    };
    EXPECT_TRUE(Profile().IsLvlUpRewardClaimed(0) && Profile().IsLvlUpRewardClaimed(1));
    EXPECT_FALSE(Profile().IsLvlUpRewardClaimed(4));
    EXPECT_THAT(claimable(), ElementsAre(4));
    EXPECT_TRUE(HasBadge());
    Profile().SetLvlUpClaimed(4);
    EXPECT_THAT(claimable(), ElementsAre(5));
    EXPECT_TRUE(HasBadge());
    Profile().SetLvlUpClaimed(5);
    EXPECT_THAT(claimable(), ElementsAre());
    EXPECT_FALSE(HasBadge());

    // The earlier claims have marked the data as changed. It must be written out first, or the
    // flag could not show whether the repeated claim marks it again.
    Play().Wait(0.1);
    ASSERT_EQ(Profile().Data().DirtyFlagValue(), DirtyFlag::NoChange);
    // With nothing left to claim the badge is already off, so it is switched on by hand to show
    // that the repeated claim really sets it.
    Assets::Load<GlobalNotificationHolder>("Badges/LevelRewards")->SetOwnNotificationEnabled(true);
    Profile().SetLvlUpClaimed(5);
    EXPECT_EQ(Profile().Data().DirtyFlagValue(), DirtyFlag::NoChange);
    EXPECT_FALSE(HasBadge());
}

TEST_F(ProfileTest, ALevelUpWindowShowsItsRewardsFromItsFirstFrame) {
    Boot();
    std::ignore = Pocket("ProfileXP")->AddSilent(200);
    Play().Restart();
    for (const char* level : {"2", "3"}) {
        // Polling stops as soon as the window with this level is on screen. A fixed wait could run
        // past the opening and miss rewards that start out small.
        ASSERT_TRUE(Play().RunUntil([&] {
            const std::vector<std::string> texts = App::GameState::VisibleTexts();
            return App::GameState::Shows("Claim") && std::ranges::count(texts, std::string(level)) > 0;
        })) << level;
        const std::vector<ProfileLevelUpWindow*> windows = Scene::FindComponents<ProfileLevelUpWindow>();
        // By the time the second window shows its level, the first must be gone, or the search
        // below could look at the wrong one.
        ASSERT_EQ(windows.size(), 1u);
        const auto reveals = windows[0]->Owner().GetComponentsInChildren<RewardSummaryRevealController>();
        ASSERT_EQ(reveals.size(), 1u);
        const SceneObject* entries = reveals[0]->Owner().Find("Entries");
        ASSERT_TRUE(entries && entries->ChildCount() > 0) << level;
        for (int i = 0; i < entries->ChildCount(); ++i)
            EXPECT_EQ(entries->Child(i).LocalScale(), Vectors::ONE) << "level " << level << ", reward " << i;
        Press("Claim");
        Play().Wait(0.2);
    }
}

TEST_F(ProfileTest, TheRoadPaysTheRollThatItShows) {
    // The amount is drawn at random between 100 and 999, so a second draw at claim time would
    // almost surely differ from the one displayed.
    SetLevels("{A: 0, B: 10}", R"(!BundleDefinition {UniqueID: Roll,
        Records: [!RangeCurrencyRewardPreset {Currency: Currencies/Rerolls, MinAmount: 100, MaxAmount: 999}]})");
    Boot();
    Pocket("ProfileXP")->Add(10);
    // Starting from zero makes the balance after the claim equal to the amount paid.
    Pocket("Rerolls")->Set(0);
    Press("Keeper");
    Play().WaitFor("Claim");
    // The texts are collected before the claim, because the row may change once it is paid.
    const std::vector<std::string> shown = App::GameState::VisibleTexts();
    Press("Claim");
    EXPECT_GE(Balance("Rerolls"), 100);
    EXPECT_THAT(shown, Contains(std::to_string(Balance("Rerolls"))));
    EXPECT_FALSE(App::GameState::Shows("Claim"));
}

TEST_F(ProfileTest, ARefusedRewardLeavesItsLevelUnclaimed) {
    // The avatar reward names no avatar, so the bundle cannot be claimed.
    SetLevels("{A: 0, B: 10}", "!BundleDefinition {UniqueID: Broken, Records: [!AvatarRewardPreset {}]}");
    Boot();
    Pocket("ProfileXP")->Add(10);
    Press("Keeper");
    Press("Claim");
    // Errors reported along the way are taken here without being checked; the test is about the
    // level staying claimable.
    TakeErrors();
    EXPECT_TRUE(Profile().IsLvlUpRewardClaimable(2));
}

// The level-up windows come for every level still unclaimed, also after a refused claim; only the lowest one pays.
TEST_F(ProfileTest, EveryUnclaimedLevelGetsItsWindowEvenAfterARefusal) {
    SetLevels("{A: 0, B: 10}", "!BundleDefinition {UniqueID: Broken, Records: [!AvatarRewardPreset {}]}");
    Boot();
    // At 10 a level, 20 buys levels 2 and 3, and the restart brings a window for each.
    std::ignore = Pocket("ProfileXP")->AddSilent(20);
    Play().Restart();
    for (const char* level : {"2", "3"}) {
        ASSERT_TRUE(Play().RunUntil([&] {
            return App::GameState::Shows("Claim") && std::ranges::count(App::GameState::VisibleTexts(), level) > 0;
        })) << level;
        Press("Claim");
        Play().Wait(0.2);
    }
    TakeErrors();
    // Since claims are stored as one highest level, recording level 3 here would also mark level 2
    // as claimed and lose its refused reward.
    EXPECT_TRUE(Profile().IsLvlUpRewardClaimable(2));
    EXPECT_FALSE(Profile().IsLvlUpRewardClaimed(3));
}

TEST_F(ProfileTest, ALevelAlsoPaysTheTowersThatItUnlocks) {
    Boot();
    const auto& unlocking = *RedadDefinitionsTranslator::Instance()->UnlockingConfig();
    // Level 1 is where a player starts, so the first level with a reward is 2.
    for (int level = 2; level <= 45; ++level) {
        const Ref<IRewardInstance> reward = Profile().GetRewardForLevelUp(level);
        EXPECT_TRUE(Claimer().CanBeFullyClaimed(*reward)) << level;
        // Flattening opens nested bundles so that single rewards are counted: two for the level
        // itself and one for each tower it unlocks. A level without towers gives exactly two.
        EXPECT_EQ(RewardUtils::FlattenRewardInstanceToList(reward).size(),
                  2 + unlocking.GetTowersUnlockedAtLevel(level).size());
    }
}

TEST_F(ProfileTest, AvatarsUnlockByRequirementAtOnceAndByRewardAnyNumberOfTimes) {
    SetLevels("{A: 0, B: 10}");
    Boot();
    EXPECT_FALSE(Await(Profile().TrySetAvatar(Avatar("DuskKing"))));
    // At 10 a level, 390 buys 39 levels and takes the player from 1 to 40, which meets the
    // avatar's requirement. No frame has to pass before it can be chosen.
    Pocket("ProfileXP")->Add(390);
    EXPECT_TRUE(Await(Profile().TrySetAvatar(Avatar("DuskKing"))));
    Play().Wait(0.1);
    ASSERT_EQ(Profile().Data().DirtyFlagValue(), DirtyFlag::NoChange);
    EXPECT_TRUE(Await(Profile().TrySetAvatar(Avatar("DuskKing"))));
    EXPECT_EQ(Profile().Data().DirtyFlagValue(), DirtyFlag::OnEndOfFrame) << "choosing it again is written again";

    // The second claim must succeed although the avatar is already unlocked; otherwise the gem
    // bundled with it would be refused too. The list of unlocked avatars still holds it once, as
    // checked after the restart.
    for (int claim = 0; claim < 2; ++claim) {
        EXPECT_TRUE(Claimer().TryClaimSilently(*All({Money("Gems", 1), New<AvatarRewardInstance>(Avatar("Cat"))})));
    }
    Play().Restart();
    Play().RunUntil(&AGame::IsLoaded);
    EXPECT_EQ(Profile().GetAvatar(), Avatar("DuskKing"));
    EXPECT_EQ(std::ranges::count(Profile().Data().UnlockedAvatars(), Avatar("Cat")), 1);
}

// Only an unlocked avatar can be chosen, and an avatar is unlocked once.
TEST_F(ProfileTest, AnAvatarIsUnlockedOnceAndOnlyAnUnlockedOneCanBeChosen) {
    Boot();
    int changes = 0;
    Profile().OnAvatarChanged.AddListener(&Profile(), [&](AvatarDefinition&) { ++changes; });
    // No avatar and a locked avatar are both refused, and neither may reach the listener.
    EXPECT_FALSE(Await(Profile().TrySetAvatar(nullptr)));
    EXPECT_FALSE(Await(Profile().TrySetAvatar(Avatar("Cat"))));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(Profile().IsAvatarUnlocked(nullptr));
    EXPECT_FALSE(Profile().TryUnlockAvatar(nullptr));
    EXPECT_TRUE(Profile().TryUnlockAvatar(Avatar("Cat")));
    // Unlocking again reports false, unlike claiming a reward for an avatar already owned, which
    // succeeds.
    EXPECT_FALSE(Profile().TryUnlockAvatar(Avatar("Cat")));
    EXPECT_EQ(std::ranges::count(Profile().Data().UnlockedAvatars(), Avatar("Cat")), 1);
    EXPECT_TRUE(Await(Profile().TrySetAvatar(Avatar("Cat"))));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Profile().GetAvatar(), Avatar("Cat"));

    // A claimed reward's copy is claimed too.
    const auto reward = New<AvatarRewardInstance>(Avatar("Fox"));
    EXPECT_TRUE(Claimer().TryClaimSilently(*reward));
    EXPECT_TRUE(reward->IsClaimed());
    EXPECT_TRUE(Profile().IsAvatarUnlocked(Avatar("Fox")));
    EXPECT_TRUE(reward->GetCopy(true)->IsClaimed());
    EXPECT_TRUE(reward->GetCopy(false)->IsClaimed());
    // The counterpart: a copy of an unclaimed reward stays unclaimed, so copying carries the state
    // over and does not set it.
    EXPECT_FALSE(New<AvatarRewardInstance>(Avatar("Frog"))->GetCopy()->IsClaimed());
}

TEST_F(ProfileTest, TheFilterSeesThroughDisguisesAndSparesHarmlessWords) {
    Boot();
    const auto filter = Assets::Load<ProfanityFilter>("Profile/Names/Filter");
    // A digit standing in for a letter and mixed case are seen through, and each masked character
    // becomes one asterisk, so the length stays the same. The short word is masked when it stands
    // alone but spared inside or at the end of a longer one, also after a letter outside ASCII.
    const std::pair<std::string, std::string> cases[] = {
        {"BullSH1Tter", "Bull****ter"}, {"Bad ass 7", "Bad *** 7"}, {"Cassandra", "Cassandra"}, {"Ölfass", "Ölfass"}};
    for (const auto& [name, masked] : cases) EXPECT_EQ(filter->ReplaceAll(name), masked);
}

TEST_F(ProfileTest, DrawingANameGivesUpWhenEveryOneIsRefused) {
    // The generator can produce a single word and the filter refuses it anywhere in a name, so no
    // draw can succeed. The button must stop trying instead of looping forever.
    AddContent("Profile/Names", R"(assets:
  Generator: !WordGenerator {GeneratorRules: [{Units: [{GenerationSet: Profile/Names/Rude, ChanceToUse: 1}]}]}
  Rude: !SyllableSet {Syllables: [Grumble]}
  Filter: !ProfanityFilter {Anywhere: [grumble]})");
    Boot();
    for (const char* button : {"Keeper", "Rename", "Random"}) Press(button);
    Play().Wait(1);
    // Leaving off the first letter catches the word whether or not it is capitalised.
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Not(Contains(testing::HasSubstr("rumble"))));
}

TEST_F(ProfileTest, AnUnnamedPlayerIsCalledByTheDefaultOfTheirLanguageAndKeepsItUntilTheyChooseAName) {
    const auto shows = [](const std::string& name) {
        return std::ranges::count(App::GameState::VisibleTexts(), name) > 0;
    };
    Boot();
    Engine::Localization::SelectLocale(*Engine::Localization::FindLocale("de"));
    Press("Keeper");
    Play().Wait(0.5);
    EXPECT_TRUE(shows("Spieler"));
    EXPECT_FALSE(shows("Player"));

    // Saving the offered name changes nothing: in English it is "Player" again.
    Press("Rename");
    Press("Save");
    Play().Wait(0.5);
    // The window offered "Spieler", but the data keeps the untranslated default, which is what
    // lets the shown name follow the language.
    EXPECT_EQ(Profile().Data().Name(), "Player");
    Engine::Localization::SelectLocale(*Engine::Localization::FindLocale("en"));
    Play().Wait(0.1);
    EXPECT_TRUE(shows("Player"));

    Press("Rename");
    Press("Entry/Name");
    Play().Type("Wickham");
    Press("Save");
    // Switching the language after saving shows that a chosen name is no longer translated.
    Engine::Localization::SelectLocale(*Engine::Localization::FindLocale("de"));
    Play().Wait(0.5);
    EXPECT_TRUE(shows("Wickham"));
    EXPECT_EQ(Profile().Data().Name(), "Wickham");
}

// The name is held to its length while it is typed, and a rude one comes back masked, to be confirmed as it stands.
TEST_F(ProfileTest, TheNameWindowRefusesShortNamesAndStoresAMaskedOneOnceItIsConfirmed) {
    Boot();
    Assets::Load<WindowDefinition>("Profile/Windows/ChangeName")->OpenWindow();
    Play().Wait(0.5);
    const std::vector<ChangeNameWindowController*> windows = Scene::FindComponents<ChangeNameWindowController>();
    ASSERT_EQ(windows.size(), 1u);
    // Finds a component by its object's name inside this window alone. It returns a reference, so
    // a missing one has to throw. The type cannot be deduced from the argument, hence the explicit
    // operator() calls below.
    const auto only = [&]<class T>(std::string_view name) -> T& {
        for (T* component : windows[0]->Owner().GetComponentsInChildren<T>())
            if (component->Owner().Name() == name) return *component;
        throw std::runtime_error(std::string(name));
    };
    TextField& field = only.operator()<TextField>("Name");
    const Button& save = only.operator()<Button>("Save");
    const AMultiStateBehaviour& result = only.operator()<AMultiStateBehaviour>("Result");

    // Two characters are too few and three are enough. The rude name still counts as valid while
    // it is typed, because the filter is applied on saving.
    for (const auto& [typed, state, confirmable] :
         {std::tuple{"Ab", "InvalidName", false}, {"Abc", "None", true}, {"Bad ass 7", "None", true}}) {
        field.SetText(typed);
        EXPECT_EQ(result.CurrentState(), state) << typed;
        EXPECT_EQ(save.Interactable(), confirmable) << typed;
    }
    Press("Save");
    EXPECT_EQ(field.GetText(), "Bad *** 7");
    EXPECT_EQ(result.CurrentState(), "ProfaneName");
    // The first press only offers the masked text; the stored name changes with the second.
    EXPECT_EQ(Profile().GetName(), "Player");
    Press("Save");
    EXPECT_EQ(Profile().GetName(), "Bad *** 7");
}

TEST_F(ProfileTest, APlainListOfAvatarsMarksOneAndReportsATap) {
    AddContent("Test", R"(assets:
  Item:
    components:
      - !Button {}
      - !VisualPresetDisplay {}
      - !ToggleObject {}
      - !AvatarSelectController {Visuals: "#", SelectButton: "#", IsSelectedToggle: "#"}
  List:
    components: [!AvatarSelectorController {AvatarList: {Template: Test/Item, ParentTransform: "#"}}])");
    Boot();
    const std::vector<Ref<AvatarDefinition>> avatars = {Avatar("Wick"), Avatar("Keeper")};
    SceneObject& list = Instantiate(*Assets::Load<SceneObject>("Test/List"));
    auto& selector = *list.GetComponent<AvatarSelectorController>();
    std::vector<Ref<AvatarDefinition>> tapped;
    selector.OnAvatarSelected.AddListener(&Profile(), [&](Ref<AvatarDefinition> avatar) { tapped.push_back(avatar); });
    // Setting the list twice moves the mark from the first avatar to the second. The checks below
    // would fail if the second call left the first row marked or put its rows after the old ones.
    for (const auto& selected : avatars) selector.SetAvatars(selected, avatars);
    EXPECT_FALSE(list.Child(0).GetComponent<AToggleableBehaviour>()->State());
    EXPECT_TRUE(list.Child(1).GetComponent<AToggleableBehaviour>()->State());
    list.Child(0).GetComponent<Button>()->Press();
    EXPECT_THAT(tapped, ElementsAre(avatars[0]));
}

TEST_F(ProfileTest, TheCarouselStandsOnTheChosenAvatarAndItsArrowsStopAtTheEnds) {
    Boot();
    Assets::Load<WindowDefinition>("Profile/Windows/Profile")->OpenWindow();
    Play().Wait(0.5);
    const std::vector<AvatarSelectorScrollView*> carousels = Scene::FindComponents<AvatarSelectorScrollView>();
    ASSERT_EQ(carousels.size(), 1u);
    AvatarSelectorScrollView& carousel = *carousels[0];
    ASSERT_TRUE(carousel.CurrentAvatar());
    EXPECT_EQ(carousel.CurrentAvatar()->AvatarDefinition, Profile().GetAvatar());
    EXPECT_TRUE(carousel.CurrentAvatar()->Equipped);

    const auto arrow = [&](const char* name) { return carousel.Owner().Find(name)->GetComponent<Button>(); };
    const int last = static_cast<int>(Profile().GetAllAvatars().size()) - 1;
    // With a single avatar both ends would be the same cell and the arrows could not differ.
    ASSERT_GT(last, 0);
    std::vector<Ref<AvatarDefinition>> shown;
    carousel.CurrentWorldChanged.AddListener(&Profile(), [&](const AvatarScrollerItemData* item) {
        shown.push_back(item ? item->AvatarDefinition : nullptr);
    });
    // This first move returns true only if the carousel does not already stand on the last avatar,
    // so a new player's avatar must not be the last in the list.
    EXPECT_TRUE(carousel.SetCurrentCellIndex(last));
    // Asking for the current cell again returns false and announces nothing, so the list of
    // changes ends up with two entries.
    EXPECT_FALSE(carousel.SetCurrentCellIndex(last));
    EXPECT_FALSE(arrow("Next")->Interactable());
    EXPECT_TRUE(arrow("Previous")->Interactable());
    carousel.SetCurrentCellIndex(0);
    EXPECT_TRUE(arrow("Next")->Interactable());
    EXPECT_FALSE(arrow("Previous")->Interactable());
    EXPECT_THAT(shown, ElementsAre(Profile().GetAllAvatars()[last], Profile().GetAllAvatars()[0]));
}

// Level 7 with the rewards up to level 3 claimed: seventeen rows, for levels 2 to 18, opened on level 4, the one to
// claim; a first road opens on level 2.
TEST_F(ProfileTest, TheRoadShowsTenLevelsPastThePlayersAndOpensOnTheFirstUnclaimedOne) {
    Boot();
    // Opens the profile window and returns the list of its road. EXPECT is used because ASSERT
    // cannot return from a lambda with a result; at(0) then throws if no road was found.
    const auto road = [&] {
        Assets::Load<WindowDefinition>("Profile/Windows/Profile")->OpenWindow();
        Play().Wait(0.5);
        const std::vector<ProfileLvlUpRewardScrollerController*> roads =
            Scene::FindComponents<ProfileLvlUpRewardScrollerController>();
        EXPECT_EQ(roads.size(), 1u);
        return roads.at(0)->Owner().GetComponent<ListView>();
    };
    const ListView& first = *road();
    // The number of rows is the player's level plus ten: 1 + 10 here and 7 + 10 below. Rows start
    // at level 2, so row i stands for level i + 2.
    EXPECT_EQ(first.NumberOfCells(), 11);
    EXPECT_EQ(first.FirstVisibleIndex(), 0);

    Restart();
    Profile().Data().SetProfileLevel(7);
    Profile().SetLvlUpClaimed(3);
    ListView& list = *road();
    EXPECT_EQ(list.NumberOfCells(), 17);
    // Level 4 is in row 4 - 2 = 2.
    EXPECT_EQ(list.FirstVisibleIndex(), 2);
    // The list opened past the claimed levels, so it is moved back to the top to bring their rows
    // among the active cells.
    list.JumpToDataIndex(0);
    Play().Wait(0.1);
    std::vector<std::pair<int, std::string>> rows;
    for (ListCell* cell : list.ActiveCells()) {
        const auto& row = *Cast<ProfileLvlUpRewardRowDisplay>(cell);
        rows.emplace_back(row.Level(), row.Owner().GetComponent<AMultiStateBehaviour>()->CurrentState());
    }
    // Guards the iterator arithmetic below, which needs at least three rows.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_THAT(std::vector(rows.begin(), rows.begin() + 3),
                ElementsAre(std::pair{2, "Claimed"}, std::pair{3, "Claimed"}, std::pair{4, "AvailableToClaim"}));
    // Levels 5 to 7 are reached but still locked, because level 4 has to be claimed before them.
    for (const auto& [level, state] : std::vector(rows.begin() + 3, rows.end())) EXPECT_EQ(state, "Locked") << level;
}

}  // namespace
}  // namespace Entities
