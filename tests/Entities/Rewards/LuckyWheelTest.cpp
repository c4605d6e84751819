/*
 * Spins the lucky wheel through its windows and checks the parts that it is built from. The
 * rewards are drawn before the window opens, so the animation must end on a result that is already
 * fixed, and skipping or leaving may not change what is won. Around that come tests of the ring's
 * index arithmetic, the overlay that reveals the rewards, the daily free spin and the list of
 * odds. Some tests drive one component placed under the menu with content of their own, others
 * press the buttons of the real wheel.
 */
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Entities/Level/Views/PlayCurrentLevelButton.h"
#include "Entities/Rewards/LuckyWheel/DropChanceWindowController.h"
#include "Entities/Rewards/LuckyWheel/LuckyWheelAnimations.h"
#include "Entities/Rewards/LuckyWheel/LuckyWheelLayoutController.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/Rewards/Views/RewardListOverlayController.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/View/Windows/WindowDetail.h"

namespace Entities {
namespace {

using App::GameState::Shows;

// Adds a bare odds tab, loaded as Test/Tab, which has a template for its lines but no table yet.
// It has to be added before the boot.
class LuckyWheelTest : public RewardTest {
public:
    LuckyWheelTest() {
        AddContent("Test", R"(
assets:
  Tab:
    components: [!RectTransform {}, !DropChanceTabDisplay {Displays: {Template: Rewards/Wheel/Chance, ParentTransform: "#"}}]
)");
        Boot();
    }

    // The sum of four currencies. The prize of a spin is not known beforehand, so a test can only
    // tell that something was won, whichever of these it was.
    static int Wealth() { return Balance("Coins") + Balance("Gems") + Balance("Rerolls") + Balance("Energy"); }
};

// The currency counts up over the spin's whole length, intros and selections included.
TEST(LuckyWheelSpinTest, ASpinLastsAsLongAsItsPartsAddUpTo) {
    // These need no booted game: the durations follow from the default values of each animation.
    EXPECT_FLOAT_EQ(LuckyWheelSpinAnimationSingle().TotalDuration(), 1);
    EXPECT_FLOAT_EQ(LuckyWheelSpinAnimationTriple().TotalDuration(), 5);
    EXPECT_FLOAT_EQ(LuckyWheelSpinAnimationQuintuple().TotalDuration(), 3.5f);
}

// The row fills as many places as it has rewards for, one after another, and only then may it be collected.
TEST_F(LuckyWheelTest, AnOverlayShowsItsRewardsOneAfterAnotherAndThenOffersConfirmation) {
    Assets::AddText("Row", R"(
assets:
  Overlay:
    components:
      - !RectTransform {}
      - !RewardListOverlayController
        ConfirmButton: "#Collect"
        ConfirmButtonToggle: "#Collect"
        Elements: ["#P0", "#P1", "#P2", "#P3", "#P4"]
        EnableAnimation: {SegmentDelay: 0.5}
    children:
      - {name: P0, use: Rewards/WheelWindow/_Place}
      - {name: P1, use: Rewards/WheelWindow/_Place}
      - {name: P2, use: Rewards/WheelWindow/_Place}
      - {name: P3, use: Rewards/WheelWindow/_Place}
      - {name: P4, use: Rewards/WheelWindow/_Place}
      - {name: Collect, use: Ui/PrimaryButton, with: {Label: Rewards/Collect}, components: [!ToggleObject {OnObject: "#"}]}
      - {name: Source, components: [!RectTransform {}]})");
    SceneObject& menu = Scene::FindComponents<PlayCurrentLevelButton>().at(0)->Owner();
    SceneObject& row = Instantiate(*Assets::Load<SceneObject>("Row/Overlay"), &menu);
    auto& overlay = *row.GetComponent<RewardListOverlayController>();
    // Writes the five places as a string, + for active and - for hidden, so that a failure shows
    // the whole row at once.
    const auto placed = [&] {
        std::string active;
        for (int place = 0; place < 5; ++place) active += row.Find(fmt::format("P{}", place))->ActiveSelf() ? "+" : "-";
        return active;
    };
    // The amounts run from 1 to count, which makes each reward a different one, and all of them
    // fly in from the same source object.
    const auto presets = [&](int count) {
        std::vector<RewardFlyInPreset> made;
        for (int i = 0; i < count; ++i) made.emplace_back(Money("Coins", i + 1), row.Find("Source"));
        return made;
    };

    overlay.Initialize(presets(3));
    EXPECT_EQ(placed(), "+++--");
    EXPECT_FALSE(row.Find("Collect")->ActiveSelf());
    overlay.PlayAppearAnimation();
    Play().Wait(1.2);  // The third starts at 1 s and takes 0.4 s to land.
    EXPECT_FALSE(row.Find("Collect")->ActiveSelf()) << "not before the last reward has arrived";
    // With a delay of 0.5 s the third reward starts at 1 s and lands at 1.4 s. The first look came
    // at 1.2 s, and this wait brings the second to 1.8 s, so the two lie on either side of the
    // landing.
    Play().Wait(0.6);
    EXPECT_TRUE(row.Find("Collect")->ActiveSelf());

    // The same overlay is used again, with more rewards than places. Collect was showing from the
    // first round, so Initialize has to hide it once more.
    overlay.SetDisabled();
    overlay.Initialize(presets(7));
    EXPECT_EQ(placed(), "+++++") << "the rewards beyond the last place are left out";
    EXPECT_FALSE(row.Find("Collect")->ActiveSelf());
}

TEST_F(LuckyWheelTest, TheLightStopsOnTheRewardsThatWereWonSkippedOrNot) {
    using enum LuckyWheelCountType;
    const auto wheel = Assets::Load<ALuckyWheelTypeDefinition>("Rewards/Wheel/Wheel");
    for (const LuckyWheelCountType count : {Single, Triple, Quintuple}) {
        for (const bool skip : {false, true}) {
            // The result is drawn here, before the window exists, and 777 is an amount chosen to
            // be easily found in the texts.
            const LuckyWheelContext draw{wheel, count, wheel->GenerateRewards(count), {Currency("Coins"), 777}};
            const Ref<WindowDetail> window = wheel->OpenWindow(draw);
            Press("Spin");
            if (skip) Press("Skip");
            Play().WaitFor("Collect", skip ? 2 : 10);
            // The limit is almost none: by the time Collect shows, the counter must have reached
            // its final amount, skipped or not.
            Play().WaitForText("777", 0.1);

            RewardList selected;
            const auto& ring = *window->RootObject()->GetComponentInChildren<LuckyWheelLayoutController>();
            for (int i = 0; i < ring.SegmentCount(); ++i) {
                if (ring.Segment(i).IsSelected()) selected.push_back(ring.Segment(i).RewardInstance());
            }
            // Compared as sets, since the segments are gathered in ring order and the rewards come
            // in the order in which they were drawn.
            EXPECT_TRUE(std::ranges::is_permutation(selected, draw.WonRewards())) << static_cast<int>(count) << skip;
            Press("Collect");
            // The next round opens a new wheel and presses buttons by the same names, so this one
            // has to be gone first.
            WaitForMenu();
        }
    }
}

// Mirrors reflect across the axis through the top segment; steps forward go once round the end of the ring.
TEST_F(LuckyWheelTest, TheRingCountsStepsForwardAndMirrorsAcrossItsTop) {
    const auto wheel = Assets::Load<ALuckyWheelTypeDefinition>("Rewards/Wheel/Wheel");
    // No rewards are drawn, as the wheel is only opened for its layout and never spun.
    const Ref<WindowDetail> window = wheel->OpenWindow({wheel, LuckyWheelCountType::Single, {}});
    Play().WaitFor("Spin", 3);
    const auto& ring = *window->RootObject()->GetComponentInChildren<LuckyWheelLayoutController>();
    ASSERT_EQ(ring.SegmentCount(), 16);
    // The top is segment 2 of 16, so the mirror of i is 4 - i, wrapped into 0 to 15. For 15 that
    // gives -11, which is 5. Segment 2 and its opposite 10 lie on the axis and mirror onto
    // themselves, and mirroring twice must lead back to the start.
    for (const auto [index, mirror] : {std::pair{2, 2}, {1, 3}, {0, 4}, {10, 10}, {9, 11}, {15, 5}}) {
        EXPECT_EQ(ring.GetMirrorIndex(index), mirror) << index;
        EXPECT_EQ(ring.GetMirrorIndex(mirror), index) << mirror;
    }
    // The steps are to - from, wrapped the same way: from 12 to 3 it is -9, hence 7 forward. From
    // a segment to itself it is 0 and not a full round of 16.
    for (const auto [from, to, steps] : {std::tuple{3, 6, 3}, {6, 12, 6}, {12, 3, 7}, {15, 0, 1}, {5, 5, 0}}) {
        EXPECT_EQ(ring.GetIndexDiff(from, to), steps) << from << " to " << to;
    }
}

// Only one, three or five segments can win: a wheel of any other count is refused as it is prepared.
TEST_F(LuckyWheelTest, AWheelOfAnotherCountTypeDoesNotOpen) {
    const auto wheel = Assets::Load<ALuckyWheelTypeDefinition>("Rewards/Wheel/Wheel");
    // A value between the named ones, made by a cast. Generating the rewards accepts it; the
    // refusal comes from the window, which closes itself and logs an error.
    const auto countType = static_cast<LuckyWheelCountType>(2);
    const Ref<WindowDetail> window = wheel->OpenWindow({wheel, countType, wheel->GenerateRewards(countType)});
    Play().Wait(1);
    EXPECT_TRUE(window->IsClosingOrClosed());
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Unknown LuckyWheelCountType")));
}

TEST_F(LuckyWheelTest, TheFreeSpinComesOnceADayAndLeavingMidSpinLosesNothing) {
    const int before = Wealth();
    Press("Wheel");
    Press("FreeSpin");
    // The offer's tap asked for the spin: the wheel turns without a second one.
    Play().WaitFor("Skip", 2);
    EXPECT_FALSE(Shows("Spin"));
    // Leaves while the wheel is still turning. The prize has to be in the balance after the
    // restart although nobody pressed Collect.
    Restart();
    EXPECT_GT(Wealth(), before);

    // The free spin is used up for today even though it was cut short, so only the paid one is
    // offered now.
    Press("Wheel");
    Play().WaitFor("PaidSpin");
    EXPECT_FALSE(Shows("FreeSpin"));
    Press("PaidSpin");
    Play().WaitFor("Skip", 2);
    // The first back shows the win, the second closes the wheel; then the bar counts up to what was paid.
    Play().Back();
    Play().WaitFor("Collect", 2);
    Play().Back();
    Play().Wait(3);
    EXPECT_FALSE(Shows("LuckyWheel"));
    // The displayed amount must end on the stored balance, though the win was shown and closed
    // with Back alone.
    EXPECT_EQ(Pocket("Coins")->DisplayValue(), Balance("Coins"));

    // A whole day on, the free spin has to be back without a restart.
    Play().SkipTime(24 * 60 * 60);
    Press("Wheel");
    Play().WaitFor("FreeSpin", 2);
    Press("Chances");
    Play().WaitForText("20%", 2);
}

TEST_F(LuckyWheelTest, ADropChanceTabShowsEveryRecordOfItsTableAndSaysWhenItHasNone) {
    SceneObject& menu = Scene::FindComponents<PlayCurrentLevelButton>().at(0)->Owner();
    auto& tab = *Instantiate(*Assets::Load<SceneObject>("Test/Tab"), &menu).GetComponent<DropChanceTabDisplay>();
    // The complaint comes from the tab being created without a table. It is taken here, ahead of
    // the null definition, which is refused with an exception instead.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[DropChanceTabDisplay] Roll table definition is not set."));
    EXPECT_THROW(tab.SetDefinition(nullptr), Exception);

    const auto prizes = Assets::Load<RollTableDefinition>("Rewards/Wheel/WheelPrizes");
    tab.SetDefinition(prizes);
    int shown = 0;
    // Counts the active children only, so a display that is present but hidden does not pass for a
    // shown record.
    for (const auto& child : tab.Owner().Children()) shown += child->ActiveSelf();
    EXPECT_EQ(shown, std::ssize(prizes->Records()));
}

}  // namespace
}  // namespace Entities
