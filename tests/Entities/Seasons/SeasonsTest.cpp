/*
 * Boots small authored seasons on a virtual clock, moves that clock across season boundaries and
 * checks the states, timers, save data and reminders that follow. Content is given as YAML-like
 * text, from which presets yield prototypes, prototypes become season instances, and definitions
 * supply the module templates that those instances copy. A recording module writes what it hears
 * to one shared log, so tests drain that log with Take() before the step whose calls they want to
 * see alone. The clock and any static preset data must be set before Boot or Start, because
 * seasons are generated there.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/BattlePass/BattlePassSeasonModule.h"
#include "Entities/Seasons/CurrencySeasonModules.h"
#include "Entities/Seasons/SeasonDefinition.h"
#include "Entities/Seasons/SeasonFilters.h"
#include "Entities/Seasons/SeasonTest.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Entities {

REFLECT(RecordingSeasonModule, UniqueSeasonModule) {}

// The log is a function-local static, so it is built on first use and shared by the recorders of
// all seasons. An entry therefore does not tell which season it came from, and entries left
// undrained show up in the next expectation.
std::vector<std::string>& RecordingSeasonModule::Log() {
    static std::vector<std::string> log;
    return log;
}

/// A preset of the plain interface: one season, "fixed", from 1 March for a day.
class FixedSeasonPreset final : public ISeasonPreset {
    REFLECTED(FixedSeasonPreset);

public:
    // The context is ignored, so the same prototype comes back at any moment asked, even after the
    // season's day is over. The nullopt at the end means that the season has no announcement.
    std::vector<SeasonPrototype> GeneratePrototypes(const SeasonGeneratorContext&) const override {
        return {{New<SeasonIdentifier>("fixed"), DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc),
                 TimeSpan::FromDays(1), std::nullopt}};
    }
};
REFLECT(FixedSeasonPreset, Object) {}

/// One season, "moving", of 14 days from wherever the test puts its start.
class MovingSeasonPreset final : public ISeasonPreset {
    REFLECTED(MovingSeasonPreset);

public:
    // Returns a reference to one static value, which lets a test change the date seen by a preset
    // that was built from content and that it holds no pointer to. The value outlives a test, so
    // each test using this preset has to set it before Boot.
    static DateTime& Start() {
        static DateTime start;
        return start;
    }
    // Start() is read at each call and not stored, so a changed date takes effect the next time
    // prototypes are generated, under the same identifier "moving".
    std::vector<SeasonPrototype> GeneratePrototypes(const SeasonGeneratorContext&) const override {
        return {{New<SeasonIdentifier>("moving"), Start(), TimeSpan::FromDays(14), std::nullopt}};
    }
};
REFLECT(MovingSeasonPreset, Object) {}

/// A schedule condition whose evaluation fails.
class BrokenCondition final : public ABoolCondition {
    REFLECTED(BrokenCondition);

public:
    // Throwing here lets the reminder test see what a schedule does when its condition gives no
    // answer at all, as opposed to answering false.
    bool GetValue() const override { throw std::runtime_error("the condition broke"); }
};
REFLECT(BrokenCondition, ABoolCondition) {}

// Checked when this compiles: if the base save data could be instantiated, data could be saved
// without belonging to a concrete kind.
static_assert(std::is_abstract_v<ASeasonModuleSaveData>, "only a module's own kind of data is saved");

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Both fixtures start here. 2024 is a leap year, so 1 March is 10 days away and the announcement
// of spring, 2 days before that on 28 February, is 8 days away.
const DateTime FEB_20(2024, 2, 20, 0, 0, 0, DateTimeKind::Utc);
const DateTime MARCH_1(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc);

// 14 days from 1 March, announced 2 days before, with a frame that runs one day past the end.
constexpr const char* SPRING = R"(
  Frame: !SeasonModuleID {}
  Recorder: !SeasonModuleID {}
  Spring: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: spring, StartDate: "2024-03-01T00:00:00Z", Duration: 1209600,
                                   AnnounceSeason: true, AnnounceOffset: 172800}]
    ModulesTemplates:
      - !RecordingSeasonModule {ID: S/Recorder}
      - !TimedSeasonModule {ID: S/Frame, Start: {Anchor: Start}, End: {Anchor: End, TimeSpan: 86400}}
)";

// Starts the clock before spring is announced, so its first state is Upcoming. A test that needs
// another first state calls Clock::UseVirtual before Boot.
class SeasonLifeTest : public SeasonTest {
public:
    SeasonLifeTest() : SeasonTest(FEB_20) {}
};

// The boundaries come from the authored seconds: announcement on 28 February (172800 s is 2 days),
// start on 1 March, end on 15 March (1209600 s is 14 days). The frame module runs 86400 s past the
// end, which holds the season in Overtime until 16 March before it is Ended.
TEST_F(SeasonLifeTest, AnnouncedSeasonWalksItsStatesWithTheTimerAtEachNextBoundary) {
    Boot(SPRING);
    ASSERT_EQ(Seasons().Seasons().size(), 1u);
    EXPECT_EQ(Season().TimerID(), "SeasonEvent_spring");
    EXPECT_THAT(RecordingSeasonModule::Take(), ElementsAre("State:Upcoming", "Initialize"));
    struct Step {
        DateTime At;
        const char* State;
        double TimerDays;  ///< From then.
        std::vector<std::string> Heard;
    };
    // Each moment lies one second past a boundary, so that the boundary has been crossed. That
    // second is about 0.00001 days, well inside the 0.0001 tolerance on the timers. A TimerDays of
    // -1 stands for no running timer. The first row hears nothing, because the entries from Boot
    // were taken above.
    const Step steps[] = {
        {FEB_20, "Upcoming", 8, {}},
        {DateTime(2024, 2, 28, 0, 0, 1, DateTimeKind::Utc), "Announced", 2, {"State:Announced"}},
        {DateTime(2024, 3, 1, 0, 0, 1, DateTimeKind::Utc), "InProgress", 14, {"Starting", "State:InProgress"}},
        {DateTime(2024, 3, 15, 0, 0, 1, DateTimeKind::Utc), "Overtime", 1, {"State:Overtime"}},
        {DateTime(2024, 3, 16, 0, 0, 1, DateTimeKind::Utc), "Ended", -1, {"State:Ended"}},
    };
    // The log is drained at the end of each round, so the next row sees just the calls made by its
    // own skip. SkipTo has to come first, since the state and the timer are both read at the new
    // time.
    for (const Step& step : steps) {
        SkipTo(step.At);
        EXPECT_EQ(State(), step.State) << step.At.ToIsoString();
        if (step.TimerDays < 0) {
            EXPECT_FALSE(AGame::Service<ITimerManager>()->IsTimerRunning(Season().TimerID())) << step.State;
        } else {
            EXPECT_NEAR(TimerDays(Season().TimerID()), step.TimerDays, 0.0001) << step.State;
        }
        EXPECT_EQ(RecordingSeasonModule::Take(), step.Heard) << step.State;
    }
    EXPECT_TRUE(Season().Initialized()) << "a season that ends while running keeps its modules";
}

/// Plays the season into progress, quits, and starts again that many days after its end.
std::vector<std::string> HeardAfterAnOfflineEnd(SeasonTest& test, double daysAfterEnd) {
    // The clock is set before Boot, so that the season is created on 5 March already in progress
    // and has initialised modules that its later end can concern.
    Clock::UseVirtual(DateTime(2024, 3, 5, 0, 0, 0, DateTimeKind::Utc));
    test.Boot(SPRING);
    EXPECT_EQ(SeasonTest::State(), "InProgress");
    // The days are counted from 16 March, when the overtime closes, and not from the season's own
    // end on the 15th. With 10 the game starts again on 26 March, with 31 on 16 April. Quit
    // follows directly, which leaves the end to be met by the next Start.
    Clock::Skip(DateTime(2024, 3, 16) - DateTime(2024, 3, 5) + TimeSpan::FromDays(daysAfterEnd));
    test.Quit();
    // Quit makes the modules record a "Terminate" of their own. Dropping it here means that a
    // "Terminate" in the returned list was heard during the new start.
    RecordingSeasonModule::Take();
    test.Start();
    EXPECT_EQ(SeasonTest::State(), "Ended");
    EXPECT_FALSE(SeasonTest::Season().Initialized());
    return RecordingSeasonModule::Take();
}

// Both authored modules are unique season modules, so asking for that kind gives 2, while asking
// for the timed kind gives the frame alone. The optional predicate narrows the list further after
// the kind has matched.
TEST_F(SeasonLifeTest, ADefinitionListsItsModuleTemplatesOfAKindThatPassTheFilter) {
    Boot(SPRING);
    const Ref<SeasonDefinition> spring = Load<SeasonDefinition>("Spring");
    const Ref<SeasonModuleID> frame = Load<SeasonModuleID>("Frame");
    EXPECT_EQ(spring->GetModuleTemplates<UniqueSeasonModule>().size(), 2u);
    const auto timed = spring->GetModuleTemplates<TimedSeasonModule>();
    ASSERT_EQ(timed.size(), 1u);
    EXPECT_EQ(timed[0]->ID(), frame);
    const auto notFrame = [&](const UniqueSeasonModule& module) { return module.ID() != frame; };
    const auto others = spring->GetModuleTemplates<UniqueSeasonModule>(notFrame);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_TRUE(Cast<RecordingSeasonModule>(others[0].Get()));
}

TEST_F(SeasonLifeTest, ModulesAreKeyedByTheirIdsInJsonAndEachWalkOfTheInstancesCopiesTheTemplatesAnew) {
    Boot(SPRING);
    const Ref<SeasonDefinition> spring = Load<SeasonDefinition>("Spring");
    // Taken by value, so these references still point at the original template objects after
    // Populate has changed the definition's list. The checks below compare object identity with
    // them, not just equal content.
    const std::vector<Ref<ASeasonModule>> authored = spring->ModulesTemplates();
    JsonSerializer& serializer = JsonDataStorageUtils::GetJsonSerializer();
    const Json written = serializer.WriteBody(*spring);
    ASSERT_TRUE(written.Find("modules"));
    std::vector<std::string> keys;
    for (const Json::Member& member : written.Find("modules")->Members()) keys.push_back(member.Name);
    EXPECT_THAT(keys, ElementsAre(authored[0]->UniqueID(), authored[1]->UniqueID()));

    // Reading "modules" fills the templates it names in place and adds the new ones after those it leaves out.
    serializer.Populate(Json::Parse(R"({"modules": {"TitleModule": {"$type": "TitleSeasonModule"}}})"), *spring);
    ASSERT_EQ(spring->ModulesTemplates().size(), 3u);
    EXPECT_EQ(spring->ModulesTemplates()[0], authored[0]);
    EXPECT_TRUE(Cast<TitleSeasonModule>(spring->ModulesTemplates()[2].Get()));
    EXPECT_EQ(spring->ModulesTemplatesDictionary().size(), 3u) << "the kept dictionary follows what was read";

    // The copies are collected into a list, and both lists stay alive side by side. Differing
    // references then prove that the second walk built new objects and did not hand out those of
    // the first.
    const auto walk = [&] {
        std::vector<Ref<ASeasonModule>> copies;
        for (Ref<ASeasonModule> copy : spring->GetModuleInstances()) copies.push_back(std::move(copy));
        return copies;
    };
    const std::vector<Ref<ASeasonModule>> first = walk();
    const std::vector<Ref<ASeasonModule>> second = walk();
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(first[i], spring->ModulesTemplates()[i]);
        EXPECT_NE(first[i], second[i]);
        // typeid gives the dynamic type only for an expression of polymorphic class type, hence
        // the references to the objects. A copy reduced to the base class would fail here.
        const ASeasonModule& copy = *first[i];
        const ASeasonModule& original = *spring->ModulesTemplates()[i];
        EXPECT_EQ(typeid(copy), typeid(original));
    }
    // The reference form of dynamic_cast throws when the type does not match, so no null check is
    // needed. Index 1 is the frame because copies keep the order of the templates. Its ID must
    // still be the shared asset, as modules are looked up by that reference.
    const auto& frame = dynamic_cast<const TimedSeasonModule&>(*first[1]);
    EXPECT_EQ(frame.ID(), Load<SeasonModuleID>("Frame")) << "an asset it names stays that asset";
    EXPECT_EQ(frame.End().GetTimeSpan(), TimeSpan::FromDays(1));
}

// A hole in the module list is an authoring slip that every start meets: it is logged short, without a stack trace.
TEST_F(SeasonLifeTest, ANullModuleTemplateIsSkippedWithALiteError) {
    AddContent("S", std::string("assets:") + R"(
  Holed: !SeasonDefinition
    ModulesTemplates: [null, !TimedSeasonModule {}]
)");
    std::vector<LogEntry> entries;
    // The listener must exist before the call that logs. It is declared after the entries it
    // captures by reference, so it is destroyed before them.
    const Log::Listener listener([&](const LogEntry& entry) { entries.push_back(entry); });
    TypeSet dependencies;
    // The list holds a null at index 0 and a valid module after it. One error and no crash show
    // that the walk goes past the hole.
    Load<SeasonDefinition>("Holed")->PopulateDependencies(dependencies);
    EXPECT_THAT(TakeErrors(), ElementsAre("[SeasonDefinition] Module template at index 0 is null. Skipping."));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].StackTrace.empty());
}

TEST_F(SeasonLifeTest, ASeasonFoundOverAtStartTerminatesWithoutInitialisingAndHearsTheOfflineEnd) {
    // The season timer pointed at the end, so the change happens before the modules exist.
    EXPECT_THAT(HeardAfterAnOfflineEnd(*this, 10), ElementsAre("Terminate", "OfflineEnd"));
}

// Same path as with 10 days, but from 16 April. The helper still requires the state Ended and no
// initialised modules, so the empty log means that the modules miss both "Terminate" and
// "OfflineEnd" and not that the season was overlooked.
TEST_F(SeasonLifeTest, ASeasonMoreThanAMonthOverIsOnlyMarkedEnded) {
    EXPECT_THAT(HeardAfterAnOfflineEnd(*this, 31), IsEmpty());
}

// The clock goes from 29 February to 3 March, over the start on 1 March, while no running game
// handles it. The modules then hear "Starting" straight after "Initialize" with no "State:" entry.
// On the second start "Starting" is absent, since the save remembers that the season has started.
TEST_F(SeasonLifeTest, AStartPassedOfflineStartsTheModulesOnceWithoutAStateChange) {
    Boot(SPRING);
    SkipTo(DateTime(2024, 2, 29, 0, 0, 0, DateTimeKind::Utc));
    ASSERT_EQ(State(), "Announced");
    Clock::Skip(TimeSpan::FromDays(3));
    Quit();
    RecordingSeasonModule::Take();
    Start();
    EXPECT_EQ(State(), "InProgress");
    EXPECT_THAT(RecordingSeasonModule::Take(), ElementsAre("Initialize", "Starting"));
    Quit();
    RecordingSeasonModule::Take();
    Start();
    EXPECT_THAT(RecordingSeasonModule::Take(), ElementsAre("Initialize")) << "started once in its life";
}

// A start moved into the past while the season's timer still points at the old one: the season takes the new dates at
// the next start, its modules hear the change before they are initialised and start once; moved away and back, the
// season does not start a second time.
TEST_F(SeasonLifeTest, AStartMovedIntoThePastIsHeardBeforeTheModulesStartAndOnlyOnceInTheSeasonsLife) {
    // Set before Boot, which asks the preset for its first prototype. With 1 March as the start,
    // the season is Upcoming on 20 February.
    MovingSeasonPreset::Start() = MARCH_1;
    Boot(R"(
  Recorder: !SeasonModuleID {}
  Moving: !SeasonDefinition
    Presets: [!MovingSeasonPreset {}]
    ModulesTemplates: [!RecordingSeasonModule {ID: S/Recorder}]
)");
    ASSERT_EQ(State(), "Upcoming");
    Quit();
    RecordingSeasonModule::Take();

    // From 15 February, 14 days run to the 29th, so the moved season covers the current date of 20
    // February and must go directly from Upcoming to InProgress.
    MovingSeasonPreset::Start() = DateTime(2024, 2, 15, 0, 0, 0, DateTimeKind::Utc);
    Start();
    EXPECT_EQ(Season().StartDate(), MovingSeasonPreset::Start());
    EXPECT_EQ(State(), "InProgress");
    EXPECT_THAT(RecordingSeasonModule::Take(), ElementsAre("State:InProgress", "Initialize", "Starting"));

    Quit();
    MovingSeasonPreset::Start() = MARCH_1;
    Start();
    EXPECT_EQ(State(), "Upcoming");
    SkipTo(DateTime(2024, 3, 1, 0, 0, 1, DateTimeKind::Utc));
    EXPECT_EQ(State(), "InProgress");
    // The log was not drained after the last Quit, so its "Terminate" comes first. Back on the old
    // date the season returns to Upcoming and later reaches InProgress again, but "Starting" is
    // missing, because having started is kept through the change of dates.
    EXPECT_THAT(RecordingSeasonModule::Take(),
                ElementsAre("Terminate", "State:Upcoming", "Initialize", "State:InProgress"))
        << "no second start";
}

// The disabled and the blank season both run from 1 February for 30 days, to 2 March, so on 20
// February their dates alone would put them in progress. What holds them back is the disabled
// definition in one case and the identifier of a single space in the other.
TEST_F(SeasonLifeTest, SeasonsThatCannotRunStayInTheSaveAsTheyAreAndKeepWhatTheyWereMadeOf) {
    Boot(std::string(SPRING) + R"(
  Off: !SeasonDefinition
    Enabled: false
    Presets: [!UniqueSeasonPreset {ID: off, StartDate: "2024-02-01T00:00:00Z", Duration: 2592000}]
    ModulesTemplates: [!RecordingSeasonModule {ID: S/Recorder}]
  Blank: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: " ", StartDate: "2024-02-01T00:00:00Z", Duration: 2592000}]
    ModulesTemplates: [!RecordingSeasonModule {ID: S/Recorder}]
)");
    // Looks the season up anew at each call, so the result stays right after a restart has
    // replaced the instances. It gives null when nothing matches, and the checks below dereference
    // it directly, relying on the count of 3.
    const auto season = [](const std::string& id) {
        return Seasons().TryGetSeason([&](const SeasonInstance& each) { return each.ID()->ID() == id; });
    };
    // The three definitions use the same recorder, so a module made for the disabled or the blank
    // season would add entries to the log and break the exact match. A failing ASSERT_EQ leaves
    // just this lambda, and the test goes on after it.
    const auto check = [&](const char* when, const std::vector<std::string>& heard) {
        ASSERT_EQ(Seasons().Seasons().size(), 3u) << when;
        EXPECT_EQ(season("off")->CurrentState(), SeasonState::Undefined) << "a disabled definition's season, " << when;
        EXPECT_EQ(season(" ")->CurrentState(), SeasonState::Invalid) << when;
        EXPECT_FALSE(season("off")->Initialized() || season(" ")->Initialized()) << when;
        EXPECT_EQ(Seasons().TryGetModule<RecordingSeasonModule>()->ParentSeason(), season("spring")) << when;
        EXPECT_EQ(RecordingSeasonModule::Take(), heard) << "spring's modules alone, " << when;
    };
    check("at the first start", {"State:Upcoming", "Initialize"});
    Reboot();
    check("after a restart", {"Terminate", "Initialize"});

    SkipTo(DateTime(2024, 3, 2, 0, 0, 0, DateTimeKind::Utc));
    SeasonInstance& spring = *season("spring");
    ASSERT_EQ(spring.CurrentState(), SeasonState::InProgress);
    // Drops earlier warnings, so that the match below sees the refusal alone. On 2 March spring is
    // running, and a season accepts another definition only while it is Upcoming, so the one it
    // was made from stays.
    TakeWarnings();
    spring.TryUpdateDefinition(Load<SeasonDefinition>("Off"));
    EXPECT_EQ(spring.Definition(), Load<SeasonDefinition>("Spring"));
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("[SeasonInstance] Cannot update definition of season "
                                                               "spring in state InProgress. It needs to be in state "
                                                               "Upcoming.")));

    // A key holds one piece of data. Asking for "note" as a different kind discards the stored
    // object and makes a fresh one with 0 points, after which the first kind is no longer found
    // there. Two modules that shared a key would lose each other's data.
    spring.GetOrCreateModuleData<ResetCurrencyModuleData>("note").SetWasCompensated(true);
    EXPECT_EQ(spring.GetOrCreateModuleData<BattlePassSeasonModuleSaveData>("note").ProgressPoints(), 0);
    EXPECT_FALSE(spring.TryGetModuleData<ResetCurrencyModuleData>("note")) << "data of another kind is replaced";
    EXPECT_TRUE(spring.TryGetModuleData<BattlePassSeasonModuleSaveData>("note"));

    TakeErrors();
    // A module made outside a season has no parent to keep its data in. The call reports that and
    // returns null, so callers that may run before initialisation have to check the result.
    EXPECT_FALSE(New<RecordingSeasonModule>()->GetOrCreateSaveData<ResetCurrencyModuleData>());
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::HasSubstr(
                    "Parent season is null, cannot get save data. Maybe the module is not initialized yet?")));
}

// "a:0" as plain text and index 0 of "a" print alike, so the text alone cannot tell two seasons
// apart. The comparison is tried in both argument orders, because a class check made from one side
// could pass in one direction. An index below 0 and an ID of blanks are not valid.
TEST_F(SeasonLifeTest, IdentifiersAreEqualOnlyOfTheSameClassAndNameTheirTimers) {
    const auto plain = New<SeasonIdentifier>("a:0");
    const auto indexed = New<IndexedSeasonIdentifier>("a", 0);
    EXPECT_EQ(plain->ToString(), indexed->ToString());
    EXPECT_FALSE(SameSeason(plain.Get(), indexed.Get()));
    EXPECT_FALSE(SameSeason(indexed.Get(), plain.Get()));
    EXPECT_TRUE(SameSeason(indexed.Get(), New<IndexedSeasonIdentifier>("a", 0).Get()));
    EXPECT_FALSE(SameSeason(indexed.Get(), New<IndexedSeasonIdentifier>("a", 1).Get()));
    EXPECT_FALSE(New<IndexedSeasonIdentifier>("a", -1)->IsValid());
    EXPECT_FALSE(New<SeasonIdentifier>("  ")->IsValid());
}

TEST_F(SeasonLifeTest, TheSaveWritesEverySeasonUnderItsShortNamesAndReadsItBack) {
    Boot(std::string(SPRING) + R"(
  Weekly: !SeasonDefinition
    Presets: [!PeriodicSeasonPreset {ID: weekly, CyclesStart: "2024-02-01T00:00:00Z", Duration: 604800}]
)");
    const auto* recorder = Season(0).TryGetModule<RecordingSeasonModule>();
    recorder->GetOrCreateSaveData<ResetCurrencyModuleData>()->SetWasCompensated(true);
    RunSeconds(2);
    // The save is JSON inside JSON: the outer object keeps the seasonality part as a string, which
    // has to be parsed a second time before its seasons can be read.
    const Json save = Json::Parse(Json::Parse(Written("seasons.dat"))["D"]["seasonality"].AsString());
    const std::vector<Json>& seasons = save["Seasons"].Items();
    ASSERT_EQ(seasons.size(), 3u) << "spring, the running week and the next";
    std::vector<std::string> names;
    for (const Json::Member& member : seasons[0].Members()) names.push_back(member.Name);
    // ElementsAre compares order as well as names, so renaming, adding or moving a saved field
    // fails here. That matters because a save is read back by these names.
    EXPECT_THAT(names, ElementsAre("id", "def", "state", "start", "dur", "annOffs", "modData", "hasStarted"));
    EXPECT_EQ(seasons[0]["id"].Dump(), R"({"id":"spring"})");
    EXPECT_EQ(seasons[0]["def"].AsString(), "Spring");
    EXPECT_EQ(seasons[0]["state"].AsInt(), 1) << "Upcoming, by its number";
    EXPECT_FALSE(seasons[0]["annOffs"].IsNull());
    EXPECT_EQ(seasons[0]["modData"].Dump(),
              R"({"Recorder":{"$type":"ResetCurrencyModuleData","wasCompensated":true}})");
    EXPECT_FALSE(seasons[0]["hasStarted"].AsBool());
    // Weeks from 1 February give index 1 on the 8th and index 2 on the 15th, so 20 February is in
    // index 2. Unlike the plain identifier above, this one carries a "$type", which is what brings
    // it back as an indexed identifier after the restart below.
    EXPECT_EQ(seasons[1]["id"].Dump(), R"({"$type":"IdxSeasonID","id":"weekly","idx":2})");
    EXPECT_EQ(seasons[1]["state"].AsInt(), 3);
    EXPECT_TRUE(seasons[1]["annOffs"].IsNull()) << "a periodic season is never announced";
    EXPECT_TRUE(seasons[1]["hasStarted"].AsBool());

    Reboot();
    ASSERT_EQ(Seasons().Seasons().size(), 3u);
    const auto* week = Cast<IndexedSeasonIdentifier>(Season(1).ID().Get());
    ASSERT_TRUE(week);
    EXPECT_EQ(week->Index(), 2);
    EXPECT_TRUE(Season(1).HasStarted());
    EXPECT_EQ(Season(0).AnnounceOffset(), TimeSpan::FromDays(2));
    const auto* data = Season(0).TryGetModule<RecordingSeasonModule>()->TryGetSaveData<ResetCurrencyModuleData>();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->WasCompensated());
}

TEST_F(SeasonLifeTest, AtStartLongEndedSeasonsAndForcedUpcomingOnesLeaveTheSave) {
    // The earlier clock lets the short and the long season be created and run before they end. On
    // 20 February they have been over for 8 and 6 days, one on each side of the 7 days that
    // ClearMaxAge allows (604800 s).
    Clock::UseVirtual(DateTime(2024, 2, 1, 0, 0, 0, DateTimeKind::Utc));
    // Short ends on 12 February, long on the 14th; now runs through February, later starts in March.
    Boot(R"(
  Recorder: !SeasonModuleID {}
  Short: !SeasonDefinition {Presets: [!UniqueSeasonPreset {ID: short, StartDate: "2024-02-01T00:00:00Z", Duration: 950400}]}
  Long: !SeasonDefinition {Presets: [!UniqueSeasonPreset {ID: long, StartDate: "2024-02-01T00:00:00Z", Duration: 1123200}]}
  Now: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: now, StartDate: "2024-02-01T00:00:00Z", Duration: 2592000}]
    ModulesTemplates: [!RecordingSeasonModule {ID: S/Recorder}]
  Later: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: later, StartDate: "2024-03-01T00:00:00Z", Duration: 86400}]
    ModulesTemplates: [!RecordingSeasonModule {ID: S/Recorder}]
)",
         ", ClearOldSeasons: true, ClearMaxAge: 604800,"
         " ForceRemoveSeasonWithIDs: [!SeasonIdentifier {ID: now}, !SeasonIdentifier {ID: later}]");
    const auto ids = [] {
        std::vector<std::string> seen;
        for (const SeasonInstance* season : Seasons().GetSeasons()) seen.push_back(season->ID()->ToString());
        return seen;
    };
    // Leaves save data in the season's module as a mark. A season that is removed and generated
    // again has the same identifier but no mark, which is how the end of this test tells a kept
    // season from a remade one.
    const auto mark = [](const std::string& id) {
        SeasonInstance* season =
            Seasons().TryGetSeason([&](const SeasonInstance& each) { return each.ID()->ID() == id; });
        season->TryGetModule<RecordingSeasonModule>()
            ->GetOrCreateSaveData<ResetCurrencyModuleData>()
            ->SetWasCompensated(true);
    };
    // Uses TryGetSaveData, which does not create anything. GetOrCreateSaveData would make the very
    // mark that is being looked for.
    const auto marked = [](const std::string& id) {
        const SeasonInstance* season =
            Seasons().TryGetSeason([&](const SeasonInstance& each) { return each.ID()->ID() == id; });
        return season->TryGetModule<RecordingSeasonModule>()->TryGetSaveData<ResetCurrencyModuleData>() != nullptr;
    };
    mark("now");
    mark("later");
    // The order is kept as well as the names, since the final comparison also expects the
    // surviving seasons to stay in their places.
    const std::vector<std::string> before = ids();
    ASSERT_EQ(before.size(), 4u);

    SkipTo(DateTime(2024, 2, 20, 0, 0, 0, DateTimeKind::Utc));
    // The clearing takes place at the start of the game, so the skip alone is not enough and a
    // restart has to follow it.
    Reboot();
    std::vector<std::string> kept = before;
    std::erase(kept, "short");  // over 8 days, more than the 7 it may stay
    std::erase(kept, "later");  // forced out while upcoming, then made anew at the end
    kept.push_back("later");
    EXPECT_EQ(ids(), kept);
    EXPECT_TRUE(marked("now")) << "a season in progress is not forced out";
    EXPECT_FALSE(marked("later"));
}

// Periodic presets.

class PeriodicPresetTest : public SeasonTest {
public:
    // For content whose weekly cycles begin on 1 February, this date is 19 days in, so cycle 2 is
    // running and cycle 3 is next.
    PeriodicPresetTest() : SeasonTest(FEB_20) {}
};

// On 10 January, 9 days after the first start, whole weeks give cycle 1 from the 8th and then
// cycle 2 from the 15th. A 3-day cooldown stretches the step to 10 days, so cycle 1 starts on the
// 11th. IndexOffset shifts the numbers but not the dates. A cycle that would start exactly at
// CyclesEnd is left out, and before CyclesStart nothing is given.
TEST_F(PeriodicPresetTest, APresetGivesTheRunningCycleAndTheNext) {
    struct Case {
        std::string Preset;
        DateTime Asked;
        std::vector<std::pair<int64_t, DateTime>> Yields;  ///< Index, start.
    };
    const auto day = [](int d) { return DateTime(2024, 1, d, 0, 0, 0, DateTimeKind::Utc); };
    const std::string base = "{ID: p, CyclesStart: \"2024-01-01T00:00:00Z\", Duration: 604800";
    const Case cases[] = {
        {base + "}", day(10), {{1, day(8)}, {2, day(15)}}},
        // The season of cycle 0 ended on the 8th; the next starts after the cooldown.
        {base + ", Cooldown: 259200}", day(9), {{1, day(11)}}},
        {base + ", IndexOffset: 5}", day(3), {{5, day(1)}, {6, day(8)}}},
        {base + ", CyclesEnd: \"2024-01-15T00:00:00Z\"}", day(10), {{1, day(8)}}},
        {base + "}", DateTime(2023, 12, 30, 0, 0, 0, DateTimeKind::Utc), {}},
    };
    for (const Case& each : cases) {
        // The reference is copied out of the list in the same statement, because the temporary
        // that owns the loaded definition ends with it.
        const auto preset =
            LoadText<SeasonDefinition>("!SeasonDefinition {Presets: [!PeriodicSeasonPreset " + each.Preset + "]}")
                ->Presets()
                .front();
        std::vector<std::pair<int64_t, DateTime>> yields;
        for (const SeasonPrototype& prototype : preset->GeneratePrototypes({each.Asked, TimeSpan::FromDays(10)})) {
            yields.emplace_back(Cast<IndexedSeasonIdentifier>(prototype.ID.Get())->Index(), prototype.StartDate);
            // Holds for the cooldown case too: the pause lengthens the distance between starts and
            // never the season itself.
            EXPECT_EQ(prototype.Duration, TimeSpan::FromDays(7));
            EXPECT_FALSE(prototype.AnnounceOffset);
        }
        EXPECT_EQ(yields, each.Yields) << each.Preset << " on " << each.Asked.ToIsoString();
    }
}

// The same preset object is asked twice and one error is expected, so the report is remembered per
// preset. Presets are asked again at each refresh, where a repeated message would flood the log.
TEST_F(PeriodicPresetTest, ACycleOfNoLengthYieldsNothingAndSaysSoOnce) {
    const auto preset =
        LoadText<SeasonDefinition>("!SeasonDefinition {Presets: [!PeriodicSeasonPreset {ID: p, Duration: 0}]}")
            ->Presets()
            .front();
    EXPECT_THAT(preset->GeneratePrototypes({FEB_20, {}}), IsEmpty());
    EXPECT_THAT(preset->GeneratePrototypes({FEB_20, {}}), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("no positive cycle length")));
}

// Authoring moves a unique season's end and announcement by its length and offset; its start stays.
TEST_F(PeriodicPresetTest, AUniquePresetsEndAndAnnounceDatesMoveItsLengthAndOffset) {
    const auto preset = Cast<UniqueSeasonPreset>(
        LoadText<SeasonDefinition>("!SeasonDefinition {Presets: [!UniqueSeasonPreset {ID: u, StartDate: "
                                   "\"2024-03-01T00:00:00Z\", Duration: 86400, AnnounceSeason: true}]}")
            ->Presets()
            .front()
            .Get());
    ASSERT_TRUE(preset);
    const DateTime start(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    // The end is passed as local time while the start was authored in UTC, yet the length is
    // exactly 10 days: the two clock readings are subtracted without a time zone shift. The
    // announcement on 28 February gives an offset of 2 days in the same way.
    preset->SetEndDate(DateTime(2024, 3, 11, 0, 0, 0, DateTimeKind::Local));
    preset->SetAnnounceDate(DateTime(2024, 2, 28, 0, 0, 0, DateTimeKind::Utc));
    // Equality compares the clock reading and ignores the kind, as the start is equal to a UTC
    // value while its own kind is Local. The kind therefore needs its own check.
    EXPECT_EQ(preset->StartDate(), start);
    EXPECT_EQ(preset->StartDate().Kind(), DateTimeKind::Local);
    EXPECT_EQ(preset->Duration(), TimeSpan::FromDays(10));
    EXPECT_EQ(preset->AnnounceOffset(), TimeSpan::FromDays(2));
    EXPECT_EQ(preset->EndDate(), DateTime(2024, 3, 11, 0, 0, 0, DateTimeKind::Utc));
    const std::vector<SeasonPrototype> prototypes = preset->GeneratePrototypes({FEB_20, {}});
    ASSERT_EQ(prototypes.size(), 1u);
    EXPECT_EQ(prototypes[0].Duration, TimeSpan::FromDays(10));
    EXPECT_EQ(prototypes[0].AnnounceOffset, TimeSpan::FromDays(2));
    // Asked at the very moment of the end, the preset gives nothing, so the end does not belong to
    // the season.
    EXPECT_THAT(preset->GeneratePrototypes({DateTime(2024, 3, 11, 0, 0, 0, DateTimeKind::Utc), {}}), IsEmpty());
}

// Content written when presets were called templates still makes seasons, wherever presets are listed.
TEST_F(PeriodicPresetTest, PresetsUnderTheirOlderNameStillMakeSeasons) {
    AddContent("Old/Cup", "!SeasonDefinition {}");
    // Starts at the colon, so that each of the three field names can be put in front of the same
    // preset.
    const std::string presets =
        ": [!PeriodicSeasonPreset {ID: cup, CyclesStart: \"2024-02-01T00:00:00Z\", Duration: 604800}]";
    // Each entry turns a field name into content for one kind of owner and returns how many
    // seasons that content makes. The dictionary is new at each call, so counts do not add up
    // across field names.
    const std::pair<const char*, std::function<size_t(const std::string&)>> owners[] = {
        {"SeasonDefinition",
         [&](const std::string& field) {
             SeasonDictionary seasons;
             LoadText<SeasonDefinition>("!SeasonDefinition {" + field + presets + "}")
                 ->UpdateInstances(seasons, FEB_20);
             return seasons.Size();
         }},
        {"UniqueSeasonGeneratorRecord",
         [&](const std::string& field) {
             SeasonDictionary seasons;
             LoadText<SeasonGenerator>(
                 "!SeasonGenerator {Records: [!UniqueSeasonGeneratorRecord {Definition: Old/Cup, " + field + presets +
                 "}]}")
                 ->UpdateInstances(seasons, FEB_20);
             return seasons.Size();
         }},
        {"IndexedSeasonGeneratorRecord",
         [&](const std::string& field) {
             SeasonDictionary seasons;
             LoadText<SeasonGenerator>(
                 "!SeasonGenerator {Records: [!IndexedSeasonGeneratorRecord {Resolver: !SequenceDefinitionResolver "
                 "{Definitions: [Old/Cup]}, " +
                 field + presets + "}]}")
                 ->UpdateInstances(seasons, FEB_20);
             return seasons.Size();
         }},
    };
    // Runs 3 owners with 3 field names, 9 combinations. The trace names the failing pair, and the
    // errors are drained each round so that a complaint about an older name is tied to its own
    // combination.
    for (const auto& [owner, seasonsWith] : owners) {
        for (const char* field : {"Presets", "_Templates", "Templates"}) {
            SCOPED_TRACE(std::string(owner) + "." + field);
            EXPECT_EQ(seasonsWith(field), 2u) << "the running cycle and the next";
            EXPECT_THAT(TakeErrors(), IsEmpty());
        }
    }
}

// A definition and a unique record take any preset, not only the authored kinds.
TEST_F(PeriodicPresetTest, APresetOfAnyKindMakesItsSeasons) {
    AddContent("Any/Cup", "!SeasonDefinition {}");
    SeasonDictionary seasons;
    LoadText<SeasonDefinition>("!SeasonDefinition {Presets: [!FixedSeasonPreset {}]}")
        ->UpdateInstances(seasons, FEB_20);
    // The record names another definition, but its preset yields the same identifier "fixed".
    // Seasons are matched by identifier, so this updates the existing entry and adds no second
    // one.
    LoadText<SeasonGenerator>(
        "!SeasonGenerator {Records: [!UniqueSeasonGeneratorRecord {Definition: Any/Cup, Presets: [!FixedSeasonPreset "
        "{}]}]}")
        ->UpdateInstances(seasons, FEB_20);
    EXPECT_EQ(seasons.Size(), 1u) << "the record refreshes the season that the definition made";
    // A newly made identifier finds the season, so the lookup goes by the identifier's value and
    // not by its address.
    EXPECT_TRUE(seasons.Find(*New<SeasonIdentifier>("fixed")));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// The resolvers are tried in their listed order. Cycle 3 gets C from the specific one, although
// the sequence of A and B would give B for an odd index. Cycles 2 and 4 are not named there and
// fall through to the sequence, which gives A for both. Swapping the two records would hide the
// specific one.
TEST_F(PeriodicPresetTest, AGeneratorResolvesEachCycleAndAnUpcomingSeasonFollowsTheResolver) {
    Boot(R"(
  A: !SeasonDefinition {}
  B: !SeasonDefinition {}
  C: !SeasonDefinition {}
  Gen: !SeasonGenerator
    Records:
      - !IndexedSeasonGeneratorRecord
        Presets: [!PeriodicSeasonPreset {ID: cup, CyclesStart: "2024-02-01T00:00:00Z", Duration: 604800}]
        Resolver: !IndexMultiDefinitionResolver
          Resolvers:
            - {Resolver: !SpecificDefinitionResolver {Definitions: [{Index: 3, Definition: S/C}]}}
            - {Resolver: !SequenceDefinitionResolver {Definitions: [S/A, S/B]}}
)");
    // 20 February is in cycle 2 (from the 15th); cycle 3 is upcoming.
    ASSERT_EQ(Seasons().Seasons().size(), 2u);
    EXPECT_EQ(Season(0).ID()->ToString(), "cup:2");
    EXPECT_EQ(Season(0).Definition(), Load<SeasonDefinition>("A"));
    EXPECT_EQ(State(0), "InProgress");
    EXPECT_EQ(Season(1).ID()->ToString(), "cup:3");
    EXPECT_EQ(Season(1).Definition(), Load<SeasonDefinition>("C"));
    EXPECT_EQ(State(1), "Upcoming");
    // Seven days on is 27 February, inside cycle 3, which runs from the 22nd to the 29th. The
    // refresh then adds cycle 4 as the upcoming season.
    SkipDays(7);
    Seasons().RefreshSeasons(false);
    EXPECT_EQ(State(1), "InProgress");
    ASSERT_EQ(Seasons().Seasons().size(), 3u) << "the ended season stays in the save";
    EXPECT_EQ(Season(2).ID()->ToString(), "cup:4");
    EXPECT_EQ(Season(2).Definition(), Load<SeasonDefinition>("A"));

    // Remote data re-authors resolvers in their JSON form: each of a multi-resolver's records holds its resolver.
    const Ref<SeasonDefinition> c = Load<SeasonDefinition>("C");
    // The doubled braces are fmt's escapes for literal ones, and the definition is named by its
    // save ID. The second record has a null resolver, which is passed over: index 3 matches
    // nothing and gives null, with no failure.
    const auto resolver = JsonDataStorageUtils::GetJsonSerializer().FromJson<Ref<AIndexDefinitionResolver>>(
        Json::Parse(fmt::format(R"({{"$type": "IndexMultiDefinitionResolver", "resolvers": [
            {{"resolver": {{"$type": "SpecificDefinitionResolver", "definitions": [{{"index": 8, "def": "{}"}}]}}}},
            {{"resolver": null}}]}})",
                                c->SaveID())));
    ASSERT_TRUE(resolver);
    EXPECT_EQ(resolver->TryGetDefinition(8), c);
    EXPECT_FALSE(resolver->TryGetDefinition(3));
}

TEST_F(PeriodicPresetTest, ASequenceRepeatsItsDefinitionsBothWaysFromIndexZero) {
    Boot(R"(
  A: !SeasonDefinition {}
  B: !SeasonDefinition {}
  C: !SeasonDefinition {}
)");
    const auto resolver = [](const std::vector<std::string>& definitions) {
        std::vector<std::string> ids;
        for (const std::string& name : definitions) ids.push_back('"' + Load<SeasonDefinition>(name)->SaveID() + '"');
        return JsonDataStorageUtils::GetJsonSerializer().FromJson<Ref<AIndexDefinitionResolver>>(Json::Parse(
            fmt::format(R"({{"$type": "SequenceDefinitionResolver", "definitions": [{}]}})", fmt::join(ids, ", "))));
    };
    const Ref<AIndexDefinitionResolver> abc = resolver({"A", "B", "C"});
    ASSERT_TRUE(abc);
    // A negative index counts back from the end: with 3 entries, -1 gives the last, -3 the first,
    // and -5 wraps to position 1, which is B. The plain C++ remainder of -5 by 3 is -2, which is
    // no position in the list.
    const std::pair<int64_t, const char*> cases[] = {{0, "A"}, {4, "B"}, {-1, "C"}, {-3, "A"}, {-5, "B"}};
    for (const auto& [index, expected] : cases) {
        EXPECT_EQ(abc->TryGetDefinition(index), Load<SeasonDefinition>(expected)) << index;
    }
    // With no entries there is no length to wrap the index by, so the empty list has to be handled
    // before the index is reduced.
    EXPECT_FALSE(resolver({})->TryGetDefinition(0)) << "an empty list resolves nothing";
}

TEST_F(PeriodicPresetTest, TheSaveKeepsTheFirstSeasonOfAnIdentifier) {
    Boot(SPRING);
    RunFrames();
    const std::string saved = Written("seasons.dat");
    // The quotes are searched for with backslashes before them, because the seasonality data sits
    // as an escaped string inside the outer JSON.
    ASSERT_NE(saved.find("\\\"id\\\":\\\"spring\\\""), std::string::npos) << saved;
    Restart();
    // The same season twice, as a damaged save might hold it.
    auto& data = Load<SeasonalitySaveDataContainer>("Save")->Data();
    // This copy lasts 1 day and the saved season 14, so the duration checked below tells which of
    // the two was kept. It has to go into the loaded container before the manager is added,
    // because the manager takes its seasons from there.
    data.AddSeasons({New<SeasonInstance>(
        SeasonPrototype{New<SeasonIdentifier>("spring"), MARCH_1, TimeSpan::FromDays(1), std::nullopt},
        Load<SeasonDefinition>("Spring"))});
    AddService<LocalTimerManager>();
    AddService<SeasonalityManager>("{SaveDataContainer: S/Save}");
    EXPECT_EQ(Seasons().Seasons().size(), 1u);
    EXPECT_EQ(Season().Duration(), TimeSpan::FromDays(14));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("more than once")));
}

// Timed modules.

constexpr const char* SALE = R"(
  Sale: !SeasonModuleID {}
  Summer: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: summer, StartDate: "2024-03-01T00:00:00Z", Duration: 864000}]
    ModulesTemplates:
      - !TimedSeasonModule {ID: S/Sale, Start: {Anchor: Start, TimeSpan: 172800}, End: {Anchor: End, TimeSpan: -432000}}
  Reminder: !SeasonalityNotificationPreset
    SeasonNotificationScheduler: !TimedSeasonModuleNotificationScheduler {TimedSeasonModuleId: S/Sale}
)";

// The season runs from 1 to 11 March. The frame opens 172800 s (2 days) after the start, on the
// 3rd, and closes 432000 s (5 days) before the end, on the 6th. It therefore opens and closes
// while the season stays InProgress, driven by a timer of its own.
TEST_F(SeasonLifeTest, ATimedModuleFollowsItsOwnFrameBetweenTheSeasonsBoundaries) {
    Boot(SALE);
    SkipTo(DateTime(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc));
    ASSERT_EQ(State(), "InProgress");
    const auto* sale = Season().TryGetModule<TimedSeasonModule>(*Load<SeasonModuleID>("Sale"));
    ASSERT_TRUE(sale);
    EXPECT_EQ(Season().GetModuleOrDefault<TimedSeasonModule>(*Load<SeasonModuleID>("Sale")), sale);
    // The season has one timed module and this predicate turns it down, so the call must give null
    // and not fall back to the module of the right kind.
    EXPECT_EQ(Season().GetModuleOrDefault<TimedSeasonModule>([](TimedSeasonModule&) { return false; }), nullptr);
    EXPECT_TRUE(sale->HasModule<TimedSeasonModule>()) << "a module finds the modules of its own season";
    EXPECT_FALSE(sale->HasModule<TitleSeasonModule>());
    struct Step {
        DateTime At;
        bool Active;
        double TimerDays;  ///< Of the module's own timer; -1 when it does not run.
    };
    const Step steps[] = {
        {DateTime(2024, 3, 2, 23, 0, 0, DateTimeKind::Utc), false, -1},
        {DateTime(2024, 3, 3, 0, 0, 1, DateTimeKind::Utc), true, 3},
        {DateTime(2024, 3, 5, 0, 0, 1, DateTimeKind::Utc), true, 1},
        {DateTime(2024, 3, 6, 0, 0, 1, DateTimeKind::Utc), false, -1},
    };
    for (const Step& step : steps) {
        SkipTo(step.At);
        EXPECT_EQ(State(), "InProgress") << "the season itself does not change";
        EXPECT_EQ(sale->IsActive(), step.Active) << step.At.ToIsoString();
        EXPECT_NEAR(TimerDays("Sale"), step.TimerDays, 0.0001) << step.At.ToIsoString();
    }
}

// Cycles of 10 days from 1 February at noon make cycle 1 end on 21 February at noon, and the frame
// is the last day of each cycle. Timer names come from the module ID, so the running and the
// upcoming cycle use the same "Sale_Start". It must serve the nearer start first, half a day away,
// or the running frame would open late.
TEST_F(SeasonLifeTest, TheRunningSeasonsFrameStartsThoughTheNextCycleSharesItsTimers) {
    Boot(R"(
  Sale: !SeasonModuleID {}
  Cup: !SeasonDefinition
    ModulesTemplates: [!TimedSeasonModule {ID: S/Sale, Start: {Anchor: End, TimeSpan: -86400}, End: {Anchor: End}}]
  Gen: !SeasonGenerator
    Records:
      - !UniqueSeasonGeneratorRecord
        Definition: S/Cup
        Presets: [!PeriodicSeasonPreset {ID: cup, CyclesStart: "2024-02-01T12:00:00Z", Duration: 864000}]
)");
    ASSERT_EQ(Seasons().Seasons().size(), 2u);
    ASSERT_EQ(State(1), "Upcoming");
    const auto& id = *Load<SeasonModuleID>("Sale");
    const auto* running = Season(0).TryGetModule<TimedSeasonModule>(id);
    const auto* next = Season(1).TryGetModule<TimedSeasonModule>(id);
    EXPECT_NEAR(TimerDays("Sale_Start"), 0.5, 0.0001) << "the nearer start";
    SkipTo(DateTime(2024, 2, 20, 12, 0, 1, DateTimeKind::Utc));
    EXPECT_TRUE(running->IsActive());
    EXPECT_FALSE(next->IsActive());
    EXPECT_NEAR(TimerDays("Sale"), 1, 0.0001);
    // Cycle 2 ends on 2 March at noon, so its frame opens on 1 March at noon, 10 days from now.
    // Once the first start has fired, the shared timer has to be set again for this one.
    EXPECT_NEAR(TimerDays("Sale_Start"), 10, 0.0001) << "now the next cycle's";
    SkipTo(DateTime(2024, 2, 21, 12, 0, 1, DateTimeKind::Utc));
    // The pointer is used after its season has ended. This works because an ended season stays in
    // the save and one that ends while running keeps its modules.
    EXPECT_FALSE(running->IsActive());
}

TEST_F(SeasonLifeTest, TheTimedModuleReminderNamesTheNextStartAndNoneOnceItHasBegun) {
    Boot(SALE);
    const auto reminder = Load<SeasonalityNotificationPreset>("Reminder");
    // Schedules are given in local time, so the expected UTC moment is converted before the
    // comparison. The test then holds in any time zone.
    EXPECT_EQ(reminder->GetSchedule(), Clock::ToLocal(DateTime(2024, 3, 3, 0, 0, 0, DateTimeKind::Utc)));
    SkipTo(DateTime(2024, 3, 4, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(reminder->GetSchedule(), std::nullopt) << "the frame that runs began in the past";
}

constexpr const char* ENDINGS = R"(
  Late: !SeasonModuleID {}
  Early: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: early, StartDate: "2024-03-01T00:00:00Z", Duration: 864000}]
  Later: !SeasonDefinition
    Presets: [!UniqueSeasonPreset {ID: later, StartDate: "2024-03-01T00:00:00Z", Duration: 1209600}]
    ModulesTemplates: [!TimedSeasonModule {ID: S/Late, Start: {Anchor: Start}, End: {Anchor: End}}]
  AnyEnd: !SeasonalityNotificationPreset
    SeasonNotificationScheduler: !EndOfSeasonNotificationScheduler {}
  LateEnd: !SeasonalityNotificationPreset
    SeasonNotificationScheduler: !EndOfSeasonNotificationScheduler
      SeasonFilter: !UniqueModuleSeasonFilter {ModuleID: S/Late}
  HeldBack: !SeasonalityNotificationPreset
    SeasonNotificationScheduler: !EndOfSeasonNotificationScheduler {}
    ScheduleCondition: !ConstantBooleanRequirement {ActivationRule: IsFalse}
  Broken: !SeasonalityNotificationPreset
    SeasonNotificationScheduler: !EndOfSeasonNotificationScheduler {}
    ScheduleCondition: !BrokenCondition {}
)";

// Two days before the first season in progress that the filter lets through ends, in local time; none once that
// moment has passed, and none while the schedule condition does not hold. A condition that cannot be evaluated is
// reported and holds nothing back.
TEST_F(SeasonLifeTest, TheEndOfSeasonReminderComesTwoDaysBeforeTheFirstMatchingSeasonEnds) {
    // Early ends on 11 March and Later on the 15th, so two days ahead gives the 9th and the 13th.
    // The filter on the module lets only Later through, as Early has no modules.
    Boot(ENDINGS);
    SkipTo(DateTime(2024, 3, 6, 0, 0, 0, DateTimeKind::Utc));
    ASSERT_EQ(Seasons().Seasons().size(), 2u);
    ASSERT_EQ(Season(0).Definition(), Load<SeasonDefinition>("Early"));
    ASSERT_EQ(State(0), "InProgress");
    ASSERT_EQ(State(1), "InProgress");
    const auto schedule = [](const char* preset) { return Load<SeasonalityNotificationPreset>(preset)->GetSchedule(); };
    // The early season ends in five days: three days ahead.
    EXPECT_EQ(schedule("AnyEnd"), Clock::ToLocal(DateTime(2024, 3, 9, 0, 0, 0, DateTimeKind::Utc)));
    EXPECT_EQ(schedule("LateEnd"), Clock::ToLocal(DateTime(2024, 3, 13, 0, 0, 0, DateTimeKind::Utc)));
    EXPECT_EQ(schedule("HeldBack"), std::nullopt);
    NotificationData data;
    // The request returns false when there is no schedule and true when there is one, so a preset
    // that is held back does not get rescheduled.
    EXPECT_FALSE(Load<SeasonalityNotificationPreset>("HeldBack")->OnRescheduleRequest(data));
    EXPECT_TRUE(Load<SeasonalityNotificationPreset>("AnyEnd")->OnRescheduleRequest(data));
    // The exception is caught inside GetSchedule and logged, and the result is the same as with no
    // condition. A condition that throws thus counts as met, while one that answers false blocks
    // the reminder.
    EXPECT_EQ(schedule("Broken"), schedule("AnyEnd"));
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("the condition broke")));

    // A day before the early end the moment has passed; the later season is not asked instead.
    SkipTo(DateTime(2024, 3, 10, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(schedule("AnyEnd"), std::nullopt);
    EXPECT_EQ(schedule("LateEnd"), Clock::ToLocal(DateTime(2024, 3, 13, 0, 0, 0, DateTimeKind::Utc)));
}

}  // namespace
}  // namespace Entities
