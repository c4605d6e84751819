/*
 * Checks quests, the categories that hand them out and the save that holds them, on a virtual
 * clock and without a screen. A test writes a definition as text content, loads it, starts the
 * category with the quest save, raises global events and then reads the quests, the archive, the
 * signals and the logged errors. Time moves by skipping the clock and then running frames, so that
 * the timer service notices. The fixture has no engagement tracker, so errors that name it are
 * filtered out or taken away. Content keys are numbered in the order of creation, and some tests
 * refer to those numbers.
 */
#include <gmock/gmock.h>

#include "Engine/Core/ScopeExit.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Time/Clock.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Quests/EventQuests.h"
#include "Entities/Quests/MultiTrackQuests.h"
#include "Entities/Quests/ProgressiveQuests.h"
#include "Entities/Quests/QuestKinds.h"
#include "Entities/Quests/QuestManager.h"
#include "Entities/Quests/TimedQuestCategories.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Entities/Seasons/SeasonalQuestModule.h"
#include "Entities/SocketedEquipment/EquipmentEvents.h"
#include "Entities/TestLever.h"
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/Skipits/SkipitsManager.h"
#include "Korrin/Timer/LocalTimerManager.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/View/Components/ViewIdentifier.h"

namespace Entities {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// A strategy of the plain interface, which makes one quest of the second definition it is given.
class SecondOnlyStrategy final : public IQuestGenerateStrategy {
    // Registers the class by its name, so that content can write it as a tag like the game's own
    // strategies.
    REFLECTED(SecondOnlyStrategy);

public:
    // It takes index 1 whatever the context says, so its choice differs from that of a strategy
    // which takes all definitions or the first. With fewer than two definitions at() throws
    // std::out_of_range.
    QuestList GenerateQuests(const QuestDefinitionList& definitions, IQuestGenerateStrategyContext*) override {
        return {definitions.at(1)->CreateInstance()};
    }
    // Accepts any context, a null one included, so it can stand wherever a strategy is expected.
    bool SupportsContext(IQuestGenerateStrategyContext*) const override { return true; }
};
REFLECT(SecondOnlyStrategy, Object) {}

/// Categories on the real timer service, with a quest save of their own and no engagement tracker.
class QuestsTest : public KorrinTest {
public:
    // The clock is fixed before the timer service is added, so no timer is measured from the real
    // time. The two Doubles give each test one quest that a single event completes and one that
    // the same event leaves at 1/2. The two Nothing definitions make no quest at all.
    QuestsTest() {
        AddContent("Test/Doubles1", "!DoubleStageRewardsQuestDefinition {RequiredCount: 1}");
        AddContent("Test/Doubles2", "!DoubleStageRewardsQuestDefinition {RequiredCount: 2}");
        AddContent("Test/Nothing1", "!InvalidatedQuestDefinition {}");
        AddContent("Test/Nothing2", "!InvalidatedQuestDefinition {}");
        Clock::UseVirtual(DateTime(2031, 2, 7, 15, 30, 0));
        LoadGlobalData();
        _timers = &AddService<LocalTimerManager>();
    }

    // Stores the text under a new key and loads it, so each call gives a category of its own even
    // for equal text. The first call makes Test/Category0, which some tests name in their content.
    // The counter is shared with Quest, so a quest made earlier shifts the numbers.
    template <class T = AQuestCategoryDefinition>
    Ref<T> Category(const std::string& yaml) {
        const std::string key = "Test/Category" + std::to_string(_count++);
        AddContent(key, yaml);
        return Assets::Load<T>(key);
    }

    // Makes a quest without a category and without listening; a test that needs events calls
    // RegisterListeners itself. The definition is loaded as the common base, and T is the type of
    // the instance wanted.
    template <class T>
    Ref<T> Quest(const std::string& yaml) {
        const std::string key = "Test/Quest" + std::to_string(_count++);
        AddContent(key, yaml);
        return Cast<T>(Assets::Load<AQuestDefinition>(key)->CreateInstance());
    }

    // The categories started this way share one save, so they need different unique IDs to keep
    // their lists apart. A category whose unlock requirement does not hold only begins to wait
    // here.
    void Start(AQuestCategoryDefinition& category) { category.InitializeWhenUnlocked(_data); }
    // Reaches whatever quests are listening at that moment, in any category or none.
    void Double() { AGame::GlobalEventAggregator().Trigger(EventStageRewardsDoubled{}); }
    LocalTimerManager& Timers() { return *_timers; }

    /// Every error names the missing tracker; the rest are the test's.
    std::vector<std::string> ErrorsBesidesTheTracker() {
        // Taking the errors also empties the log, so a call marks the point from which the next
        // one reads. That is why a second call can prove that something was logged only once.
        std::vector<std::string> errors = TakeErrors();
        std::erase_if(errors, [](const std::string& e) { return e.find("IEngagementTimeTracker") != e.npos; });
        return errors;
    }

private:
    // Held weakly: the fixture only refers to the service.
    Weak<LocalTimerManager> _timers;
    Ref<QuestDataSO> _data = New<QuestDataSO>();
    // Numbers both the category and the quest keys, so no two of them meet.
    int _count = 0;
};

// A template for Daily. The ID stands in two places, so the timer is named after the category, and
// the text gives no duration, which leaves the default of one day.
const char* DAILY = R"(!PeriodicTimedQuestCategoryDefinition
UniqueID: {ID}
ExpirationTimer: {ID}Period
ClearingStrategy: {CLEARING}
GenerateStrategy: !AllQuestGenerateStrategy {}
Quests: [Test/Doubles1, Test/Doubles2])";

// Fills in the template: the id daily0 gives the category daily0 and the timer daily0Period. The
// text ends without a line break, so a caller can append further fields that begin with one.
std::string Daily(const std::string& id, const std::string& clearing = "ClearAll") {
    std::string yaml = DAILY;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"{ID}", id}, {"{CLEARING}", clearing}}) {
        // Searches from the start again after each replacement until the placeholder is gone. A
        // value that contained its own placeholder would never let the loop end.
        for (size_t at; (at = yaml.find(from)) != yaml.npos;) yaml.replace(at, from.size(), to);
    }
    return yaml;
}

TEST_F(QuestsTest, AResetWhileThePeriodRunsCountsOnceAndLeavesTheNextPeriodRunning) {
    struct Case {
        std::string Clearing;
        std::optional<QuestClearingStrategy> Override;
        size_t Current;
        size_t Archived;
    };
    // The first start makes two quests and the reset makes two more, so clearing decides what is
    // left. ClearAll moves the first two to the archive and leaves 2 and 2; None leaves all 4;
    // clearing the archive as well leaves 2 and nothing archived. In the second and fourth cases
    // the override contradicts the category's own strategy and wins.
    const Case cases[] = {
        {"ClearAll", std::nullopt, 2, 2},
        {"ClearAll", QuestClearingStrategy::None, 4, 0},
        {"None", std::nullopt, 4, 0},
        {"None", QuestClearingStrategy::ClearAllIncludingArchive, 2, 0},
    };
    int round = 0;
    for (const Case& each : cases) {
        // The rounds share the save and the timer service. An ID used twice would find the earlier
        // round's quests, and its period still running.
        const std::string id = "daily" + std::to_string(round++);
        const auto category = Category<PeriodicTimedQuestCategoryDefinition>(Daily(id, each.Clearing));
        int resets = 0;
        category->QuestsResetSignal.AddListener(Self(), [&] { ++resets; });
        // The category outlives this pass; its listener must not outlive `resets`.
        const ScopeExit unlisten([&] { category->QuestsResetSignal.RemoveAllListeners(); });
        // The listener is already attached, so the reset at the start is the first of the two that
        // are expected in the end.
        Start(*category);
        ASSERT_EQ(category->ResetsCount(), 1) << "a period that never ran resets at once";
        ASSERT_EQ(category->GetCurrentQuests().size(), 2u);

        // The period is still running, so the reset has to replace the category's own timer. If
        // that replacement were heard as the end of the period, the counts below would be 3.
        category->ResetQuests(each.Override);
        EXPECT_EQ(category->ResetsCount(), 2) << id << ": its own timer's expiry is no second reset";
        EXPECT_EQ(resets, 2) << id;
        EXPECT_EQ(category->GetCurrentQuests().size(), each.Current) << id;
        EXPECT_EQ(category->GetArchivedQuests().size(), each.Archived) << id;
        const DateTime now = TimerUtils::GetCurrentDateTime(DateTimeKind::Local);
        EXPECT_TRUE(Timers().IsTimerRunning(id + "Period"));
        // Both sides are divided down to whole seconds, so a fraction of a second between the two
        // readings does not matter. The length depends on the time of day: from 15:30 it is 8 h 30
        // min, or 30600 s.
        EXPECT_EQ(Timers().GetRemainingTimeSpan(id + "Period")->Ticks() / TimeSpan::TICKS_PER_SECOND,
                  (now.Date() + TimeSpan::FromDays(1) - now).Ticks() / TimeSpan::TICKS_PER_SECOND)
            << "the period ends at local midnight";
    }

    // The period's own end resets it too, once.
    const auto category = Category<PeriodicTimedQuestCategoryDefinition>(Daily("daily"));
    Start(*category);
    // A whole day passes the next midnight just once, whatever the hour was. The frames after it
    // let the timer service notice, and the count becomes one for the start and one for the
    // period's end.
    Clock::Skip(TimeSpan::FromDays(1));
    RunFrames(12);
    EXPECT_EQ(category->ResetsCount(), 2);
    EXPECT_TRUE(Timers().IsTimerRunning("dailyPeriod"));
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::IsEmpty());
}

// One quest in progress, one claimable and one claimed; a category without definitions of its own clears and
// generates nothing, so that only the clearing shows.
TEST_F(QuestsTest, EachClearingStrategyArchivesWhatItNamesAndAResetWithoutDefinitionsGeneratesNothing) {
    struct Case {
        QuestClearingStrategy Clearing;
        std::vector<std::string> Current;
        std::vector<std::string> Archived;
    };
    // The quests are added as progress, claimable, claimed, while the archives are expected the
    // other way round: claimed comes first wherever it is archived with others. The lists are
    // compared with their order, so the order in which quests are cleared is part of what is
    // tested.
    const Case cases[] = {
        {QuestClearingStrategy::None, {"progress", "claimable", "claimed"}, {}},
        {QuestClearingStrategy::ClearAll, {}, {"claimed", "claimable", "progress"}},
        {QuestClearingStrategy::KeepClaimable, {"claimable"}, {"claimed", "progress"}},
        {QuestClearingStrategy::ClearClaimed, {"progress", "claimable"}, {"claimed"}},
        {QuestClearingStrategy::ClearAllIncludingArchive, {}, {}},
    };
    int round = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.Clearing));
        // The category names no definitions, so its start makes nothing and the three quests below
        // are the only ones it ever holds.
        const auto category = Category("!PermanentQuestCategoryDefinition {UniqueID: clear" + std::to_string(round++) +
                                       ", GenerateStrategy: !AllQuestGenerateStrategy {}}");
        Start(*category);
        const auto make = [](const char* definition) {
            return Assets::Load<AQuestDefinition>(definition)->CreateInstance();
        };
        const Ref<AQuestInstance<>> progress = make("Test/Doubles2"), claimable = make("Test/Doubles1"),
                                    claimed = make("Test/Doubles1");
        // One event gives 1/2 for progress and 1/1 for the other two. Only the third is then
        // claimed, so there is one quest in each state.
        category->AddQuests({progress, claimable, claimed});
        Double();
        claimed->SetClaimed();
        ASSERT_TRUE(claimable->IsClaimable());
        ASSERT_FALSE(claimed->IsClaimable()) << "a claimed quest is never claimable";
        ASSERT_FALSE(progress->IsCompleted());
        // Turns a list into names by comparing the references themselves, since two of the three
        // quests come from the same definition and their IDs would not tell them apart.
        const auto names = [&](const QuestList& quests) {
            std::vector<std::string> seen;
            for (const auto& quest : quests)
                seen.push_back(quest == progress ? "progress" : quest == claimable ? "claimable" : "claimed");
            return seen;
        };
        int willReset = 0, reset = 0;
        category->QuestsWillResetSignal.AddListener(Self(), [&] { ++willReset; });
        category->QuestsResetSignal.AddListener(Self(), [&] { ++reset; });
        // Both lambdas write to counters of this pass, while the category stays loaded after it.
        const ScopeExit unlisten([&] {
            category->QuestsWillResetSignal.RemoveAllListeners();
            category->QuestsResetSignal.RemoveAllListeners();
        });

        category->ResetQuests(each.Clearing);
        EXPECT_EQ(names(category->GetCurrentQuests()), each.Current);
        EXPECT_EQ(names(category->GetArchivedQuests()), each.Archived);
        // The signal before the clearing is sent even when the reset then makes nothing. The
        // signal after it and the reset count both depend on something having been generated.
        EXPECT_EQ(willReset, 1);
        RunFrames(2);
        EXPECT_EQ(reset, 0) << "nothing was generated";
        EXPECT_EQ(category->ResetsCount(), 0);
        // The strategies have the five values listed in the cases, and 5 names none of them. The
        // call throws instead of quietly clearing nothing.
        EXPECT_THROW(category->ResetQuests(static_cast<QuestClearingStrategy>(5)), std::out_of_range);
    }
    TakeErrors();
}

TEST_F(QuestsTest, APeriodOfNoLengthLeavesTheCategoryUntimed) {
    // The content gives a timer ID but a length of zero, so what is refused here is the length and
    // not the name.
    const auto category = Category<RelativeTimedQuestCategoryDefinition>(
        "!RelativeTimedQuestCategoryDefinition {ExpirationTimer: Untimed, Duration: \"00:00:00\", "
        "GenerateStrategy: !AllQuestGenerateStrategy {}, Quests: [Test/Doubles1]}");
    Start(*category);
    EXPECT_THAT(ErrorsBesidesTheTracker(), Contains(HasSubstr("a period of no length")));
    EXPECT_FALSE(Timers().IsTimerDefined("Untimed"));
    // The error above has already been taken from the log, so an empty log afterwards shows that a
    // reset by hand does not report the length again.
    category->ResetQuests();
    EXPECT_EQ(category->GetCurrentQuests().size(), 1u) << "it still resets when asked";
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::IsEmpty()) << "logged once";
}

// A period that runs is waited for, unless it would leave a category that may not be empty with nothing to do; a
// blank timer id leaves the category untimed.
TEST_F(QuestsTest, ARunningPeriodKeepsAnEmptyCategoryOnlyWhenItMayBeEmptyAndABlankTimerIdTimesNothing) {
    for (const bool allowNoQuests : {false, true}) {
        const std::string id = allowNoQuests ? "mayBeEmpty" : "mustHaveQuests";
        // The timer is created under the very name that the category will look for, so the
        // category finds a period running that it did not start. That is how a game looks when it
        // is opened again in the middle of a period.
        Timers().CreateTimer(id + "Period", TimeSpan::FromHours(2));
        const auto category = Category<PeriodicTimedQuestCategoryDefinition>(
            Daily(id) + (allowNoQuests ? "\nAllowNoQuests: true" : "\nAllowNoQuests: false"));
        Start(*category);
        // With the period still running there is normally nothing to reset, so the category that
        // may be empty stays at 0. The other one would have to show no quests for up to two hours,
        // so it resets at once and makes its two.
        EXPECT_EQ(category->ResetsCount(), allowNoQuests ? 0 : 1) << id;
        EXPECT_EQ(category->GetCurrentQuests().size(), allowNoQuests ? 0u : 2u) << id;
    }

    // The ID is a single space, which has to be treated like no ID at all.
    const auto blank = Category<PeriodicTimedQuestCategoryDefinition>(
        "!PeriodicTimedQuestCategoryDefinition {UniqueID: blank, ExpirationTimer: \" \", "
        "GenerateStrategy: !AllQuestGenerateStrategy {}, Quests: [Test/Doubles1]}");
    Start(*blank);
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::ElementsAre("Invalid Timer ID!"));
    EXPECT_EQ(blank->ResetsCount(), 0) << "no period, so none that never ran";
    blank->ResetQuests();
    // The quest made by the reset by hand is the only one, as the start made none.
    EXPECT_EQ(blank->GetCurrentQuests().size(), 1u) << "it still resets when asked";
    EXPECT_FALSE(Timers().IsTimerDefined(" ")) << "and starts no timer";
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::IsEmpty());
}

// Remote data writes the timed categories under their short type names and their periods under theirs, and reads
// them back into the authored category.
TEST_F(QuestsTest, RemoteDataKnowsTimedCategoriesAndTheirPeriodsByTheirShortNames) {
    JsonSerializer& serializer = JsonDataStorageUtils::GetJsonSerializer();
    const auto relative = Category<RelativeTimedQuestCategoryDefinition>(
        "!RelativeTimedQuestCategoryDefinition {UniqueID: remoteRelative, ExpirationTimer: RemoteRelative}");
    const auto periodic = Category<PeriodicTimedQuestCategoryDefinition>(
        "!PeriodicTimedQuestCategoryDefinition {UniqueID: remotePeriodic, ExpirationTimer: RemotePeriodic}");
    // The category is written as a value declared with its abstract base type. The text therefore
    // has to carry $type, or a reader could not tell which kind of category to expect.
    const std::string relativeJson = serializer.WriteBody(*relative, &TypeOf<AQuestCategoryDefinition>()).Dump();
    const std::string periodicJson = serializer.WriteBody(*periodic, &TypeOf<AQuestCategoryDefinition>()).Dump();
    EXPECT_THAT(relativeJson, HasSubstr(R"("$type":"qcat_relative")"));
    EXPECT_THAT(relativeJson, HasSubstr(R"("first_duration":)"));
    EXPECT_THAT(periodicJson, HasSubstr(R"("$type":"qcat_periodic")"));
    EXPECT_THAT(periodicJson, HasSubstr(R"("start_date":)"));
    EXPECT_EQ(periodic->CyclesStartDate().Ticks(), DateTime(1970, 1, 1, 0, 0, 0).Ticks()) << "the default grid";

    // Starts from the text just written and changes one field, so the other fields keep the values
    // they had. Populate then writes into the loaded category itself and not into a new one.
    Json changed = Json::Parse(relativeJson);
    changed.Set("duration", serializer.ToJson(UTimeSpan(TimeSpan::FromDays(3))));
    serializer.Populate(changed, *relative);
    EXPECT_EQ(relative->Duration(), TimeSpan::FromDays(3));
}

// A periodic category's periods keep to the grid of its start date, read as a local clock time, whenever it resets.
TEST_F(QuestsTest, APeriodicCategoryEndsItsPeriodsOnTheGridOfItsStartDate) {
    struct Case {
        const char* Fields;
        DateTime End;
    };
    // The clock stands at 7 February 2031, a Friday. Weeks counted from a Thursday turn over on
    // the 6th and next on the 13th. Steps of two days from the 3rd at 06:00 fall on the 5th, the
    // 7th and the 9th; the 7th at 06:00 has passed by the afternoon, so the period ends on the
    // 9th. The Z in the start date shifts nothing.
    const Case cases[] = {
        {"Duration: \"7.00:00:00\"", DateTime(2031, 2, 13, 0, 0, 0)},  // 1970-01-01 was a Thursday
        {"Duration: \"2.00:00:00\", CyclesStartDate: \"2031-02-03T06:00:00Z\"", DateTime(2031, 2, 9, 6, 0, 0)},
    };
    int round = 0;
    for (const Case& c : cases) {
        // The unique ID and the timer share one name that is new for each case, so the second case
        // finds no period of the first.
        const std::string timer = "Grid" + std::to_string(round++);
        const auto category = Category<PeriodicTimedQuestCategoryDefinition>(
            "!PeriodicTimedQuestCategoryDefinition {UniqueID: " + timer + ", ExpirationTimer: " + timer + ", " +
            c.Fields + ", GenerateStrategy: !AllQuestGenerateStrategy {}, Quests: [Test/Doubles1]}");
        Start(*category);
        // Read after the start, so the remaining time is measured from the same moment as the
        // timer. Whole seconds are compared for the same reason as in the daily test.
        const DateTime now = TimerUtils::GetCurrentDateTime(DateTimeKind::Local);
        EXPECT_EQ(Timers().GetRemainingTimeSpan(timer)->Ticks() / TimeSpan::TICKS_PER_SECOND,
                  (c.End.Ticks() - now.Ticks()) / TimeSpan::TICKS_PER_SECOND)
            << c.Fields;
    }
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::IsEmpty());
}

TEST_F(QuestsTest, ARelativeCategorysFirstPeriodMayBeShorter) {
    const auto category = Category<RelativeTimedQuestCategoryDefinition>(
        "!RelativeTimedQuestCategoryDefinition {ExpirationTimer: Week, Duration: \"7.00:00:00\", "
        "FirstTimeDurationOverride: \"1.00:00:00\", GenerateStrategy: !AllQuestGenerateStrategy {}, "
        "Quests: [Test/Doubles1]}");
    Start(*category);
    // The first period takes the override of one day. The ticks can be compared exactly because no
    // frame runs between the start and the reading.
    EXPECT_EQ(Timers().GetRemainingTimeSpan("Week")->Ticks(), TimeSpan::FromDays(1).Ticks());
    // The first period is over with this reset, so the category's own seven days apply from here
    // on.
    category->ResetQuests();
    EXPECT_EQ(Timers().GetRemainingTimeSpan("Week")->Ticks(), TimeSpan::FromDays(7).Ticks());

    // An override that is switched off keeps its length but is not used.
    const auto unchecked = Category<RelativeTimedQuestCategoryDefinition>(
        "!RelativeTimedQuestCategoryDefinition {UniqueID: unchecked, ExpirationTimer: Fortnight, "
        "Duration: \"14.00:00:00\", FirstTimeDurationOverride: {IsToggled: false, Value: \"1.00:00:00\"}, "
        "GenerateStrategy: !AllQuestGenerateStrategy {}, Quests: [Test/Doubles1]}");
    // The argument asks for the length of a first period. Although the override still holds one
    // day, its switch is off, so the answer is the ordinary fourteen.
    EXPECT_EQ(unchecked->GetDuration(true), TimeSpan::FromDays(14));
    Start(*unchecked);
    EXPECT_EQ(Timers().GetRemainingTimeSpan("Fortnight")->Ticks(), TimeSpan::FromDays(14).Ticks());
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::IsEmpty());
}

TEST_F(QuestsTest, CompletionIsReportedOnceWithoutAnEngagementTracker) {
    // RegenerateOnQuestCompletion makes the count of quests a second witness: a completion
    // reported twice would also generate twice and leave three quests.
    const auto category = Category(
        "!PermanentQuestCategoryDefinition {UniqueID: once, GenerateStrategy: !AllQuestGenerateStrategy {}, "
        "RegenerateOnQuestCompletion: true, Quests: [Test/Doubles1]}");
    Start(*category);
    ASSERT_EQ(category->GetCurrentQuests().size(), 1u);
    // The reference is kept because the list grows with the completion, and the test goes on to
    // poke this same quest.
    const Ref<AQuestInstance<>> quest = category->GetCurrentQuests()[0];
    int completed = 0;
    category->QuestCompletedSignal.AddListener(Self(), [&](auto, auto) { ++completed; });

    // Completes the only quest. Within the same call the category reports it and generates
    // another, which brings the list to two.
    Double();
    EXPECT_EQ(completed, 1);
    // Without a tracker the time is 0, but it is a stored 0 and not an empty value. The empty
    // value is what marks a completion as not yet reported.
    EXPECT_EQ(quest->TimeCompleted(), std::optional<int64_t>(0)) << "stored, so that it is not reported again";
    const IQuestInstance& seen = *quest;
    EXPECT_TRUE(seen.IsClaimable()) << "as its interface tells it";
    EXPECT_FLOAT_EQ(seen.CurrentProgress(), 1);
    EXPECT_EQ(category->GetCurrentQuests().size(), 2u) << "the completion regenerated once";
    // A state update and a change of the new flag both pass through a quest that is already
    // complete. Neither may report the completion again or generate more quests.
    quest->InvokeStateUpdated();
    quest->SetIsNew(false);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(category->GetCurrentQuests().size(), 2u);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Failed to record TimeCompleted")));
    EXPECT_EQ(quest->GetLocalizedTitle(), LocalizedString::UNDEFINED_TERM) << "an untitled quest says so";
}

TEST_F(QuestsTest, AQuestsSignalsFollowItsCompletionAndClaim) {
    // The quest has no category, so nobody but this test listens to its signals and the recorded
    // order is the quest's own.
    const Ref<AQuestInstance<>> quest = Assets::Load<AQuestDefinition>("Test/Doubles1")->CreateInstance();
    EXPECT_TRUE(quest->IsNew());
    EXPECT_EQ(quest->TimeReceived(), 0) << "no tracker";
    EXPECT_EQ(quest->TimeCompleted(), std::nullopt);
    EXPECT_TRUE(quest->IsVisible());
    EXPECT_TRUE(quest->CanProgress()) << "without a category";
    std::vector<std::string> heard;
    // The four listeners write into one list, so the test checks the order between the signals and
    // not only their number.
    quest->StateUpdatedSignal.AddListener(Self(), [&] { heard.push_back("state"); });
    quest->SetDirtySignal.AddListener(Self(), [&] { heard.push_back("dirty"); });
    quest->CompletedSignal.AddListener(Self(), [&] { heard.push_back("completed"); });
    quest->RewardClaimedSignal.AddListener(Self(), [&] { heard.push_back("claimed"); });
    quest->RegisterListeners();

    Double();
    // The completion's stamp between its state update and its report; the kind marks its count dirty after.
    EXPECT_EQ(heard, (std::vector<std::string>{"state", "dirty", "completed", "dirty"}));
    heard.clear();
    // The goal of 1 is already met, so this event leaves no trace at all. The one entry expected
    // below comes from the InvokeStateUpdated call that follows.
    Double();
    quest->InvokeStateUpdated();
    EXPECT_EQ(heard, std::vector<std::string>{"state"}) << "completed once, and no longer counting";
    heard.clear();
    // The quest is still new, so this sets the value it already has, and such a call has to stay
    // silent.
    quest->SetIsNew(true);
    EXPECT_TRUE(heard.empty());

    // The second pass shows that SetClaimed does not check whether the quest was claimed before:
    // it sends the same three signals again. Callers have to guard against a double claim
    // themselves.
    for (int claim = 0; claim < 2; ++claim) {
        heard.clear();
        quest->SetClaimed();
        EXPECT_EQ(heard, (std::vector<std::string>{"claimed", "state", "dirty"})) << claim;
        EXPECT_FALSE(quest->IsNew());
        EXPECT_TRUE(quest->IsClaimed());
        EXPECT_FALSE(quest->IsClaimable());
    }
    TakeErrors();
}

TEST_F(QuestsTest, ASwapWithoutAReplacementKeepsTheQuestAndStartsNoCooldown) {
    // The category has a single definition and already holds its quest, so no replacement can be
    // found.
    const auto lonely = Category(
        "!PermanentQuestCategoryDefinition {UniqueID: lonely, GenerateStrategy: !AllQuestGenerateStrategy {}, "
        "Quests: [Test/Doubles1]}");
    Start(*lonely);
    const Ref<AQuestInstance<>> kept = lonely->GetCurrentQuests().at(0);
    lonely->SwapQuest(kept);
    EXPECT_EQ(lonely->GetCurrentQuests().at(0), kept);
    // A failed swap costs nothing: the category still allows one, and the timer of the cooldown
    // was not even created.
    EXPECT_TRUE(lonely->CanSwapQuest());
    EXPECT_FALSE(Timers().IsTimerDefined(lonely->QuestSwapTimerID()));

    // The strategy makes only Doubles1 at the start, which leaves Doubles2 free as the
    // replacement.
    const auto pair = Category(
        "!PermanentQuestCategoryDefinition {UniqueID: pair, KeepArchivedQuests: false, "
        "GenerateStrategy: !SpecificQuestGenerateStrategy {Quests: [Test/Doubles1]}, Quests: [Test/Doubles1, "
        "Test/Doubles2]}");
    std::vector<bool> announced;
    // Attached before the start, so it also hears what the category announces while starting. Only
    // the last value is checked.
    pair->QuestSwapTimerUpdatedSignal.AddListener(Self(), [&](bool canSwap) { announced.push_back(canSwap); });
    Start(*pair);
    const Ref<AQuestInstance<>> old = pair->GetCurrentQuests().at(0);
    // This quest has a definition that the category knows, but it is not an instance that the
    // category holds. It is the instance that counts, so the call is refused.
    pair->SwapQuest(Assets::Load<AQuestDefinition>("Test/Doubles2")->CreateInstance());
    EXPECT_EQ(pair->GetCurrentQuests(), QuestList{old}) << "a quest of no list is not swapped";
    EXPECT_TRUE(pair->CanSwapQuest()) << "and spends no swap";
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("Only a current quest")));
    pair->SwapQuest(old);
    ASSERT_EQ(pair->GetCurrentQuests().size(), 1u);
    EXPECT_EQ(pair->GetCurrentQuests()[0]->Definition()->UniqueID(), "Doubles2");
    // With KeepArchivedQuests off the swapped quest is gone for good.
    EXPECT_TRUE(pair->GetArchivedQuests().empty());
    EXPECT_FALSE(pair->CanSwapQuest());
    // Doubles1 is free again by now, so only the cooldown can stop this swap.
    pair->SwapQuest(pair->GetCurrentQuests()[0]);
    EXPECT_EQ(pair->GetCurrentQuests()[0]->Definition()->UniqueID(), "Doubles2") << "one swap a day";

    Clock::Skip(TimeSpan::FromDays(1));
    RunFrames(12);
    EXPECT_TRUE(pair->CanSwapQuest());
    EXPECT_EQ(announced.back(), true) << "the cooldown's end is heard without a swap having subscribed";
    TakeErrors();
}

TEST_F(QuestsTest, ASwapPutsTheReplacementInTheOldQuestsPlaceAndWaitsForTheNextLocalMidnight) {
    AddContent("Test/Doubles3", "!DoubleStageRewardsQuestDefinition {RequiredCount: 3}");
    const auto category = Category(
        "!PermanentQuestCategoryDefinition {UniqueID: swapper, GenerateStrategy: !SpecificQuestGenerateStrategy "
        "{Quests: [Test/Doubles1, Test/Doubles2]}, Quests: [Test/Doubles1, Test/Doubles2, Test/Doubles3]}");
    Start(*category);
    // A copy, because the test compares it with the list after the swap. The list called after
    // further down is a reference to the category's own.
    const QuestList before = category->GetCurrentQuests();
    ASSERT_EQ(before.size(), 2u);
    std::vector<std::string> replaced;
    // Records the IDs within the signal, old quest first, to show that the signal carries both
    // sides of the exchange.
    category->QuestReplacedSignal.AddListener(Self(), [&](auto old, auto fresh, auto) {
        replaced = {old->Definition()->UniqueID(), fresh->Definition()->UniqueID()};
    });

    // The replacement has to take index 0, the place of the old quest, and must not be appended.
    // The quest at index 1 stays the same object.
    category->SwapQuest(before[0]);
    const QuestList& after = category->GetCurrentQuests();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0]->Definition()->UniqueID(), "Doubles3") << "the one definition that the category does not hold";
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(category->GetArchivedQuests(), QuestList{before[0]}) << "the category keeps archived quests";
    EXPECT_EQ(replaced, (std::vector<std::string>{"Doubles1", "Doubles3"}));
    EXPECT_EQ(after[0]->Category().Get(), category.Get());

    const DateTime now = TimerUtils::GetCurrentDateTime(DateTimeKind::Local);
    // Stops one minute before midnight and then moves two minutes on, so the cooldown must end
    // between the two checks. One that lasted 24 hours from the swap would still run at the
    // second.
    Clock::Skip(now.Date().AddDays(1) - now - TimeSpan::FromMinutes(1));
    RunFrames(12);
    EXPECT_FALSE(category->CanSwapQuest()) << "a minute before midnight";
    Clock::Skip(TimeSpan::FromMinutes(2));
    RunFrames(12);
    EXPECT_TRUE(category->CanSwapQuest());
    TakeErrors();
}

TEST_F(QuestsTest, AClaimInARemovingCategoryArchivesAtOnceAndARegenerationOnlyAdds) {
    const auto category = Category(
        "!PermanentQuestCategoryDefinition {UniqueID: removing, RemoveQuestOnComplete: true, KeepArchivedQuests: "
        "false, GenerateStrategy: !AllQuestGenerateStrategy {}, Quests: [Test/Doubles1, Test/Doubles2]}");
    Start(*category);
    // A copy again: the claim below takes the first quest out of the category's list.
    const QuestList first = category->GetCurrentQuests();
    ASSERT_EQ(first.size(), 2u);
    // Doubles1 is done at 1/1 and Doubles2 stands at 1/2, so only the first can be claimed.
    Double();
    ASSERT_TRUE(first[0]->IsClaimable());
    // Called on the quest itself. The category hears the claim and moves the quest to the archive
    // in the same call, without waiting for a frame.
    first[0]->OnRewardClaimed();
    EXPECT_EQ(category->GetCurrentQuests(), QuestList{first[1]});
    EXPECT_EQ(category->GetArchivedQuests(), QuestList{first[0]}) << "whatever KeepArchivedQuests says";

    const int resets = category->ResetsCount();
    // The one quest left stays in front and the two generated ones follow it, which makes three.
    // The reset count is compared with its earlier value because the start itself may count as a
    // reset.
    category->ReRunQuestGeneration(QuestClearingStrategy::None);
    ASSERT_EQ(category->GetCurrentQuests().size(), 3u);
    EXPECT_EQ(category->GetCurrentQuests()[0], first[1]) << "nothing is taken away";
    EXPECT_EQ(category->ResetsCount(), resets) << "a regeneration is not a reset";
    TakeErrors();
}

TEST_F(QuestsTest, ALockedCategoryDropsItsQuestsWithoutArchivingThemAndStopsCountingForThem) {
    const auto category = Category(
        "!PermanentQuestCategoryDefinition {UniqueID: gated, UnlockRequirement: !TestLever {}, GenerateStrategy: "
        "!AllQuestGenerateStrategy {}, Quests: [Test/Doubles1]}");
    // A reference to the requirement that the category itself holds, so turning the lever here is
    // what locks or unlocks it.
    TestLever& lever = *Cast<TestLever>(category->UnlockRequirement());
    Start(*category);
    EXPECT_FALSE(category->IsInitialized()) << "waiting for its unlock";
    EXPECT_TRUE(category->GetCurrentQuests().empty());

    // The category starts within this call, and no frame has to run before its quest is there.
    lever.Set(true);
    ASSERT_TRUE(category->IsInitialized());
    ASSERT_EQ(category->GetCurrentQuests().size(), 1u);
    // The reference keeps the quest alive after the category has dropped it, so the test can still
    // see whether it counts.
    const Ref<AQuestInstance<>> quest = category->GetCurrentQuests()[0];
    int completed = 0;
    category->QuestCompletedSignal.AddListener(Self(), [&](auto, auto) { ++completed; });

    lever.Set(false);
    EXPECT_FALSE(category->IsInitialized());
    EXPECT_TRUE(category->GetCurrentQuests().empty());
    EXPECT_TRUE(category->GetArchivedQuests().empty()) << "dropped, not archived";
    // If the quest were still registered, this one event would complete it, as its goal is 1.
    Double();
    EXPECT_FALSE(quest->IsCompleted()) << "a dropped quest no longer counts";
    EXPECT_EQ(completed, 0);
    TakeErrors();
}

// The first entry whose condition holds picks the strategy, an entry without one always does, and the default serves
// when none holds; any strategy may stand there, and in a category's swap.
TEST_F(QuestsTest, TheConditionalStrategyTakesTheFirstEntryThatHolds) {
    const QuestDefinitionList two = {Assets::Load<AQuestDefinition>("Test/Doubles1"),
                                     Assets::Load<AQuestDefinition>("Test/Doubles2")};
    // Asks the strategy directly with two definitions and no context. The category is never
    // started; it is only the way to load a strategy from text.
    const auto picked = [&](const std::string& yaml) {
        const auto category = Category("!PermanentQuestCategoryDefinition {GenerateStrategy: " + yaml + "}");
        const QuestList quests = category->GenerateStrategy()->GenerateQuests(two, nullptr);
        std::vector<std::string> ids;
        for (const Ref<AQuestInstance<>>& quest : quests) ids.push_back(quest->Definition()->UniqueID());
        return ids;
    };
    // An entry whose condition never holds, to be skipped in the cases below.
    const std::string never = "Condition: !ConstantBooleanRequirement {ActivationRule: IsFalse}";
    // The first entry fails and the second has no condition, so it is taken and the third is not
    // reached. The strategies of the first and third entries would give both quests, so a single
    // Doubles2 shows which entry was used.
    EXPECT_THAT(picked("!ConditionalQuestGenerateStrategy {Strategies: [{" + never +
                       ", Strategy: !AllQuestGenerateStrategy {}}, {Strategy: !SecondOnlyStrategy {}}, {Strategy: "
                       "!AllQuestGenerateStrategy {}}]}"),
                testing::ElementsAre("Doubles2"));
    EXPECT_THAT(picked("!ConditionalQuestGenerateStrategy {Strategies: [{" + never +
                       ", Strategy: !AllQuestGenerateStrategy {}}], DefaultStrategy: !SecondOnlyStrategy {}}"),
                testing::ElementsAre("Doubles2"));
    // With neither an entry nor a default the result is an empty list and not an error by
    // exception.
    EXPECT_THAT(picked("!ConditionalQuestGenerateStrategy {}"), testing::IsEmpty());

    // The swap uses a strategy of its own in place of the one that made the first quest. It picks
    // index 1, so the swap has to hand it both definitions and not just the unused one.
    const auto swapped = Category(
        "!PermanentQuestCategoryDefinition {UniqueID: swapped, GenerateStrategy: !SpecificQuestGenerateStrategy "
        "{Quests: [Test/Doubles1]}, SwapGenerateStrategy: !SecondOnlyStrategy {}, Quests: [Test/Doubles1, "
        "Test/Doubles2]}");
    Start(*swapped);
    swapped->SwapQuest(swapped->GetCurrentQuests().at(0));
    EXPECT_EQ(swapped->GetCurrentQuests().at(0)->Definition()->UniqueID(), "Doubles2");
    TakeWarnings();
    TakeErrors();
}

TEST_F(QuestsTest, TimersCanBeFollowedOnceTheGameHasLoaded) {
    // The flag is global to the game, so its earlier value is put back at the end for the tests
    // that follow.
    const bool loaded = AGame::IsLoaded();
    AGame::SetIsLoaded(false);
    EXPECT_FALSE(AQuestCategoryDefinition::CanShowTimerListeners());
    AGame::SetIsLoaded(true);
    EXPECT_TRUE(AQuestCategoryDefinition::CanShowTimerListeners());
    AGame::SetIsLoaded(loaded);
}

TEST_F(QuestsTest, TheRandomStrategyEndsWhenNoDefinitionMakesAQuest) {
    // Three quests are wanted in each call that gives no other amount.
    RandomQuestGenerateStrategy strategy(3);
    const QuestDefinitionList nothing = {Assets::Load<AQuestDefinition>("Test/Nothing1"),
                                         Assets::Load<AQuestDefinition>("Test/Nothing2")};
    // None of the two definitions makes a quest, so drawing again would go on for ever. The
    // strategy has to notice that a full round gave nothing, report it and return.
    EXPECT_TRUE(strategy.GenerateQuests(nothing, nullptr).empty());
    EXPECT_THAT(TakeErrors(), Contains("Not enough quest definitions!"));

    const QuestDefinitionList two = {Assets::Load<AQuestDefinition>("Test/Doubles1"),
                                     Assets::Load<AQuestDefinition>("Test/Doubles2")};
    // The bag holds each definition once. After two draws it is empty and is filled again for the
    // third, so repeats are allowed here.
    EXPECT_EQ(strategy.GenerateQuests(two, nullptr).size(), 3u) << "the bag fills again";
    // The amount in the context goes before the strategy's own 3, and 0 is an amount like any
    // other.
    QuestAmountGenerateStrategyContext none(0);
    EXPECT_TRUE(strategy.GenerateQuests(two, &none).empty());
    TakeErrors();
}

// The unique strategy never repeats a current quest, nor an archived one when asked, and ends after one filling.
TEST_F(QuestsTest, TheUniqueStrategySkipsWhatTheCategoryHolds) {
    AddContent("Test/Doubles3", "!DoubleStageRewardsQuestDefinition {RequiredCount: 3}");
    const auto category = Category(
        "!PermanentQuestCategoryDefinition {UniqueID: uniq, GenerateStrategy: !AllQuestGenerateStrategy {}, "
        "Quests: [Test/Doubles1]}");
    // The start makes Doubles1, which then goes to the archive, and Doubles2 is added after it. So
    // the category holds Doubles2 as current, Doubles1 as archived and Doubles3 not at all.
    Start(*category);
    category->ArchiveQuests();
    category->AddQuests({Assets::Load<AQuestDefinition>("Test/Doubles2")->CreateInstance()});
    const QuestDefinitionList three = {Assets::Load<AQuestDefinition>("Test/Doubles1"),
                                       Assets::Load<AQuestDefinition>("Test/Doubles2"),
                                       Assets::Load<AQuestDefinition>("Test/Doubles3")};
    // The strategy draws at random, so the IDs are sorted before they are compared.
    const auto ids = [](const QuestList& quests) {
        std::vector<std::string> found;
        for (const Ref<AQuestInstance<>>& quest : quests) found.push_back(quest->Definition()->UniqueID());
        std::ranges::sort(found);
        return found;
    };
    // More than can ever be found, so the result shows all that the strategy allows. Initialize
    // tells the context which category's quests are to be left out.
    UniqueQuestAmountGenerateStrategyContext five(5);
    five.Initialize(*category);
    TakeErrors();

    // Loaded from content because that is where IncludeArchivedQuests is switched on. With the
    // archive counted, Doubles1 and Doubles2 are both excluded and one quest is left of the five
    // wanted.
    const auto withArchive = Category(
        "!PermanentQuestCategoryDefinition {GenerateStrategy: !UniqueRandomQuestGenerateStrategy "
        "{IncludeArchivedQuests: true}}");
    EXPECT_THAT(ids(withArchive->GenerateStrategy()->GenerateQuests(three, &five)), testing::ElementsAre("Doubles3"));
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::ElementsAre("Not enough unique quest definitions!"));
    // By default only the current quests are excluded, so the archived Doubles1 may come again.
    UniqueRandomQuestGenerateStrategy currentOnly;
    EXPECT_THAT(ids(currentOnly.GenerateQuests(three, &five)), testing::ElementsAre("Doubles1", "Doubles3"));
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::ElementsAre("Not enough unique quest definitions!"));

    // Another context is refused, and the strategy's own amount is made with nothing excluded.
    QuestAmountGenerateStrategyContext two(2);
    // The context asks for two, but it is of a type that this strategy does not accept. It falls
    // back on its own amount, which is 1, so the 2 is ignored along with the context.
    EXPECT_EQ(currentOnly.GenerateQuests(three, &two).size(), 1u);
    EXPECT_THAT(ErrorsBesidesTheTracker(),
                testing::ElementsAre("UniqueRandomQuestGenerateStrategy does not support context of type "
                                     "QuestAmountGenerateStrategyContext"));
    UniqueQuestAmountGenerateStrategyContext nothing(0);
    // An amount of 0 is met at once, so here no shortage is reported.
    EXPECT_TRUE(currentOnly.GenerateQuests(three, &nothing).empty());
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::IsEmpty());
}

// The limit condition counts the uncompleted current quests, and the total with or without the archive.
TEST_F(QuestsTest, TheQuestAmountLimitCountsTheCategorysQuests) {
    const auto category = Category(
        "!PermanentQuestCategoryDefinition {UniqueID: limited, GenerateStrategy: !AllQuestGenerateStrategy {}, "
        "Quests: [Test/Doubles1, Test/Doubles2]}");
    // The start makes two quests, which are archived, and three more are added. That gives 3
    // current quests, none of them completed, and 5 with the archive.
    Start(*category);
    category->ArchiveQuests();
    category->AddQuests({Assets::Load<AQuestDefinition>("Test/Doubles1")->CreateInstance(),
                         Assets::Load<AQuestDefinition>("Test/Doubles2")->CreateInstance(),
                         Assets::Load<AQuestDefinition>("Test/Doubles2")->CreateInstance()});
    // The first category a test makes is stored under this key.
    const std::string limited = "Category: Test/Category0";
    // With no limit switched on the condition holds. The active limits compare 3 < 3 and 3 < 4.
    // The total limits compare 3 < 4 without the archive and 5 < 4 with it.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {", LimitActiveCount: true, ActiveCount: 3, ActiveActivationRule: LessThan", false},
        {", LimitActiveCount: true, ActiveCount: 4, ActiveActivationRule: LessThan", true},
        {", LimitTotalCount: true, TotalCount: 4, TotalActivationRule: LessThan", true},
        {", LimitTotalCount: true, TotalCount: 4, CountArchived: true, TotalActivationRule: LessThan", false},
    };
    for (const auto& [fields, holds] : cases) {
        // The chooser has a single entry and no default, so a null strategy can only mean that the
        // condition did not hold.
        const auto chooser = Category(
            "!PermanentQuestCategoryDefinition {GenerateStrategy: !ConditionalQuestGenerateStrategy {Strategies: "
            "[{Condition: !QuestAmountLimitCondition {" +
            limited + fields + "}, Strategy: !AllQuestGenerateStrategy {}}]}}");
        const auto* conditional = Cast<ConditionalQuestGenerateStrategy>(chooser->GenerateStrategy().Get());
        ASSERT_TRUE(conditional);
        EXPECT_EQ(conditional->GetStrategy() != nullptr, holds) << fields;
    }
    TakeErrors();
}

TEST_F(QuestsTest, QuestKindsAtTheEdgesOfTheirGoals) {
    struct Case {
        std::string Definition;
        float Progress;
        bool Completed;
        std::string Text;
    };
    // A stage named twice counts once, so [3, 3, 5] makes a goal of 2. A quest point quest shows
    // its points alone, without a goal.
    const Case cases[] = {
        // Goals of nothing are met from the start, and give a whole bar rather than 0 / 0.
        {"!CompleteQuestsQuestDefinition {RequiredCount: 0}", 1, true, "0/0"},
        {"!CompleteStagesQuestDefinition {RequiredStageNumbers: []}", 1, true, "0/0"},
        {"!CompleteStagesQuestDefinition {RequiredStageNumbers: [3, 3, 5]}", 0, false, "0/2"},
        {"!EquipGemsQuestDefinition {RequiredCount: 0}", 1, true, "0/0"},
        {"!LogInOnSpecificDayOfWeekQuestDefinition {RequiredDaysOfWeek: []}", 1, true, "0/0"},
        {"!WatchAdQuestDefinition {AmountToWatch: 5}", 0, false, "0/5"},
        {"!QuestPointProgressiveQuestDefinition {QuestPointThresholds: []}", 1, true, "0"},
        // A first threshold of 0 is reached at once but fills none of its share.
        {"!QuestPointProgressiveQuestDefinition {QuestPointThresholds: [0, 10]}", 0, false, "0"},
    };
    for (const Case& each : cases) {
        const Ref<AQuestInstance<>> quest = Quest<AQuestInstance<>>(each.Definition);
        ASSERT_TRUE(quest) << each.Definition;
        // Progress, completion and text are checked for a quest that has heard no event, so they
        // follow from the definition alone.
        EXPECT_FLOAT_EQ(quest->CurrentProgress(), each.Progress) << each.Definition;
        EXPECT_EQ(quest->IsCompleted(), each.Completed) << each.Definition;
        EXPECT_EQ(quest->GetProgressText(), each.Text) << each.Definition;
        // The check concerns only a quest point quest that is complete, which here is the one
        // without thresholds; for the other kinds it is met without saying anything about them.
        EXPECT_FALSE(quest->IsClaimable() && Cast<QuestPointProgressiveQuestInstance>(quest.Get()) &&
                     quest->IsCompleted())
            << "an achievement without thresholds has nothing to claim";
    }
    TakeErrors();
}

TEST_F(QuestsTest, AStageQuestNamesTheStagesItWasGivenEachOnce) {
    AddContent("Test/Stages", "!CompleteStagesQuestDefinition {RequiredStageNumbers: [3, 3, 5]}");
    const auto definition = Assets::Load<CompleteStagesQuestDefinition>("Test/Stages");
    const auto quest = Cast<CompleteStagesQuestInstance>(definition->CreateInstance());
    // The definition is changed after the quest was made. The text still names 3 and 5, so the
    // quest keeps its own list from its creation and does not read the definition again.
    definition->_RequiredStageNumbers = {7};
    LocalizedString text;
    quest->PopulateLocalizeParams(text);
    // VALUE is the variable that the quest fills for its localized title; the stages go into it as
    // one text, joined by commas.
    ASSERT_TRUE(text.FindVariable("VALUE"));
    EXPECT_EQ(text.FindVariable("VALUE")->Current(), FormatArgument("3, 5"));
    TakeErrors();
}

TEST_F(QuestsTest, QuestPointsFillEachThresholdsShareOfTheBar) {
    const auto quest = Quest<QuestPointProgressiveQuestInstance>(
        "!QuestPointProgressiveQuestDefinition {QuestPointThresholds: [10, 30, 60]}");
    // Each of the three thresholds owns a third of the bar, however far apart they lie. 5 points
    // are half of the first 10, so 1/2 * 1/3 = 1/6. 20 points give 1/3 for the first and half of
    // the way from 10 to 30, so 1/3 + 1/6 = 1/2. Beyond the last threshold the bar stays at 1.
    const std::pair<int, float> cases[] = {{0, 0}, {5, 1 / 6.0f}, {20, 0.5f}, {30, 2 / 3.0f}, {60, 1}, {90, 1}};
    for (const auto& [points, progress] : cases) {
        // Writes the stored value directly, so the points can be set freely without any event or
        // signal.
        quest->SaveData().CurrentValue() = points;
        EXPECT_FLOAT_EQ(quest->CurrentProgress(), progress) << points;
    }
    quest->SaveData().CurrentValue() = 20;
    // 20 points have passed the threshold of 10 but not that of 30. Index 3 is behind the last
    // threshold and gives NotClaimable instead of reading past the end.
    EXPECT_EQ(quest->GetClaimState(0), ClaimState::Claimable);
    EXPECT_EQ(quest->GetClaimState(1), ClaimState::NotClaimable);
    EXPECT_EQ(quest->GetClaimState(3), ClaimState::NotClaimable);
    // The first definition gives thresholds without rewards. The list is then empty and is not
    // filled up to the number of thresholds.
    EXPECT_TRUE(quest->RewardGenerators().empty());

    // A quest hands out its definition's rewards, one for each threshold.
    const auto rewarded = Quest<QuestPointProgressiveQuestInstance>(
        "!QuestPointProgressiveQuestDefinition {QuestPointThresholds: [10, 30], RewardGenerators: [!BundleDefinition "
        "{}, !BundleDefinition {}]}");
    ASSERT_EQ(rewarded->RewardGenerators().size(), 2u);
    // The list and the single lookup have to agree on the same object, because a display may ask
    // in either way.
    EXPECT_EQ(rewarded->RewardGenerators()[1], rewarded->GetRewardGenerator(1));
    TakeErrors();
}

TEST_F(QuestsTest, EquipmentLevelsBeyondTheGoalOverflowToTheNextStep) {
    const auto quest = Quest<LevelUpEquipmentQuestInstance>("!LevelUpEquipmentQuestDefinition {RequiredCount: 5}");
    std::vector<int> overflow;
    quest->SignalOverflowProgress().AddListener(Self(), [&](int amount) { overflow.push_back(amount); });
    quest->RegisterListeners();
    // The value goes to 4, an event of 0 levels leaves it there, and 3 more would make 7. It stops
    // at the goal of 5 and the 2 that are left go out through the overflow signal. The one entry
    // in the list shows that the two earlier events sent none.
    AGame::GlobalEventAggregator().Trigger(EventQuickUpgradeUsed{.LevelsAdded = 4});
    AGame::GlobalEventAggregator().Trigger(EventQuickUpgradeUsed{.LevelsAdded = 0});
    EXPECT_EQ(quest->Value(), 4);
    AGame::GlobalEventAggregator().Trigger(EventQuickUpgradeUsed{.LevelsAdded = 3});
    EXPECT_EQ(quest->Value(), 5);
    EXPECT_THAT(overflow, testing::ElementsAre(2));
    EXPECT_TRUE(quest->IsCompleted());

    const auto next = Quest<LevelUpEquipmentQuestInstance>("!LevelUpEquipmentQuestDefinition {RequiredCount: 1}");
    const auto other = Quest<WatchAdQuestInstance>("!WatchAdQuestDefinition {}");
    // The surplus is offered together with the quest it comes from, and the kind of that quest
    // decides whether it is accepted.
    EXPECT_FALSE(next->TryAddOverflowProgress(other.Get(), 2)) << "only a step of the same kind takes it";
    // A surplus of nothing is refused, so the caller learns that nothing was taken.
    EXPECT_FALSE(next->TryAddOverflowProgress(quest.Get(), 0));
    // Accepting does not mean that all of it fits: two levels are offered to a goal of 1, and the
    // value stops there.
    EXPECT_TRUE(next->TryAddOverflowProgress(quest.Get(), 2));
    EXPECT_EQ(next->Value(), 1);
    quest->UnRegisterListeners();
    TakeErrors();
}

// A day counts once however often the game comes back on it; a day that begins while the game stays open counts at
// the next return from the background. A new quest starts at its pre-completed count, today among them.
TEST_F(QuestsTest, LoginQuestsCountTheDayAtRegistrationAndAtEachReturn) {
    const auto days = Quest<LoginForDaysQuestInstance>(
        "!LoginForDaysQuestDefinition {DateTimeKind: Local, RequiredCount: 5, PreCompletedCount: 3}");
    // The day of registration is already one of the three pre-completed days, so the count does
    // not go up to 4 here.
    days->RegisterListeners();
    EXPECT_EQ(days->GetProgressText(), "3/5");
    // False stands for the return from the background. The day has been counted already, so coming
    // back on it adds nothing.
    days->OnAppPause(false);
    EXPECT_EQ(days->GetProgressText(), "3/5");
    // The clock passes midnight with the game open. Going away is reported with true and must not
    // count the new day; the return after it does.
    Clock::Skip(TimeSpan::FromDays(1));
    days->OnAppPause(true);
    EXPECT_EQ(days->GetProgressText(), "3/5") << "midnight in the foreground, then going away, counts nothing";
    days->OnAppPause(false);
    EXPECT_EQ(days->GetProgressText(), "4/5");
    days->UnRegisterListeners();

    // 2031-02-10 is a Monday.
    Clock::UseVirtual(DateTime(2031, 2, 10, 9, 0, 0, DateTimeKind::Utc));
    // The goal is the number of days in the list, here two, and the day of registration counts at
    // once because it is a Monday.
    const auto weekdays = Quest<LogInOnSpecificDayOfWeekQuestInstance>(
        "!LogInOnSpecificDayOfWeekQuestDefinition {RequiredDaysOfWeek: [Monday, Friday]}");
    weekdays->RegisterListeners();
    EXPECT_EQ(weekdays->GetProgressText(), "1/2");
    weekdays->OnAppPause(false);
    EXPECT_EQ(weekdays->GetProgressText(), "1/2");
    // Four days after Monday is Friday, the second of the two days.
    Clock::Skip(TimeSpan::FromDays(4));
    weekdays->OnAppPause(false);
    EXPECT_EQ(weekdays->GetProgressText(), "2/2");
    EXPECT_TRUE(weekdays->IsCompleted());
    weekdays->UnRegisterListeners();
    TakeErrors();
}

// A gem counts once however often it is equipped; a ticket spent in place of a video counts as the video, from a
// service that registers after the quest.
TEST_F(QuestsTest, GemAndAdvertQuestsCountEachGemOnceAndEveryVideoOrTicket) {
    const auto gems = Quest<EquipGemsQuestInstance>("!EquipGemsQuestDefinition {RequiredCount: 2}");
    gems->RegisterListeners();
    // Only the ID is given, since the quest tells gems apart by it.
    const auto gemOfId = [](int id) { return New<GemInstance>(nullptr, nullptr, nullptr, id); };
    const Ref<GemInstance> gem = gemOfId(7);
    AGame::GlobalEventAggregator().Trigger(EventGemEquipped{.GemInstance = gem});
    AGame::GlobalEventAggregator().Trigger(EventGemEquipped{.GemInstance = gem});
    EXPECT_EQ(gems->GetProgressText(), "1/2");
    // A gem with another ID counts as the second one, where the repeated event for gem 7 did not.
    AGame::GlobalEventAggregator().Trigger(EventGemEquipped{.GemInstance = gemOfId(8)});
    EXPECT_TRUE(gems->IsCompleted());
    gems->UnRegisterListeners();

    const auto ads = Quest<WatchAdQuestInstance>("!WatchAdQuestDefinition {AmountToWatch: 3}");
    // The quest registers while neither service exists. It has to pick up both of them when they
    // are added just after, or the two signals below would be lost.
    ads->RegisterListeners();
    IAds& videos = AddService<MultiSourceAdsManager>();
    SkipitsManager& skipits = AddService<SkipitsManager>();
    // One finished video and one ticket give two of the three. The place where the video was
    // watched and the null passed with it do not matter to the quest.
    videos.OnRewardedVideoCompletedSignal.Dispatch("anywhere", nullptr);
    skipits.OnAdSkipped.Dispatch();
    EXPECT_EQ(ads->GetProgressText(), "2/3");
    ads->UnRegisterListeners();
    // After unregistering, a further ticket changes nothing, so the quest has let go of a service
    // that it found late.
    skipits.OnAdSkipped.Dispatch();
    EXPECT_EQ(ads->GetProgressText(), "2/3");
    TakeErrors();
    TakeWarnings();
}

TEST_F(QuestsTest, CurrencyQuestsCountWhatTheirPocketGainsOrLoses) {
    AddContent("Test/Money", "assets: {Coins: !CurrencyDefinitionInt {}, Dust: !CurrencyDefinitionDouble {}}");
    // Must exist before the quests register, as they follow the currency through it.
    AddService<BaseCurrencyManager>();
    const auto coins = Assets::Load<CurrencyDefinitionInt>("Test/Money/Coins");
    const auto earn = Quest<EarnCurrencyQuestInstance>(
        "!EarnCurrencyQuestDefinition {CurrencyDefinition: Test/Money/Coins, AmountToEarn: 100}");
    const auto spend = Quest<SpendCurrencyQuestInstance>(
        "!SpendCurrencyQuestDefinition {CurrencyDefinition: Test/Money/Coins, AmountToSpend: 50}");
    std::vector<int> overflow;
    earn->SignalOverflowProgress().AddListener(Self(), [&](int amount) { overflow.push_back(amount); });
    earn->RegisterListeners();
    spend->RegisterListeners();
    ICurrencyManager& currencies = *AGame::Service<ICurrencyManager>();
    // 90 and 25 make 115 against a goal of 100, so the value stops at 100 and 15 go out as
    // surplus.
    currencies.AddCurrency({coins, 90});
    currencies.AddCurrency({coins, 25});
    EXPECT_EQ(earn->Value(), 100);
    EXPECT_TRUE(earn->IsCompleted());
    EXPECT_THAT(overflow, testing::ElementsAre(15));
    EXPECT_EQ(spend->Value(), 0) << "a gain is not a spend";
    // Only now does the spending quest move. The earning quest stays at 100 although the pocket
    // has shrunk, so it counts what came in and not the balance.
    ASSERT_TRUE(currencies.TrySpendCurrency({coins, 30}));
    EXPECT_EQ(spend->Value(), 30);
    EXPECT_EQ(earn->Value(), 100);

    const auto next = Quest<EarnCurrencyQuestInstance>(
        "!EarnCurrencyQuestDefinition {CurrencyDefinition: Test/Money/Coins, AmountToEarn: 100}");
    // Both quests concern the same currency, so it is the kind of quest that makes the difference
    // here.
    EXPECT_FALSE(next->TryAddOverflowProgress(spend.Get(), 10)) << "a spend does not carry over into an earning";
    EXPECT_TRUE(next->TryAddOverflowProgress(earn.Get(), 10));
    EXPECT_EQ(next->Value(), 10);
    earn->UnRegisterListeners();
    spend->UnRegisterListeners();

    // The goal is counted in whole units: a currency with fractions is not one to count.
    ErrorsBesidesTheTracker();
    AddContent("Test/EarnDust", "!EarnCurrencyQuestDefinition {CurrencyDefinition: Test/Money/Dust}");
    // The mismatch is reported while the definition loads, and no quest has to be made from it.
    Assets::Load<AQuestDefinition>("Test/EarnDust");
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("is of type CurrencyDefinitionDouble, not CurrencyDefinitionInt")));
}

// Materials count by what an upgrade took, whichever sign it is reported with, and stop at the goal with nothing left
// over; claims count only in the categories a quest names.
TEST_F(QuestsTest, MaterialQuestsStopAtTheirGoalAndClaimQuestsCountTheirOwnCategories) {
    const auto materials = Quest<SpendRedadUpgradeMaterialsQuestInstance>(
        "!SpendRedadUpgradeMaterialsQuestDefinition {AmountToSpend: 100}");
    std::vector<int> overflow;
    materials->SignalOverflowProgress().AddListener(Self(), [&](int amount) { overflow.push_back(amount); });
    materials->RegisterListeners();
    // The cost comes with a minus sign and still counts as 40. The next cost is positive, and 40 +
    // 80 = 120 stops at 100.
    AGame::GlobalEventAggregator().Trigger(EventLoadoutRedadUpgraded{.MaterialCost = -40});
    EXPECT_EQ(materials->GetProgressText(), "40/100");
    AGame::GlobalEventAggregator().Trigger(EventLoadoutRedadUpgraded{.MaterialCost = 80});
    EXPECT_EQ(materials->GetProgressText(), "100/100");
    EXPECT_TRUE(materials->IsCompleted());
    EXPECT_TRUE(overflow.empty()) << "what a material quest cannot hold is not passed on";
    materials->UnRegisterListeners();

    // Neither category is started. The test sends their claim signals itself, so no quest has to
    // be completed and claimed for it.
    const auto mine = Category(Daily("Mine"));
    const auto other = Category(Daily("Other"));
    // The quest names its category by key, and the key is made at run time, so this content can be
    // written only after the category exists.
    AddContent("Test/Claims",
               "!CompleteQuestsQuestDefinition {RequiredCount: 2, QuestCategories: [" + mine->Key() + "]}");
    const auto claims =
        Cast<CompleteQuestsQuestInstance>(Assets::Load<AQuestDefinition>("Test/Claims")->CreateInstance());
    claims->RegisterListeners();
    // The quest argument is null, as the count depends only on which category sent the signal.
    other->QuestRewardClaimedSignal.Dispatch(nullptr, other);
    EXPECT_EQ(claims->GetProgressText(), "0/2");
    mine->QuestRewardClaimedSignal.Dispatch(nullptr, mine);
    mine->QuestRewardClaimedSignal.Dispatch(nullptr, mine);
    EXPECT_TRUE(claims->IsCompleted());
    claims->UnRegisterListeners();
    mine->QuestRewardClaimedSignal.Dispatch(nullptr, mine);
    EXPECT_EQ(claims->GetProgressText(), "2/2") << "a quest that stopped listening counts nothing";
    TakeErrors();
}

TEST_F(QuestsTest, RunAndChestQuestsCountOnlyTheEventsTheyAskFor) {
    // The first quest keeps the default of asking for a win. The second sets the required result
    // to null, which means that any result will do.
    const auto wins = Quest<CompleteRunsQuestInstance>("!CompleteRunsQuestDefinition {RequiredCount: 5}");
    const auto any = Quest<CompleteRunsQuestInstance>(
        "!CompleteRunsQuestDefinition {RequiredCount: 5, RequiredRunResultType: null}");
    AddContent("Test/ChestA", "!ChestDefinition {RewardGenerator: !BundleDefinition {}}");
    AddContent("Test/ChestB", "!ChestDefinition {RewardGenerator: !BundleDefinition {}}");
    // Neither chest quest gives a count, so both have the default goal of 5, which matters when
    // the quest is completed by hand below.
    const auto chests = Quest<OpenChestsQuestInstance>("!OpenChestsQuestDefinition {AllowedChests: [Test/ChestA]}");
    const auto none = Quest<OpenChestsQuestInstance>("!OpenChestsQuestDefinition {AllowedChests: []}");
    for (AQuestInstance<>* quest :
         std::initializer_list<AQuestInstance<>*>{wins.Get(), any.Get(), chests.Get(), none.Get()})
        quest->RegisterListeners();

    // A new run that nothing was reported to counts as a loss, and the assertion pins that down
    // because the test depends on it.
    const Ref<RunInstance> lost = New<RunInstance>();
    ASSERT_EQ(lost->Result(), RunResultType::Loss);
    AGame::GlobalEventAggregator().Trigger(RunEndedEvent{.Run = lost});
    AGame::GlobalEventAggregator().Trigger(RunEndedEvent{});
    EXPECT_EQ(wins->Value(), 0) << "a loss, or an ended run without its record, is not a win";
    EXPECT_EQ(any->Value(), 2) << "without a required result every ended run counts";

    // Chest A is claimed twice and chest B once. Only A is on the list, so the value becomes 2.
    for (const char* chest : {"Test/ChestA", "Test/ChestB", "Test/ChestA"})
        AGame::GlobalEventAggregator().Trigger(
            EventChestClaimed{.ChestDefinition = Assets::Load<ChestDefinition>(chest)});
    EXPECT_EQ(chests->Value(), 2);
    EXPECT_EQ(none->Value(), 0) << "an empty list never counts";

    const Ref<RunInstance> surrendered = New<RunInstance>();
    // Sets how a wave ended, from which the run takes its result. It is the third ended run for
    // the quest that takes any.
    surrendered->SetWaveResult(WaveResultType::Surrender);
    AGame::GlobalEventAggregator().Trigger(RunEndedEvent{.Run = surrendered});
    EXPECT_EQ(wins->Value(), 0) << "nor is a surrender";
    EXPECT_EQ(any->Value(), 3);

    // The definition asks for 1, and the constructor is given 3 beside it. The second argument
    // still ties the quest to the definition.
    const auto goalOfItsOwn =
        New<DoubleStageRewardsQuestInstance>(3, *Assets::Load<DoubleStageRewardsQuestDefinition>("Test/Doubles1"));
    EXPECT_EQ(goalOfItsOwn->Goal(), 3) << "a goal given in place of the definition's";
    EXPECT_EQ(goalOfItsOwn->GetProgressText(), "0/3");

    // Completed at once, the quest lets go of its event: what follows counts no further.
    chests->SetQuestComplete();
    EXPECT_EQ(chests->Value(), 5);
    EXPECT_TRUE(chests->IsCompleted());
    AGame::GlobalEventAggregator().Trigger(
        EventChestClaimed{.ChestDefinition = Assets::Load<ChestDefinition>("Test/ChestA")});
    EXPECT_EQ(chests->Value(), 5);
    // Unregistering the completed quest again must do no harm, as it has already stopped listening
    // by itself.
    for (AQuestInstance<>* quest :
         std::initializer_list<AQuestInstance<>*>{wins.Get(), any.Get(), chests.Get(), none.Get()})
        quest->UnRegisterListeners();
    TakeErrors();
}

// The enemy filter is the definition's, read at each death: a change to it counts from the next event on.
TEST_F(QuestsTest, EnemyQuestsCountTheClassesTheirDefinitionNamesAtEachDeath) {
    AddContent("Test/Elite", "!EnemyClassDefinition {}");
    AddContent("Test/Normal", "!EnemyClassDefinition {}");
    AddContent("Test/EliteEnemy", "!EnemyDefinition {EnemyClass: Test/Elite}");
    AddContent("Test/NormalEnemy", "!EnemyDefinition {EnemyClass: Test/Normal}");
    // A filter with one class for the first quest, and no filter for the second, which then counts
    // every death.
    const auto elites =
        Quest<DefeatEnemiesQuestInstance>("!DefeatEnemiesQuestDefinition {FilterByEnemyClass: [Test/Elite]}");
    const auto all = Quest<DefeatEnemiesQuestInstance>("!DefeatEnemiesQuestDefinition {}");
    elites->RegisterListeners();
    all->RegisterListeners();
    const auto die = [](const char* enemy) {
        AGame::GlobalEventAggregator().Trigger(EventEnemyDied{.Definition = Assets::Load<EnemyDefinition>(enemy)});
    };
    // One enemy of each class dies: the filtered quest counts one of them and the other quest
    // both.
    die("Test/EliteEnemy");
    die("Test/NormalEnemy");
    EXPECT_EQ(elites->Value(), 1);
    EXPECT_EQ(all->Value(), 2);

    // Changes the filter on the definition while the quest is listening. Of the next two deaths
    // only the normal enemy counts, which takes the value from 1 to 2; a filter copied at
    // registration would count the elite one instead.
    Cast<DefeatEnemiesQuestDefinition>(elites->Definition().Get())->_FilterByEnemyClass =
        std::vector{Assets::Load<EnemyClassDefinition>("Test/Normal")};
    die("Test/EliteEnemy");
    die("Test/NormalEnemy");
    EXPECT_EQ(elites->Value(), 2);
    elites->UnRegisterListeners();
    all->UnRegisterListeners();
    TakeErrors();
}

}  // namespace
}  // namespace Entities

namespace Entities {
namespace {

// A multi-track category finds its tracks' steps among its current quests: without its context it cannot, and a step
// that leaves them when claimed comes back at the next generation.
TEST_F(QuestsTest, TheCheckerRefusesAMultiTrackCategoryThatWouldGiveStepsAgain) {
    // Each case leaves out or adds one thing: the first has no context, the second has no Quests,
    // and the third has both but removes quests on completion. The strategy itself is the same in
    // all of them.
    const std::pair<const char*, const char*> cases[] = {
        {"Quests: [Test/Doubles1]", "needs a MultiTrackQuestGenerateStrategyContext"},
        {"GenerateStrategyContext: !MultiTrackQuestGenerateStrategyContext {}", "needs its quests in Quests too"},
        {"GenerateStrategyContext: !MultiTrackQuestGenerateStrategyContext {}\nQuests: [Test/Doubles1]\n"
         "RemoveQuestOnComplete: true",
         "must keep its claimed quests"},
    };
    for (const auto& [fields, mistake] : cases) {
        // Begins again with empty content, so the shared definition and the entry Case can be
        // added anew and no earlier case is checked along with this one.
        Restart();
        Assets::AddText("Test/Doubles1", "!DoubleStageRewardsQuestDefinition {}");
        Assets::AddText("Case", std::string("!PermanentQuestCategoryDefinition\nGenerateStrategy: "
                                            "!MultiTrackQuestGenerateStrategy {Tracks: [{QuestDefinitions: "
                                            "[Test/Doubles1]}]}\n") +
                                    fields);
        // ElementsAre allows exactly one mistake, so a case that set off a second complaint would
        // fail.
        const auto expected = testing::ElementsAre(HasSubstr(mistake));
        EXPECT_THAT(Assets::CheckAll(), expected) << fields;
        // The checker both returns its mistakes and logs them, so the same expectation is applied
        // to the log.
        EXPECT_THAT(TakeErrors(), expected);
    }
    Restart();
    Assets::AddText("Test/Doubles1", "!DoubleStageRewardsQuestDefinition {}");
    // The same category with its context, its quests and no removal passes, which shows that the
    // three complaints come from the fields and not from the rest of the text.
    Assets::AddText("Case",
                    "!PermanentQuestCategoryDefinition\nGenerateStrategy: !MultiTrackQuestGenerateStrategy "
                    "{Tracks: [{QuestDefinitions: [Test/Doubles1]}]}\nGenerateStrategyContext: "
                    "!MultiTrackQuestGenerateStrategyContext {}\nQuests: [Test/Doubles1]");
    EXPECT_THAT(Assets::CheckAll(), testing::IsEmpty());
}

}  // namespace
}  // namespace Entities

namespace Entities {
namespace {

TEST_F(QuestsTest, ATrackOpensItsNextStepAtOnceAndCarriesTheSurplusAlong) {
    // The number in each name is the goal of the step, which makes the IDs in the checks readable.
    for (const auto& [name, goal] : {std::pair{"Level5", 5}, {"Level3", 3}, {"Level10", 10}})
        AddContent(fmt::format("Test/{}", name),
                   fmt::format("!LevelUpEquipmentQuestDefinition {{RequiredCount: {}}}", goal));
    const auto category = Category(R"(!PermanentQuestCategoryDefinition
UniqueID: tracks
AllowSwapQuests: false
GenerateStrategy: !MultiTrackQuestGenerateStrategy
  Tracks:
    - {QuestDefinitions: [Test/Level5, Test/Level3, Test/Level10]}
    - {QuestDefinitions: [Test/Doubles1]}
GenerateStrategyContext: !MultiTrackQuestGenerateStrategyContext {}
Quests: [Test/Level5, Test/Level3, Test/Level10, Test/Doubles1])");
    Start(*category);
    const auto ids = [&] {
        std::vector<std::string> result;
        for (const auto& quest : category->GetCurrentQuests()) result.push_back(quest->Definition()->UniqueID());
        return result;
    };
    EXPECT_THAT(ids(), testing::ElementsAre("Level5", "Doubles1")) << "one quest per track";

    // The first event brings Level5 to 4. The second would make 9, so Level5 stops at 5 and passes
    // on 4; Level3 takes 3 of them and passes on 1, which Level10 takes. All of it happens within
    // one event.
    AGame::GlobalEventAggregator().Trigger(EventQuickUpgradeUsed{.LevelsAdded = 4});
    AGame::GlobalEventAggregator().Trigger(EventQuickUpgradeUsed{.LevelsAdded = 5});
    // New steps go to the end of the list and not beside the earlier steps of their track, so
    // Doubles1 stays second.
    EXPECT_THAT(ids(), testing::ElementsAre("Level5", "Doubles1", "Level3", "Level10"))
        << "the surplus of 4 completes the next step, and passes 1 on to the one after";
    const auto& quests = category->GetCurrentQuests();
    EXPECT_EQ(Cast<LevelUpEquipmentQuestInstance>(quests[2].Get())->Value(), 3);
    EXPECT_EQ(Cast<LevelUpEquipmentQuestInstance>(quests[3].Get())->Value(), 1);

    // Completes the only step of the second track, whose list ends there.
    Double();
    EXPECT_EQ(category->GetCurrentQuests().size(), 4u) << "a finished track opens nothing";
    TakeErrors();
}

// A track waits at its first step that is not available, whatever comes after; a surplus offered to a step of another
// kind is dropped.
TEST_F(QuestsTest, ATrackWaitsAtAnUnavailableStepAndASurplusGoesOnlyToItsOwnKind) {
    // A step whose availability condition never holds, placed first in its track.
    AddContent("Test/Closed",
               "!DoubleStageRewardsQuestDefinition {AvailabilityCondition: !ConstantBooleanRequirement "
               "{ActivationRule: IsFalse}}");
    AddContent("Test/Level3", "!LevelUpEquipmentQuestDefinition {RequiredCount: 3}");
    const auto category = Category(R"(!PermanentQuestCategoryDefinition
UniqueID: waits
GenerateStrategy: !MultiTrackQuestGenerateStrategy
  Tracks:
    - {QuestDefinitions: [Test/Closed, Test/Doubles1]}
    - {QuestDefinitions: [Test/Level3, Test/Doubles2]}
GenerateStrategyContext: !MultiTrackQuestGenerateStrategyContext {}
Quests: [Test/Closed, Test/Doubles1, Test/Level3, Test/Doubles2])");
    Start(*category);
    // A reference to the category's own list, so the checks after the event see the step that was
    // opened meanwhile.
    const auto& quests = category->GetCurrentQuests();
    ASSERT_EQ(quests.size(), 1u) << "the first track gives nothing, though its second step is open";
    EXPECT_EQ(quests[0]->Definition()->UniqueID(), "Level3");

    // Level3 takes 3 of the 5 levels and has 2 left over. The next step opens all the same, but it
    // counts doubled rewards, so the surplus is lost and it begins at 0.
    AGame::GlobalEventAggregator().Trigger(EventQuickUpgradeUsed{.LevelsAdded = 5});
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[1]->Definition()->UniqueID(), "Doubles2");
    EXPECT_EQ(Cast<DoubleStageRewardsQuestInstance>(quests[1].Get())->Value(), 0) << "levels are not doubled rewards";
    TakeErrors();
}

TEST_F(QuestsTest, TracksAreTheSameOnlyAsTheirOwnCopies) {
    // Both tracks list the same definition, so a comparison by content could not tell them apart.
    const auto category = Category(
        "!PermanentQuestCategoryDefinition {GenerateStrategy: !MultiTrackQuestGenerateStrategy {Tracks: "
        "[{QuestDefinitions: [Test/Doubles1]}, {QuestDefinitions: [Test/Doubles1]}]}, GenerateStrategyContext: "
        "!MultiTrackQuestGenerateStrategyContext {}, Quests: [Test/Doubles1]}");
    const auto* strategy = Cast<MultiTrackQuestGenerateStrategy>(category->GenerateStrategy().Get());
    ASSERT_TRUE(strategy);
    const std::vector<TrackInfo>& tracks = strategy->Tracks();
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_FALSE(tracks[0] == tracks[1]) << "equal lists, two tracks";
    // A copy still equals the track it was made from, so the identity travels with the value and
    // does not depend on the address.
    const TrackInfo copy = tracks[1];
    EXPECT_TRUE(copy == tracks[1]);
    EXPECT_TRUE(copy != tracks[0]);
}

TEST_F(QuestsTest, ABadgeCountsEachNewOrClaimableQuestOnce) {
    AddContent("Test/Badge", "!GlobalNotificationHolder {}");
    const auto category = Category(
        "!PermanentQuestCategoryDefinition {UniqueID: badge, GenerateStrategy: !AllQuestGenerateStrategy {}, "
        "Quests: [Test/Doubles1, Test/Doubles2]}");
    Start(*category);
    struct Case {
        bool New;
        bool Claimable;
        int Count;
    };
    Double();  // The first quest is done, and both are new.
    // Doubles1 is both new and claimable and Doubles2 is only new. With both flags the count is 2
    // and not 3, as the first quest fits both but counts once. Claimable alone gives 1, new alone
    // 2, and neither flag 0.
    for (const Case& each : {Case{true, true, 2}, Case{false, true, 1}, Case{true, false, 2}, Case{false, false, 0}}) {
        const QuestCategoryNotification notification(category, Assets::Load<GlobalNotificationHolder>("Test/Badge"),
                                                     each.New, each.Claimable);
        // All four cases write to the same badge, so each update has to replace the number from
        // the case before; adding to it would fail.
        notification.UpdateNotification();
        EXPECT_EQ(notification.NotificationHolder()->OwnNotificationsCount(), each.Count) << each.New << each.Claimable;
    }
    TakeErrors();
}

// Once listening, the badge follows both the category and its requirement, and lets go of both.
TEST_F(QuestsTest, ABadgeFollowsItsCategoryAndItsRequirementWhileItListens) {
    AddContent("Test/Badge", "!GlobalNotificationHolder {}");
    const auto category = Category(
        "!PermanentQuestCategoryDefinition {UniqueID: heard, GenerateStrategy: !AllQuestGenerateStrategy {}, "
        "Quests: [Test/Doubles1, Test/Doubles2]}");
    Start(*category);
    // The requirement starts out as met, so the zero below comes from the quests and not from the
    // lever.
    const auto lever = New<TestLever>();
    lever->Set(true);
    QuestCategoryNotification notification(category, Assets::Load<GlobalNotificationHolder>("Test/Badge"), false, true,
                                           lever);
    const auto count = [&] { return notification.NotificationHolder()->OwnNotificationsCount(); };
    notification.UpdateNotification();
    EXPECT_EQ(count(), 0) << "new quests that are not done count nothing here";
    // Before this call the badge changes only when UpdateNotification is called. Afterwards the
    // events below move it by themselves.
    notification.RegisterListeners(*Self());
    // One event finishes Doubles1 at 1/1, and the second one further down finishes Doubles2 at
    // 2/2, so the count goes up by one each time.
    Double();
    EXPECT_EQ(count(), 1);
    // While the requirement does not hold the badge shows nothing, although the claimable quest is
    // still there. Turning it back brings the same count up again.
    lever->Set(false);
    EXPECT_EQ(count(), 0) << "at once, when the requirement turns";
    lever->Set(true);
    EXPECT_EQ(count(), 1);
    Double();
    EXPECT_EQ(count(), 2);

    // From here on the lever may turn without the badge hearing it, so the number stays at the
    // last one shown.
    notification.UnregisterListeners(*Self());
    lever->Set(false);
    EXPECT_EQ(count(), 2);
    TakeErrors();
}

// A permanent category makes its first quests only when it has held none at all: an archive alone keeps it empty.
TEST_F(QuestsTest, APermanentCategoryGeneratesAtFirstOnlyWithNoQuestsCurrentOrArchived) {
    const char* yaml =
        "!PermanentQuestCategoryDefinition {UniqueID: {ID}, GenerateStrategy: !AllQuestGenerateStrategy "
        "{}, Quests: [Test/Doubles1, Test/Doubles2]}";
    // Puts the ID in place of the four characters of the placeholder, which occurs once in this
    // text.
    const auto named = [&](const std::string& id) {
        std::string text = yaml;
        text.replace(text.find("{ID}"), 4, id);
        return Category(text);
    };
    const auto fresh = named("fresh");
    Start(*fresh);
    EXPECT_EQ(fresh->GetCurrentQuests().size(), 2u);

    const auto archived = named("archived");
    // A save of its own, because it must be filled before the category starts with it.
    const auto data = New<QuestDataSO>();
    const auto old = Assets::Load<AQuestDefinition>("Test/Doubles1")->CreateInstance();
    // The quest is first added and then moved, which is how a quest gets into the archive of a
    // category. The category is named in both calls although it has not started yet.
    data->AddQuest(old, *archived);
    data->ArchiveQuest(old, *archived);
    archived->InitializeWhenUnlocked(data);
    // The category finds no current quest but one in its archive. That is enough to count as
    // having had quests, so it makes none of the two it lists.
    EXPECT_TRUE(archived->GetCurrentQuests().empty());
    EXPECT_EQ(archived->GetArchivedQuests(), QuestList{old});
    TakeErrors();
}

TEST_F(QuestsTest, AQuestIsArchivedOrClearedWhereverTheSaveHoldsIt) {
    const auto keeps = Category("!PermanentQuestCategoryDefinition {UniqueID: keeps}");
    const auto forgets = Category("!PermanentQuestCategoryDefinition {UniqueID: forgets, KeepArchivedQuests: false}");
    const auto quest = Quest<AQuestInstance<>>("!DoubleStageRewardsQuestDefinition {RequiredCount: 1}");
    const auto other = Quest<AQuestInstance<>>("!DoubleStageRewardsQuestDefinition {RequiredCount: 2}");
    const auto data = New<QuestDataSO>();
    // The same quest is put into the lists of two categories, one of which would not keep an
    // archive. The second quest is the control that must stay where it is.
    data->AddQuests({quest, other}, *keeps);
    data->AddQuest(quest, *forgets);

    // Without its category the move cannot ask whether the category keeps archived quests: each keeps it.
    data->ArchiveQuest(quest);
    EXPECT_EQ(data->GetCurrentQuestsForCategory(*keeps), QuestList{other});
    EXPECT_TRUE(data->GetCurrentQuestsForCategory(*forgets).empty());
    EXPECT_EQ(data->GetQuestArchiveForCategory(*keeps), QuestList{quest});
    EXPECT_EQ(data->GetQuestArchiveForCategory(*forgets), QuestList{quest});
    EXPECT_FALSE(quest->SetDirtySignal.Listener.IsEmpty()) << "the save still hears an archived quest";

    // Back among the current quests while both archives still hold it, so the clearing has three
    // places to find it in.
    data->AddQuest(quest, *keeps);
    // Naming a category does not limit the clearing to it. Once no list holds the quest the save
    // stops listening to it, while it goes on hearing the other one.
    data->ClearQuest(quest, keeps.Get());
    EXPECT_EQ(data->GetCurrentQuestsForCategory(*keeps), QuestList{other});
    EXPECT_TRUE(data->GetQuestArchiveForCategory(*keeps).empty());
    EXPECT_TRUE(data->GetQuestArchiveForCategory(*forgets).empty()) << "another category's lists are cleared too";
    EXPECT_TRUE(quest->SetDirtySignal.Listener.IsEmpty());
    EXPECT_FALSE(other->SetDirtySignal.Listener.IsEmpty());
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::IsEmpty());
}

// The quest save as stored: its maps under their short names, a quest as a record of its definition's id, and the
// lists of a category id that no category bears carried through a load and a save.
TEST_F(QuestsTest, TheQuestSaveKeepsItsShortNamesAndTheListsOfCategoriesThatAreGone) {
    JsonSerializer& json = JsonDataStorageUtils::GetJsonSerializer();
    const auto category = Category<PeriodicTimedQuestCategoryDefinition>(Daily("stored"));
    const auto data = New<QuestDataSO>();
    // A save of its own, so what is written contains this one category and nothing from the
    // fixture.
    category->InitializeWhenUnlocked(data);
    const Json written = json.WriteBody(*data);
    for (const char* name : {"archive", "currQuests", "rsts", "catData", "migrated"})
        EXPECT_NE(written.Find(name), nullptr) << name;
    // The start reset the category once, and the count is stored under the category's unique ID.
    EXPECT_EQ(written["rsts"]["stored"].AsInt(), 1);
    EXPECT_FALSE(written["migrated"].AsBool());
    ASSERT_EQ(written["currQuests"]["stored"].Items().size(), 2u);
    const Json& quest = written["currQuests"]["stored"].Items()[0];
    for (const char* name : {"$type", "def", "rew", "new", "tRec"}) EXPECT_NE(quest.Find(name), nullptr) << name;
    EXPECT_EQ(quest["def"].AsString(), Assets::Load<AQuestDefinition>("Test/Doubles1")->SaveID());
    EXPECT_TRUE(quest["new"].AsBool());

    Json current = written["currQuests"];
    // Adds a list under an ID that no category has, with real quest records in it, so dropping it
    // would lose something.
    current.Set("gone", written["currQuests"]["stored"]);
    // The changes are made on copies, so the text first written is still there to compare with at
    // the end.
    Json changed = written;
    changed.Set("currQuests", std::move(current));
    const auto read = New<QuestDataSO>();
    json.Populate(changed, *read);
    // After a load into a new save and a second writing, the list under the unknown ID has to be
    // equal record for record.
    EXPECT_EQ(json.WriteBody(*read)["currQuests"]["gone"], written["currQuests"]["stored"]);
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::IsEmpty());
}

// A change that a quest reports is written as the save's flag says, and a quest heard twice is heard once.
TEST_F(QuestsTest, AQuestsChangeMarksTheSaveAsItsFlagSays) {
    AddContent("Test/Saves", "!DataContainerDefinition {UniqueFilePath: quests}");
    AddContent("Test/QuestSave", "!QuestsDataVariable {SaveID: quests, DataContainerDefinition: Test/Saves}");
    const auto category = Category(Daily("flags"));
    // The save is taken from the variable and not made on its own, so that it has a container to
    // be marked as changed in.
    QuestDataSO* data = &Assets::Load<QuestsDataVariable>("Test/QuestSave")->Data();
    const Ref<AQuestInstance<>> quest = Assets::Load<AQuestDefinition>("Test/Doubles1")->CreateInstance();
    data->AddQuest(quest, *category);
    // The quest is registered twice, once with all the others and once by name. One live listener
    // shows that the second call does not add another.
    data->RegisterQuests();
    data->RegisterQuest(quest);
    EXPECT_EQ(quest->SetDirtySignal.Listener.LiveCount(), 1);
    const auto flagAfterChange = [&] {
        // Cleared first, so the flag read afterwards comes from this one change and not from
        // adding the quest.
        data->ClearDirty();
        quest->SetDirty();
        return data->DirtyFlagValue();
    };
    EXPECT_EQ(flagAfterChange(), DirtyFlag::OnEndOfFrame);
    // Changed after the quest was registered, and it still takes effect, so the flag is read at
    // each change.
    data->QuestChangedDirtyFlag = DirtyFlag::WithinOneSecond;
    EXPECT_EQ(flagAfterChange(), DirtyFlag::WithinOneSecond);
    // After this the quest still reports its change, but the save no longer hears it and stays
    // unmarked.
    data->UnRegisterQuest(quest);
    EXPECT_EQ(flagAfterChange(), DirtyFlag::NoChange);
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::IsEmpty());
}

// The service starts its categories one a frame, in their order, and hears each from its own frame on.
TEST_F(QuestsTest, TheServiceStartsOneCategoryAFrame) {
    AddContent("Test/Saves", "!DataContainerDefinition {UniqueFilePath: quests}");
    AddContent("Test/QuestSave", "!QuestsDataVariable {SaveID: quests, DataContainerDefinition: Test/Saves}");
    // The elements of a braced list are made from left to right, so these are Test/Category0 to
    // Test/Category2, the keys that the manager's content names.
    const std::vector categories = {Category(Daily("first")), Category(Daily("second")), Category(Daily("third"))};
    SceneObject& object = Spawn(
        "components: [!QuestManager {QuestsDataVariable: Test/QuestSave, QuestCategories: [Test/Category0, "
        "Test/Category1, Test/Category2]}]");
    QuestManager& quests = *object.GetComponent<QuestManager>();
    int updates = 0;
    quests.StateUpdatedSignal.AddListener(&quests, [&] { ++updates; });
    // Runs up to its first wait within the call, so the first category has started before any
    // frame has run.
    const Task<> load = quests.Load({});
    std::vector<long> started;
    for (int frame = 0; frame < 4; ++frame) {
        // Counted before the frame of each pass: 1 at once, 2 after one frame, 3 after two, and
        // still 3 after three.
        started.push_back(std::ranges::count_if(categories, [](const auto& c) { return c->IsInitialized(); }));
        RunFrames(1);
    }
    EXPECT_THAT(started, testing::ElementsAre(1, 2, 3, 3)) << "the third two frames after the first";
    EXPECT_TRUE(load.IsDone());
    RunFrames(2);
    EXPECT_EQ(updates, 0) << "each category reset as it started, before the service heard it";
    // The third category is taken because it started last: if the service hears this one, it has
    // come through the whole list.
    categories[2]->ResetQuests();
    RunFrames(2);
    EXPECT_GT(updates, 0) << "heard once started";
    EXPECT_THAT(ErrorsBesidesTheTracker(), testing::IsEmpty());
}

TEST_F(QuestsTest, TheEarlierLayoutOfTheQuestSaveWritesItsFourMapsUnderTheSameNames) {
    JsonSerializer& json = JsonDataStorageUtils::GetJsonSerializer();
    const auto old = New<QuestDataSOOld>();
    // A value other than the default, so the empty map written below shows that WriteDefaults
    // cleared it.
    old->CategoryResetsCount["daily"] = 3;
    old->WriteDefaults();
    // Compared as a whole, so a fifth entry would fail. The current save has one more, named
    // migrated.
    EXPECT_EQ(json.WriteBody(*old), Json::Parse(R"({"currQuests": {}, "archive": {}, "rsts": {}, "catData": {}})"));

    // The text gives only two of the four maps, and they are read into the object that is already
    // there. An empty list for a category still makes an entry of its own.
    json.Populate(Json::Parse(R"({"rsts": {"daily": 2}, "currQuests": {"daily": []}})"), *old);
    EXPECT_EQ(old->CategoryResetsCount["daily"], 2);
    EXPECT_NE(old->CurrentQuests.Find("daily"), nullptr);
}

}  // namespace
}  // namespace Entities

namespace Entities {
namespace {

// Without the quest service a season's quest module can bring nothing in: it says so, and its season goes on.
TEST_F(QuestsTest, ASeasonsQuestModuleWithoutTheQuestServiceSaysSo) {
    const auto module = New<SeasonalQuestModule>();
    // The module reports the lack of the service in the log and returns, so a season is not
    // stopped by an exception.
    module->Initialize();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[SeasonalQuestModule] QuestManager service not found!"));
    // The module names the quest service among its needs even though it is not registered here.
    TypeSet needs;
    module->PopulateDependencies(needs);
    EXPECT_TRUE(needs.Contains(TypeOf<QuestManager>()));
}

}  // namespace
}  // namespace Entities

namespace Entities {
namespace {

// What a quest notification would show: the defaults of a definition that authors nothing, and the view it names.
TEST_F(QuestsTest, AQuestDefinitionCarriesItsNotificationFields) {
    AddContent("Test/ClaimView", "!ViewIdentifier {}");
    // Authors nothing, so each value read from it is the default in the code.
    AddContent("Test/Plain", "!DoubleStageRewardsQuestDefinition {}");
    AddContent("Test/Announced",
               "!DoubleStageRewardsQuestDefinition {QuestPointsForCompletion: 3, ShowNotification: "
               "None, ClaimViewIdentifier: Test/ClaimView, RequireWindowsClosed: false}");
    const auto plain = Assets::Load<ABaseQuestDefinition>("Test/Plain");
    EXPECT_EQ(plain->QuestPointsForCompletion(), 10);
    EXPECT_EQ(plain->QuestNotificationTitleColor(), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(plain->ShowPartialProgressNotifications());
    EXPECT_EQ(plain->GetShowNotification(), ShowNotification::Immediate);
    EXPECT_EQ(plain->ClaimViewIdentifier(), nullptr);
    EXPECT_TRUE(plain->RequireWindowsClosed());

    // Gives four fields values that differ from the defaults, so a field that was not read from
    // the content would show.
    const auto announced = Assets::Load<ABaseQuestDefinition>("Test/Announced");
    EXPECT_EQ(announced->QuestPointsForCompletion(), 3);
    EXPECT_EQ(announced->GetShowNotification(), ShowNotification::None);
    EXPECT_EQ(announced->ClaimViewIdentifier(), Assets::Load<ViewIdentifier>("Test/ClaimView"));
    EXPECT_FALSE(announced->RequireWindowsClosed());
    // The reward is made without a check for a generator, so a caller gets an object to work with
    // and not null.
    EXPECT_TRUE(Cast<EmptyRewardInstance>(plain->GenerateReward().Get())) << "without a generator, an empty reward";
}

}  // namespace
}  // namespace Entities
