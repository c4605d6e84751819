#include "Engine/Reflection/Reflect.h"
#include "Entities/Seasons/SeasonControllers.h"
#include "Entities/Seasons/SeasonTest.h"
#include "Korrin/StateControls/Toggles.h"

namespace Entities {

/// Logs what its base tells it of its module, beside the season's own hooks.
class ProbeModuleComponent final : public AUniqueSeasonModuleComponent<UniqueSeasonModule> {
    REFLECTED(ProbeModuleComponent);

public:
    void InitializeModule() override { RecordingSeasonModule::Log().push_back("InitializeModule"); }
    void TerminateModule() override { RecordingSeasonModule::Log().push_back("TerminateModule"); }
};

/// Only an asset can be a file, so this one carries a condition.
class SeasonConditionHolder final : public Asset {
    REFLECTED(SeasonConditionHolder);

public:
    Ref<ICondition> Condition;
};

REFLECT(ProbeModuleComponent, AUniqueSeasonModuleComponent<UniqueSeasonModule>) {}
REFLECT(SeasonConditionHolder, Asset) {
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

DateTime At(int month, int day, int hour = 0) {
    return DateTime(2024, month, day, hour, 0, 1, DateTimeKind::Utc);
}

class SeasonControllersTest : public SeasonTest {
public:
    SeasonControllersTest() : SeasonTest(At(2, 20)) {}
};

TEST_F(SeasonControllersTest, AResolverShowsTheSeasonOnlyWhenItsFilterPasses) {
    Boot(SPRING);
    ASSERT_EQ(State(), "Upcoming");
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
        SceneObject& view = Spawn(fmt::format(R"(components:
  - !ToggleActiveObjects {{}}
  - !ResolverSeasonController {{AvailabilityToggle: "#", AvailableStates: [Upcoming], SeasonFilter: {}}})",
                                              filter));
        EXPECT_EQ(view.GetComponent<ResolverSeasonController>()->Season(), shown ? &Season() : nullptr) << filter;
        EXPECT_EQ(view.GetComponent<ToggleActiveObjects>()->State(), shown) << filter;
    }
    SceneObject& inProgressOnly = Spawn("components: [!ResolverSeasonController {}]");
    EXPECT_EQ(inProgressOnly.GetComponent<ResolverSeasonController>()->Season(), nullptr) << "not yet in progress";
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
    frame->SetState(true);
    missing->SetState(true);
    RecordingSeasonModule::Take();

    view.GetComponent<SeasonController>()->SetSeason(&Season());
    EXPECT_THAT(RecordingSeasonModule::Take(), ElementsAre("InitializeModule")) << "only the module that is there";
    EXPECT_FALSE(missing->State());
    EXPECT_FALSE(frame->State()) << "the frame has not begun";

    SkipTo(At(3, 15, 12));
    EXPECT_EQ(State(), "Overtime");
    EXPECT_TRUE(frame->State()) << "the module's own change refreshes it";
    EXPECT_FALSE(missing->State());

    view.GetComponent<SeasonController>()->SetSeason(nullptr);
    EXPECT_THAT(RecordingSeasonModule::Take(), ElementsAre("TerminateModule", "TerminateModule"))
        << "also the component that found no module";
}

TEST_F(SeasonControllersTest, TheActiveModuleConditionHoldsWhileTheSeasonIsActiveAndTheModuleRuns) {
    Boot(SPRING);
    const Ref<ICondition> active = Load<SeasonConditionHolder>("FrameActive")->Condition;
    const auto& condition = dynamic_cast<const IsUniqueSeasonModuleActiveCondition&>(*active);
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
