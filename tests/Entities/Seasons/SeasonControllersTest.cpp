/*
 * Checks how scene components follow a season: controllers that pick one or are given one,
 * components that show its state, timer and modules, and a condition that asks for a running
 * module. The tests boot the season service on a virtual clock from the YAML in SPRING, move the
 * clock past a boundary and read toggles, state views or a shared log. Where a view is needed it
 * is spawned after Boot(), so that the service already holds the seasons. The log and the refresh
 * counter are static and outlive a view, so a test empties them before the step it measures.
 */
#include "Engine/Reflection/Reflect.h"
#include "Entities/Seasons/SeasonControllers.h"
#include "Entities/Seasons/SeasonTest.h"
#include "Korrin/StateControls/MultiStateBehaviours.h"
#include "Korrin/StateControls/Toggles.h"
#include "Korrin/Timer/TimerViews.h"

namespace Entities {

/// Logs what its base tells it of its module, beside the season's own hooks.
class ProbeModuleComponent final : public AUniqueSeasonModuleComponent<UniqueSeasonModule> {
    REFLECTED(ProbeModuleComponent);

public:
    // Writes to the log of RecordingSeasonModule, under names that differ from that class's
    // "Initialize" and "Terminate", so one Take() gives the entries of both in order and still
    // tells them apart.
    void InitializeModule() override { RecordingSeasonModule::Log().push_back("InitializeModule"); }
    void TerminateModule() override { RecordingSeasonModule::Log().push_back("TerminateModule"); }
};

/// Only an asset can be a file, so this one carries a condition.
class SeasonConditionHolder final : public Asset {
    REFLECTED(SeasonConditionHolder);

public:
    Ref<ICondition> Condition;
};

/// Counts how often it is refreshed.
class CountingSeasonComponent final : public ASeasonComponent {
    REFLECTED(CountingSeasonComponent);

public:
    // A function-local static handed out by reference: all instances share the count, and a test
    // sets it back to zero through the same reference.
    static int& Refreshes() {
        static int count = 0;
        return count;
    }
    void Refresh() override { ++Refreshes(); }
};

// Only the game's kinds of controllers and components are made; the resolver's choice can be narrowed by a kind.
static_assert(std::is_abstract_v<ASeasonController> && std::is_abstract_v<ASeasonComponent>);
static_assert(std::is_abstract_v<ASeasonModuleComponent<UniqueSeasonModule>> &&
              std::is_abstract_v<AUniqueSeasonModuleComponent<UniqueSeasonModule>>);
static_assert(!std::is_final_v<ResolverSeasonController>);

// The body is empty because the class adds no fields; the ID and ModuleToggle keys set in the
// content belong to the base.
REFLECT(ProbeModuleComponent, AUniqueSeasonModuleComponent<UniqueSeasonModule>) {}
REFLECT(CountingSeasonComponent, ASeasonComponent) {}
REFLECT(SeasonConditionHolder, Asset) {
    // Lets the Condition key of FrameActive in SPRING fill the member.
    FIELD(Condition);
}

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// 14 days from 1 March, announced 2 days before, with a timed frame that runs one day past the end.
constexpr const char* SPRING = R"(
  Frame: !SeasonModuleID {}
  Missing: !SeasonModuleID {}
  Spring: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: spring, StartDate: "2024-03-01T00:00:00Z", Duration: 1209600,
                                   AnnounceSeason: true, AnnounceOffset: 172800}]
    ModulesTemplates:
      - !TimedSeasonModule {ID: S/Frame, Start: {Anchor: Start}, End: {Anchor: End, TimeSpan: 86400}}
  FrameActive: !SeasonConditionHolder {Condition: !IsUniqueSeasonModuleActiveCondition {ModuleID: S/Frame}}
)";

// One second past the hour, because the presets begin at midnight: At(3, 1) is 00:00:01, just
// after the start and not on it.
DateTime At(int month, int day, int hour = 0) {
    return DateTime(2024, month, day, hour, 0, 1, DateTimeKind::Utc);
}

class SeasonControllersTest : public SeasonTest {
public:
    // 20 February lies before the announcement, which falls on 28 February: 172800 seconds are two
    // days, and February 2024 has 29.
    SeasonControllersTest() : SeasonTest(At(2, 20)) {}
};

TEST_F(SeasonControllersTest, AResolverShowsTheSeasonOnlyWhenItsFilterPasses) {
    Boot(SPRING);
    ASSERT_EQ(State(), "Upcoming");
    // A compound without filters passes, and IsFalse turns the combined answer round. Asking for
    // both Frame and Missing fails, because no season here carries Missing.
    const std::pair<const char*, bool> cases[] = {
        {"!CompoundSeasonFilter {}", true},
        {"!CompoundSeasonFilter {ActivationRule: IsFalse}", false},
        {"!UniqueModuleSeasonFilter {ModuleID: S/Frame}", true},
        {"!UniqueModuleSeasonFilter {ActivationRule: NotContains, ModuleID: S/Missing}", true},
        {"!UniqueModuleSeasonFilter {ActivationRule: NotContains, ModuleID: S/Frame}", false},
        {"!CompoundSeasonFilter {Filters: [!UniqueModuleSeasonFilter {ModuleID: S/Frame}, "
         "!UniqueModuleSeasonFilter {ModuleID: S/Missing}]}",
         false},
        {"!CompoundSeasonFilter {ActivationRule: IsFalse, Filters: [!UniqueModuleSeasonFilter {ModuleID: S/Missing}]}",
         true},
    };
    for (const auto& [filter, shown] : cases) {
        // fmt::format turns doubled braces into literal ones, so the single {} after SeasonFilter
        // is where the case goes in.
        SceneObject& view = Spawn(fmt::format(R"(components:
  - !ToggleActiveObjects {{}}
  - !ResolverSeasonController {{AvailabilityToggle: "#", AvailableStates: [Upcoming], SeasonFilter: {}}})",
                                              filter));
        EXPECT_EQ(view.GetComponent<ResolverSeasonController>()->Season(), shown ? &Season() : nullptr) << filter;
        EXPECT_EQ(view.GetComponent<ToggleActiveObjects>()->State(), shown) << filter;
    }
    // With AvailableStates left out an upcoming season is not accepted, which is why the cases
    // above name that state.
    SceneObject& inProgressOnly = Spawn("components: [!ResolverSeasonController {}]");
    EXPECT_EQ(inProgressOnly.GetComponent<ResolverSeasonController>()->Season(), nullptr) << "not yet in progress";
}

TEST_F(SeasonControllersTest, ChangesOfOneFrameAreResolvedOnceOnTheNextFrame) {
    // A second season that starts with the first one.
    Boot(std::string(SPRING) + R"(
  Twin: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: twin, StartDate: "2024-03-01T00:00:00Z", Duration: 1209600}]
)");
    // Twin has no announcement, so on 29 February it is still upcoming and the controller below
    // has one candidate, the first season.
    SkipTo(At(2, 29));
    ASSERT_EQ(State(0), "Announced");
    ASSERT_EQ(State(1), "Upcoming");
    SceneObject& view = Spawn(R"(components:
  - !ResolverSeasonController {AvailableStates: [Announced, InProgress], Components: [!CountingSeasonComponent {}]})");
    auto* controller = view.GetComponent<ResolverSeasonController>();
    ASSERT_EQ(controller->Season(), &Season(0));
    int& refreshes = CountingSeasonComponent::Refreshes();
    // Clears what the spawn and the first choice of a season counted, so that the numbers below
    // belong to the state changes.
    refreshes = 0;

    // SkipTo() would run 11 frames and so go past the one in which the change happens.
    Clock::Skip(At(3, 1) - Clock::UtcNow());
    // Frames are run step by step to stop right at the change; the bound of 20 ends the loop if
    // the state stays as it is.
    int frames = 0;
    while (State(0) != "InProgress" && frames++ < 20) RunFrames();
    ASSERT_EQ(State(1), "InProgress") << "both seasons start in the same frame";
    EXPECT_EQ(refreshes, 1) << "its own season's change, at once";
    RunFrames();
    EXPECT_EQ(refreshes, 2) << "one resolution for both changes, a frame later";
    // Further frames without a change must not resolve again.
    RunFrames(5);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(controller->Season(), &Season(0)) << "the first of the list stays";
}

TEST_F(SeasonControllersTest, AModuleComponentFollowsItsModuleAndOneWhoseSeasonLacksItIsSwitchedOff) {
    Boot(SPRING);
    SceneObject& view = Spawn(R"(components:
  - !SeasonController
    Components:
      - !ProbeModuleComponent {ID: S/Frame, ModuleToggle: "#Frame"}
      - !ProbeModuleComponent {ID: S/Missing, ModuleToggle: "#Missing"}
children: [{name: Frame, components: [!ToggleActiveObjects {}]}, {name: Missing, components: [!ToggleActiveObjects {}]}])");
    auto* frame = view.Find("Frame")->GetComponent<ToggleActiveObjects>();
    auto* missing = view.Find("Missing")->GetComponent<ToggleActiveObjects>();
    // Both toggles start switched on, so a false below must have been written by the components.
    frame->SetState(true);
    missing->SetState(true);
    // Drops whatever was logged before SetSeason(), so the next Take() holds its calls alone.
    RecordingSeasonModule::Take();

    view.GetComponent<SeasonController>()->SetSeason(&Season());
    EXPECT_THAT(RecordingSeasonModule::Take(), ElementsAre("InitializeModule")) << "only the module that is there";
    EXPECT_FALSE(missing->State());
    EXPECT_FALSE(frame->State()) << "the frame has not begun";

    // The season ends at midnight on 15 March but the frame 86400 seconds later, so at noon the
    // season is in overtime and the module still runs.
    SkipTo(At(3, 15, 12));
    EXPECT_EQ(State(), "Overtime");
    EXPECT_TRUE(frame->State()) << "the module's own change refreshes it";
    EXPECT_FALSE(missing->State());

    // The component for S/Missing gets TerminateModule without an InitializeModule before it, so
    // an override cannot count on having been initialised.
    view.GetComponent<SeasonController>()->SetSeason(nullptr);
    EXPECT_THAT(RecordingSeasonModule::Take(), ElementsAre("TerminateModule", "TerminateModule"))
        << "also the component that found no module";
}

TEST_F(SeasonControllersTest, TheStateAndTimerFollowTheSeasonAndTheTimedViewReadsItsModuleWhenShown) {
    Boot(SPRING);
    SceneObject& view = Spawn(R"(components:
  - !MultiStateObjectBehaviour
    CurrentState: Undefined
    StatePresets: [{StateID: Undefined}, {StateID: Upcoming}, {StateID: Announced}, {StateID: InProgress},
                   {StateID: Overtime}, {StateID: Ended}, {StateID: Invalid}]
  - !SeasonController {Components: [!StateSeasonComponent {State: "#"}, !TimerSeasonComponent {Timer: "#Timer"}]}
  - !DisplayIfTimedModuleActive {ModuleID: S/Frame, IsActiveToggle: "#Frame"}
children:
  - {name: Timer, components: [!Text {}, !SimpleTimerView {}]}
  - {name: Frame, components: [!ToggleActiveObjects {}]})");
    const auto* state = view.GetComponent<MultiStateObjectBehaviour>();
    auto* frame = view.Find("Frame")->GetComponent<ToggleActiveObjects>();
    auto* display = view.GetComponent<DisplayIfTimedModuleActive>();
    // The season is given to the controller; DisplayIfTimedModuleActive is not one of its
    // components and has just a ModuleID to go by.
    view.GetComponent<SeasonController>()->SetSeason(&Season());
    EXPECT_EQ(state->CurrentState(), "Upcoming");
    EXPECT_EQ(view.Find("Timer")->GetComponent<SimpleTimerView>()->TimerID(), "SeasonEvent_spring");

    struct Step {
        DateTime When;
        const char* State;
        bool FrameShown;  ///< Only a season in progress is asked.
    };
    const Step steps[] = {
        {At(2, 20), "Upcoming", false},     {At(2, 29), "Announced", false}, {At(3, 2), "InProgress", true},
        {At(3, 15, 12), "Overtime", false}, {At(3, 17), "Ended", false},
    };
    // Carries the answer of the last showing over the next skip, to prove that the passing of time
    // alone leaves the toggle as it was.
    bool shown = frame->State();
    for (const Step& step : steps) {
        SkipTo(step.When);
        EXPECT_EQ(state->CurrentState(), step.State);
        EXPECT_EQ(frame->State(), shown) << "the module is read only when the view is shown";
        // Puts the toggle to the wrong value, so the right one must come from a fresh read on
        // showing. On 2 March it is set to false and has to turn true.
        frame->SetState(!step.FrameShown);
        display->OnHideView(nullptr);
        display->OnShowView(nullptr);
        EXPECT_EQ(shown = frame->State(), step.FrameShown) << step.State;
    }
}

TEST_F(SeasonControllersTest, TheActiveModuleConditionHoldsWhileTheSeasonIsActiveAndTheModuleRuns) {
    Boot(SPRING);
    const Ref<ICondition> active = Load<SeasonConditionHolder>("FrameActive")->Condition;
    // Cast to a reference, content of another type throws std::bad_cast instead of giving null.
    // GetValue() is called on the concrete type and Evaluate() through the interface, and both
    // must agree.
    const auto& condition = dynamic_cast<const IsUniqueSeasonModuleActiveCondition&>(*active);
    // In overtime this condition holds, unlike the view of the test before, which shows its module
    // just while the season is in progress.
    const std::pair<DateTime, bool> steps[] = {
        {At(2, 20), false},     // upcoming
        {At(2, 29), false},     // announced, the frame not begun
        {At(3, 2), true},       // in progress
        {At(3, 15, 12), true},  // overtime, the frame still runs
        {At(3, 17), false},     // ended
    };
    for (const auto& [when, expected] : steps) {
        SkipTo(when);
        EXPECT_EQ(condition.GetValue(), expected) << State();
        EXPECT_EQ(active->Evaluate(), expected);
    }
}

}  // namespace
}  // namespace Entities
