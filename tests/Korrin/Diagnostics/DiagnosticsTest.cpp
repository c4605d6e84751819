/*
 * Exercises the game's diagnostic and tooling code, from ring buffer, console and system report to
 * cheat controls, editor annotations and device or portal events, and pins exact output and edge
 * cases. Plain value types are tested directly; the tests on the fixture spawn scene objects from
 * authored text, step frames with a chosen or default length, and read the components back. Input
 * is fed through static drivers such as the screen and the accelerometer, so the order of feeding,
 * running a frame and checking matters. Tests that provoke errors take them from the fixture's
 * error list, which several of them also check.
 */
#include <thread>

#include "Engine/Audio/AudioListener.h"
#include "Engine/Device/Accelerometer.h"
#include "Engine/Device/RuntimePlatform.h"
#include "Engine/Input/Clipboard.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/Authoring/FieldAnnotations.h"  // Only here are it and ToolAnnotations.h compiled.
#include "Korrin/Authoring/InspectorAnnotations.h"
#include "Korrin/Authoring/InspectorColors.h"
#include "Korrin/Authoring/TeamCityServiceMessages.h"
#include "Korrin/Authoring/ToolAnnotations.h"
#include "Korrin/Cheats/CheatControls.h"
#include "Korrin/Cheats/CheatsCustomPanel.h"
#include "Korrin/Cheats/CheatsPresets.h"
#include "Korrin/Cheats/TextPreview.h"
#include "Korrin/Diagnostics/ConsoleLoggingManager.h"
#include "Korrin/Diagnostics/FPSDisplay.h"
#include "Korrin/Diagnostics/SystemInformationService.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Utils/AssetReferences.h"
#include "Korrin/Utils/Extensions/EventExtensions.h"
#include "Korrin/Utils/Platform/ShakeDetection.h"
#include "Korrin/Utils/Platform/WebGLManager.h"

namespace Korrin {
namespace {

using namespace testing;
using DiagnosticsTest = KorrinTest;

// The capacity stays fixed, so a push on a full buffer overwrites at the opposite end: 1 2 3
// becomes 2 3 4 after a push to the back, then 1 2 3 after a push to the front. Reads at either
// end, by index and by walking must agree on that logical order, wherever the items lie in
// storage.
TEST(CircularBufferTest, DropsAtTheOtherEndAndRefusesMisuse) {
    CircularBuffer<int> ring(3, {1, 2, 3});
    EXPECT_TRUE(ring.IsFull());
    ring.PushBack(4);
    EXPECT_THAT(ring.ToArray(), ElementsAre(2, 3, 4));
    ring.PushFront(1);
    EXPECT_THAT(ring.ToArray(), ElementsAre(1, 2, 3)) << "a full buffer drops its newest for a new front";
    ring.PopFront();
    EXPECT_THAT(ring.ToArray(), ElementsAre(2, 3));
    ring.PushBack(5);
    std::vector<int> walked;
    // The cast picks the walk through the read-only list interface, while the loop further down
    // uses the buffer's own enumerator. Both have to give the same order.
    for (const int item : static_cast<const IReadOnlyList<int>&>(ring)) walked.push_back(item);
    EXPECT_THAT(walked, ElementsAre(2, 3, 5)) << "front to back, across the end of the slots";
    walked.clear();
    for (const int item : ring.GetEnumerator()) walked.push_back(item);
    EXPECT_THAT(walked, ElementsAre(2, 3, 5));
    ring.PopBack();
    EXPECT_EQ(ring.Back(), 3);

    // The last slot is the back when the next push would wrap round to the first.
    CircularBuffer<int> four(4);
    // Four pushes fill the buffer exactly, so the next write position is the first slot again. The
    // back is the slot before that one, and stepping back from the first slot must land on the
    // last instead of on a negative index.
    for (const int item : {1, 2, 3, 4}) four.PushBack(item);
    four.PopFront();
    EXPECT_FALSE(four.IsFull());
    EXPECT_EQ(four.Back(), 4);
    EXPECT_THAT(four.ToArray(), ElementsAre(2, 3, 4));

    // Runs one misuse and returns the text of what it threw. The fallback text makes a call that
    // throws nothing fail as an ordinary mismatch, with both strings shown. Only exceptions
    // derived from std::exception are caught here.
    const auto message = [](auto misuse) {
        try {
            misuse();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("nothing thrown");
    };
    CircularBuffer<int> empty(3);
    EXPECT_EQ(message([&] { empty.Front(); }), "Cannot access an empty buffer.");
    EXPECT_EQ(message([&] { empty.Back(); }), "Cannot access an empty buffer.");
    EXPECT_EQ(message([&] { empty.PopFront(); }), "Cannot take elements from an empty buffer.");
    EXPECT_EQ(message([&] { empty.PopBack(); }), "Cannot take elements from an empty buffer.");
    // Index 0 is out of range only because nothing is held, and that case has a message of its
    // own, apart from the one below that names the size.
    EXPECT_EQ(message([&] { empty[0]; }), "Cannot access index 0. Buffer is empty");
    CircularBuffer<int> three(3, {1, 2, 3});
    EXPECT_EQ(message([&] { three[3]; }), "Cannot access index 3. Buffer size is 3");
    EXPECT_THROW(three[-1], std::out_of_range);
    // Items beyond the capacity are refused at construction, unlike pushes, which drop an old item
    // to make room.
    EXPECT_EQ(message([] { CircularBuffer<int>(3, {1, 2, 3, 4}); }), "Too many items to fit circular buffer");
    EXPECT_EQ(message([] { CircularBuffer<int>(0); }), "Circular buffer cannot have negative or zero capacity.");
    // Emptying a buffer that was full must leave it empty, not full again: the start and end
    // positions meet in both states, so they alone cannot tell one from the other.
    three.PopFront();
    three.PopFront();
    three.PopFront();
    EXPECT_TRUE(three.ToArray().empty());
    EXPECT_TRUE(std::ranges::empty(three.GetEnumerator()));
}

TEST(ConsoleEntryTest, PreviewsTheFirstLineAndMatchesAllButTheCount) {
    ConsoleEntry entry;
    EXPECT_EQ(entry.MessagePreview(), "");
    // The carriage return stays in the preview, since the cut is made at the line feed alone.
    entry.Message = "first\r\nsecond";
    EXPECT_EQ(entry.MessagePreview(), "first\r") << "only a line feed ends the line";
    ConsoleEntry copy = entry;
    // The original's preview has already been read, so a copy that carried a stored preview along
    // would still answer with the first line here. The text has no line feed, and the 180
    // character limit makes the cut.
    copy.Message = std::string(300, 'x');
    EXPECT_EQ(copy.MessagePreview(), std::string(180, 'x')) << "a copy works its preview out again";
    // The last character takes two UTF-16 code units, so the text is 179 + 2 = 181 units long. A
    // cut at 180 would fall inside it, and the whole character is dropped.
    copy.Message = std::string(179, 'x') + "\U0001F600";
    // Goes through a fresh copy because the preview of this entry was already read for the 300
    // character text, and changing the message is not relied on to renew it.
    copy = ConsoleEntry(copy);
    EXPECT_EQ(copy.MessagePreview(), std::string(179, 'x')) << "a character of two code units is not split";

    ConsoleEntry other = entry;
    // The count says how often an entry occurred, so it takes no part in the comparison. The log
    // type does, as the last check shows with otherwise equal entries.
    other.Count = 5;
    EXPECT_TRUE(entry.Matches(other));
    EXPECT_TRUE(entry.Matches(entry));
    other.LogType = LogType::Warning;
    EXPECT_FALSE(entry.Matches(other));
}

// With room for two, the third message pushes the first out, and its info count goes with it.
// Clear starts the counts afresh but leaves the held entries readable: afterwards the list is
// "far", "new", while only "new" is counted.
TEST_F(DiagnosticsTest, TheConsoleCountsWhatItHoldsSinceTheLastClear) {
    auto& console = AddService<ConsoleLoggingManager>("{MaximumConsoleEntries: 2}");
    const auto counts = [&] { return std::array{console.ErrorCount(), console.WarningCount(), console.InfoCount()}; };
    Log::Info("dropped");
    Log::Warning("first\nsecond");
    // The message comes from another thread to show that such messages are recorded too. The join
    // makes sure it has been written before the counts are read. An assert counts as an error.
    std::thread([] { Log::Write(LogType::Assert, "far"); }).join();
    EXPECT_THAT(counts(), ElementsAre(1, 1, 0));
    EXPECT_EQ(console.AllEntries()[0].MessagePreview(), "first");
    // A warning takes the stack trace that its level asks for; its preview is the innermost call.
    const std::vector<ConsoleEntry> entries = console.AllEntries().ToArray();
    // Refers into the local array, not the console's buffer, so later messages cannot change the
    // entry under the reference.
    const ConsoleEntry& warning = entries[0];
    EXPECT_FALSE(warning.StackTrace.empty());
    // The expected text is the first line of the trace, cut to 120 characters. If there is no line
    // feed, find gives npos and substr takes the whole text before the cut.
    EXPECT_EQ(warning.StackTracePreview(),
              warning.StackTrace.Text().substr(0, warning.StackTrace.Text().find('\n')).substr(0, 120));
    console.Clear();
    Log::Info("new");
    EXPECT_THAT(counts(), ElementsAre(0, 0, 1));
    EXPECT_EQ(console.AllEntries()[0].Message, "far");
    TakeErrors();
}

// A capacity of zero makes the buffer's constructor throw while the service starts. The failure is
// reported as an error, and the list and counts must then still be readable and give nothing.
TEST_F(DiagnosticsTest, AConsoleWithoutRoomRecordsNothing) {
    auto& console = AddService<ConsoleLoggingManager>("{MaximumConsoleEntries: 0}");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Circular buffer cannot have negative or zero capacity.")));
    EXPECT_EQ(AGame::TryGetService<ConsoleLoggingManager>().Get(), &console) << "registered all the same";
    Log::Warning("unheard");
    EXPECT_TRUE(console.AllEntries().IsEmpty());
    EXPECT_EQ(console.WarningCount(), 0);
    TakeErrors();
}

TEST_F(DiagnosticsTest, AClearThatCannotMakeItsBufferLeavesTheConsoleCountingAsBefore) {
    auto& console = AddService<ConsoleLoggingManager>("{MaximumConsoleEntries: 2}");
    Log::Warning("before");
    // The changed field takes effect when Clear makes a buffer with it. Zero makes that fail, so
    // Clear must not alter the held entries or the counts before the new buffer exists.
    console.MaximumConsoleEntries = 0;
    EXPECT_THROW(console.Clear(), std::invalid_argument);
    Log::Warning("after");
    EXPECT_EQ(console.WarningCount(), 2) << "still counting every entry, as before any Clear";
    // Both messages are still there, which shows that the capacity of two given at the start stays
    // in force after the failed Clear.
    const std::vector<ConsoleEntry> entries = console.AllEntries().ToArray();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Message, "after");
    TakeErrors();
}

TEST_F(DiagnosticsTest, TheReportKeepsPrivateRowsOutAndSurvivesAFailingOne) {
    using namespace SystemInformationService;
    // The argument says whether private rows are included. Privacy belongs to a row in its
    // section, so the same title can be hidden under one section and shown under another.
    EXPECT_FALSE(CreateReport(false)["System"].contains("Device Name"));
    EXPECT_TRUE(CreateReport(true)["System"].contains("Device Name"));
    EXPECT_TRUE(CreateReport(false)["Graphics - Device"].contains("Device Name"))
        << "the row is private, not the title";
    std::vector<std::string> sections;
    for (const auto& [title, rows] : CreateReport(false)) {
        // The battery section is left out of the comparison, so the test passes whether or not the
        // report has one. The others are compared in order, so the report must keep the order in
        // which its sections were added.
        if (title != "Battery") sections.push_back(title);
    }
    EXPECT_THAT(sections, ElementsAre("System", "Engine", "Display", "Runtime", "Features", "Graphics - Device",
                                      "Graphics - Features"));
    EXPECT_EQ(CreateReport(false)["Display"]["Resolution"], InfoValue("540x960"));
    // A getter that throws must not spoil the whole report, so the row's value becomes the name of
    // the thrown type. The int shows that this also works for something that is no standard
    // exception and carries no message.
    EXPECT_EQ(InfoEntry::Create("", []() -> InfoValue { throw Exception("no"); }).Value(),
              InfoValue("Error (Exception)"));
    EXPECT_EQ(InfoEntry::Create("", []() -> InfoValue { throw 7; }).Value(), InfoValue("Error (int)"));
    EXPECT_EQ(InfoEntry::Create("", []() -> InfoValue { throw OperationCanceled(); }).Value(),
              InfoValue("Error (OperationCanceled)"));

    // The display's rows are read when the report is made.
    EXPECT_EQ(CreateReport(false)["Display"]["DPI"], InfoValue(Screen::Dpi()));
    EXPECT_EQ(CreateReport(false)["Display"]["Fullscreen"], InfoValue(false));
    Screen::Driver::SetFullScreenMode(Screen::FullScreenMode::FullScreenWindow);
    Screen::Driver::SetWindowSize({720, 1280});
    // A report is a snapshot, so a new one is made after the window has changed. The copy is
    // const, hence the lookups by at, which do not insert a missing row.
    const auto display = CreateReport(false)["Display"];
    EXPECT_EQ(display.at("DPI"), InfoValue(320.0f));
    EXPECT_EQ(display.at("Fullscreen"), InfoValue(true));
    const InfoEnum mode = std::get<InfoEnum>(display.at("Fullscreen Mode"));
    EXPECT_EQ(mode.As<Screen::FullScreenMode>(), Screen::FullScreenMode::FullScreenWindow);
    EXPECT_EQ(mode.Name(), "FullScreenWindow");
    // The stored enum remembers its type, so asking for a different enum gives nothing, instead of
    // reinterpreting the number.
    EXPECT_FALSE(mode.As<RuntimePlatform>());
}

TEST_F(DiagnosticsTest, ALiveRowAsksAgainAtEachRead) {
    using namespace SystemInformationService;
    // The set holds rows with getters, where a report holds values already read. It is made once,
    // before the window changes, and its rows must still give the new size later.
    const auto set = CreateDefaultSet();
    // Finds a row by title and returns a copy of it. The title must exist in the section, because
    // the result of the search is dereferenced without a check.
    const auto row = [&](const std::string& section, const std::string& title) {
        return *std::ranges::find(set.at(section), title, &InfoEntry::Title);
    };
    const InfoEntry playTime = row("Runtime", "Play Time");
    const InfoValue before = playTime.Value();
    RunSeconds(1);
    // About one second has been run. Asking for more than half of that leaves slack for how the
    // frames add up.
    EXPECT_GT(std::get<float>(playTime.Value()), std::get<float>(before) + 0.5f);

    Screen::Driver::SetWindowSize({720, 1280});
    EXPECT_EQ(row("Display", "Resolution").Value(), InfoValue("720x1280"));
    EXPECT_EQ(row("System", "Device Name").IsPrivate, true);
    EXPECT_EQ(row("Graphics - Device", "Device Name").IsPrivate, false);
}

// Slots not yet filled count as zero: after two frames at 32 in a window of four, the average is
// (32 + 32 + 0 + 0) / 4 = 16 and the lowest is 0. Frame lengths that are powers of two keep the
// rates exact.
TEST_F(DiagnosticsTest, TheFrameRateFillsItsWindow) {
    auto& counter = *Spawn("components: [!FPSCounter {FrameRange: 4}]").GetComponent<FPSCounter>();
    for (int i = 0; i < 2; ++i) App().RunFrame(1.0 / 32);
    EXPECT_THAT((std::array{counter.LowestFPS(), counter.AverageFPS(), counter.HighestFPS()}), ElementsAre(0, 16, 32));
    // A window of zero frames would leave nothing to average over. It acts as a window of one, so
    // the next frame alone sets the rate: 1 / (1/8) = 8.
    counter.SetFrameRange(0);
    App().RunFrame(1.0 / 8);
    EXPECT_EQ(counter.AverageFPS(), 8);
}

// The readout follows the game's clock: at most every half second of it, and not at all while it stands still.
TEST_F(DiagnosticsTest, TheFrameRateReadoutIsRewrittenTwiceASecondOfGameTime) {
    // A range of one frame makes the average the rate of the latest frame, so the text shows which
    // frame it was written in.
    SceneObject& display =
        Spawn("components: [!FPSCounter {FrameRange: 1}, !FPSDisplay {}, !RectTransform {}, !Text {}]");
    const Text& text = *display.GetComponent<Text>();
    App().RunFrame(1.0 / 20);
    EXPECT_EQ(text.GetText(), "fps: 20");
    // The first rewrite came at 0.05 s. Four frames of 0.1 s bring the clock 0.4 s past it, which
    // is too soon for another.
    for (int frame = 0; frame < 4; ++frame) App().RunFrame(1.0 / 10);
    EXPECT_EQ(text.GetText(), "fps: 20") << "within half a second of the last rewrite";
    // The first of these frames lands on half a second since the rewrite, where rounding could go
    // either way; the second is clearly past it.
    for (int frame = 0; frame < 2; ++frame) App().RunFrame(1.0 / 10);
    EXPECT_EQ(text.GetText(), "fps: 10");

    // Ten frames of 0.2 s are two real seconds but no game time. The counter measures real frame
    // time and goes to 5, while the text keeps its old value.
    Time::SetTimeScale(0);
    for (int frame = 0; frame < 10; ++frame) App().RunFrame(1.0 / 5);
    EXPECT_EQ(display.GetComponent<FPSCounter>()->AverageFPS(), 5);
    EXPECT_EQ(text.GetText(), "fps: 10");
    // The time scale is shared by the whole program, so it is put back to normal.
    Time::SetTimeScale(1);
}

// In these messages a bar is the escape character, and a quote, a bracket or a line feed in a
// value is written with one before it. A typed backslash and n also come out as a line feed, so
// the bar and those two characters become "||" and "|n". Other backslashes become an escaped bar:
// in the second message, backslash and quote give "||" and "|'".
TEST(BuildServerTest, NoTextCanEndItsValueOrItsLine) {
    internal::CaptureStdout();
    TeamCityServiceMessages::MessageLog("a'b[c]|\\n", ServiceMessageLogType::Warning);
    TeamCityServiceMessages::MessageBuildProblem("x\\'\n\\", "']");
    TeamCityServiceMessages::MessageSetParameter("A", "1", ParameterType::EnvironmentVariable);
    EXPECT_EQ(internal::GetCapturedStdout(),
              "##teamcity[message text='a|'b|[c|]|||n' status='WARNING']\n"
              "##teamcity[buildProblem description='x|||'|n||' identity='|'|]']\n"
              "##teamcity[setParameter name='env.A' value='1']\n");
}

// An absent optional drops the attribute altogether instead of writing an empty one. The parameter
// type shows only as a prefix of the name, and a configuration parameter has none. Progress
// messages carry a bare quoted value without an attribute name.
TEST(BuildServerTest, OptionalAttributesAreLeftOutAndEachMessageHasItsForm) {
    internal::CaptureStdout();
    TeamCityServiceMessages::BeginMessageBlock("Pack", std::nullopt);
    TeamCityServiceMessages::BeginMessageBlock("Pack", "all of it");
    TeamCityServiceMessages::EndMessageBlock("Pack");
    TeamCityServiceMessages::MessageBuildProblem("broken", std::nullopt);
    TeamCityServiceMessages::MessageSetParameter("B", "2", ParameterType::ConfigurationParameter);
    TeamCityServiceMessages::MessageSetParameter("C", "3", ParameterType::SystemProperty);
    TeamCityServiceMessages::MessageBuildStop("late", true);
    TeamCityServiceMessages::BeginMessageProgress("up");
    TeamCityServiceMessages::MessageProgressSingle("half");
    TeamCityServiceMessages::EndMessageProgress("up");
    EXPECT_EQ(internal::GetCapturedStdout(),
              "##teamcity[blockOpened name='Pack']\n"
              "##teamcity[blockOpened name='Pack' description='all of it']\n"
              "##teamcity[blockClosed name='Pack']\n"
              "##teamcity[buildProblem description='broken']\n"
              "##teamcity[setParameter name='B' value='2']\n"
              "##teamcity[setParameter name='system.C' value='3']\n"
              "##teamcity[buildStop comment='late' readdToQueue='true']\n"
              "##teamcity[progressStart 'up']\n"
              "##teamcity[progressMessage 'half']\n"
              "##teamcity[progressFinish 'up']\n");
}

TEST(AnnotationsTest, IconsGroupsAndHues) {
    // The "fa_" prefix selects the icon bundle and is removed from the name. Without it the name
    // is kept as given and no bundle is set.
    EXPECT_EQ(ScriptIconAttribute("fa_Star", true).Icon, EditorIcon(FontAwesomeEditorIconType{"Star"}));
    EXPECT_FALSE(ScriptIconAttribute("Star", true).Icon.Bundle);
    const DynamicManagementGlobalObjectAttribute listed("Game/Shop", FontAwesomeEditorIconType{"Cart"}, 5);
    EXPECT_EQ(std::tuple(listed.IconName, listed.IconBundle, listed.Priority),
              std::tuple("Cart", std::optional(EditorIconsBundle::FontAwesome), 5));
    EXPECT_FALSE(DynamicManagementGlobalObjectAttribute("Game/Shop", "Cart", 5).IconBundle);
    EnhancedBoxGroupAttribute box{.Group = {.SpaceBefore = 4, .Color = "Mine"}};
    // The merge keeps this group's 4 against the other's 2, yet takes the other's colour and its
    // hidden label.
    box.CombineValuesWith({.Group = {.SpaceBefore = 2, .Color = "Theirs"}, .ShowLabel = false});
    EXPECT_EQ(std::tuple(box.Group.SpaceBefore, *box.Group.Color, box.ShowLabel), std::tuple(4, "Theirs", false));
    EnhancedFoldoutGroupAttribute folded;
    EXPECT_EQ(std::tuple(folded.Group.GroupName, folded.Expanded, folded.Group.Order),
              std::tuple("_DefaultFoldoutGroup", std::optional(false), 0.0f));
    // Merging turns the default state of a group that was never told to expand into the one the
    // other declaration gives.
    folded.CombineValuesWith({"_DefaultFoldoutGroup", true, 2});
    EXPECT_EQ(folded.Expanded, true);
    // A string literal converts to bool more readily than to std::string, so without a fitting
    // overload "StatsColor" would be taken as the expanded flag and false as the order.
    const EnhancedFoldoutGroupAttribute tinted("Stats", "StatsColor", false);
    ASSERT_TRUE(tinted.Group.HasColorDefined()) << "the getter's name is no expanded flag";
    EXPECT_EQ(std::tuple(*tinted.Group.Color, tinted.Expanded), std::tuple("StatsColor", false));
    // A null getter is none, so a merge keeps the colour that the other declaration gave.
    const char* noGetter = nullptr;
    EnhancedFoldoutGroupAttribute untinted("Stats", noGetter, true, 1);
    EXPECT_FALSE(untinted.Group.HasColorDefined());
    EXPECT_EQ(std::tuple(untinted.Expanded, untinted.Group.Order), std::tuple(std::optional(true), 1.0f));
    untinted.CombineValuesWith(tinted);
    EXPECT_EQ(untinted.Group.Color, "StatsColor");
    // The constructor with a label makes a full button, the one with just an icon and a tooltip
    // does not.
    EXPECT_TRUE(IconButtonAttribute("Reset", EditorIcon("Undo"), "Back to the defaults").DrawAsButton);
    EXPECT_FALSE(IconButtonAttribute(EditorIcon("Undo"), "Back to the defaults").DrawAsButton);
    // Index 1 of 3 is a hue of one third, which is pure green. The 0D in the other channels is 13
    // of 255, about 0.05, as a saturation of 0.95 gives.
    EXPECT_EQ(InspectorColors::GetRainbowColor(1, 3).ToHex(), "#0DFF0D");
}

// The argument's type decides its meaning: an int is the order, a bool is the flag, and other
// types are the value to assign. A text would turn into true and 0.5 into the order 0 if they were
// converted instead.
TEST(AnnotationsTest, AReloadClearTellsAnOrderAFlagAndAValueApart) {
    EXPECT_EQ(ClearOnReloadAttribute(3).Order, 3);
    EXPECT_FALSE(ClearOnReloadAttribute(3).AssignNewTypeInstance);
    EXPECT_TRUE(ClearOnReloadAttribute(true).AssignNewTypeInstance);
    EXPECT_EQ(ClearOnReloadAttribute(true).Order, 0);
    const ClearOnReloadAttribute named("none");
    EXPECT_FALSE(named.AssignNewTypeInstance) << "a text is a value, not a flag";
    // A cast out of std::any needs the exact stored type, so this also shows that the literal is
    // held as a pointer to characters, not as a std::string.
    EXPECT_STREQ(std::any_cast<const char*>(named.ValueToAssign), "none");
    EXPECT_EQ(std::any_cast<double>(ClearOnReloadAttribute(0.5).ValueToAssign), 0.5);
    EXPECT_FALSE(ClearOnReloadAttribute().ValueToAssign.has_value());
    EXPECT_EQ(ExecuteOnReloadAttribute(-1).Order, -1);
}

/// What the spinner's authored events step.
class SpinCount final : public Component {
    REFLECTED(SpinCount);

public:
    void Up() { ++Steps; }
    void Down() { --Steps; }
    // The net count: ups minus downs, so it can be negative.
    int Steps = 0;
};
// Authored events look methods up by the names registered here. Renaming one breaks the authored
// text in the tests below, and a name missing here is reported when the event is invoked.
REFLECT(SpinCount, Component) {
    METHOD(Up);
    METHOD(Down);
}

// Drags add up, and a step is taken only while the sum exceeds the threshold. With 20, the first
// row goes 15, then 45 for two steps with 5 left, then 21 for a third step with 1 left. Exactly 20
// gives no step. A threshold of zero gives none either, as the sum could otherwise be stepped down
// without end.
TEST_F(DiagnosticsTest, ASpinnerKeepsItsRemainder) {
    for (const auto& [threshold, drags, expected, interactable] :
         std::vector<std::tuple<int, std::vector<float>, int, bool>>{{20, {15, 30, 16}, 3, true},
                                                                     {20, {-45}, -2, true},
                                                                     {20, {20}, 0, true},
                                                                     {0, {50}, 0, true},
                                                                     {20, {50}, 0, false}}) {
        // The doubled braces are literal braces to fmt, and the single pair takes the threshold.
        // The "#" targets refer to the spawned object itself.
        SceneObject& object = Spawn(fmt::format(R"(
components:
  - !SpinCount {{}}
  - !Spinner
    DragThreshold: {}
    OnSpinIncrement: [{{Target: !SpinCount "#", Method: Up}}]
    _onSpinDecrement: [{{Target: !SpinCount "#", Method: Down}}]
)",
                                                threshold));
        auto& spinner = *object.GetComponent<Spinner>();
        spinner.SetInteractable(interactable);
        for (const float drag : drags) spinner.OnDrag({.Delta = {drag, 0}});
        EXPECT_EQ(object.GetComponent<SpinCount>()->Steps, expected);
    }
}

TEST_F(DiagnosticsTest, TheNumberControlsReadTheirAuthoredStepAndLimits) {
    SceneObject& object = Spawn(R"(
components:
  - !Text {}
  - !NumberSpinnerInputField {Label: "#", DragSensitivity: 0.5, MaxValue: 10, MinValue: -3}
  - !IncrementNumberButton {IncrementAmount: 5}
)");
    const auto& field = *object.GetComponent<NumberSpinnerInputField>();
    // The sensitivity is a float and the limits are doubles, so the expected values are written in
    // those types.
    EXPECT_EQ(std::tuple(field.DragSensitivity(), field.MaxValue(), field.MinValue()), std::tuple(0.5f, 10.0, -3.0));
    EXPECT_EQ(object.GetComponent<IncrementNumberButton>()->IncrementAmount(), 5);
    // Without an authored amount the button steps by one.
    EXPECT_EQ(Spawn("components: [!IncrementNumberButton {}]").GetComponent<IncrementNumberButton>()->IncrementAmount(),
              1);
}

// The tint is the direct tint times the multiplier. With 2, a channel of 0.26 becomes 0.52 and the
// alpha of 1 becomes 2, and nothing is clamped. A background is then multiplied channel by channel
// with that tint. The plain preset has no authored multiplier and leaves the tint as it is.
TEST_F(DiagnosticsTest, ThePanelsTintIsMultipliedAlphaAndAllAndTintsTheBackgrounds) {
    AddContent("Cheats/Plain", "!CheatsUIPreset {}");
    AddContent("Cheats/Bright", "!CheatCustomPanelGUIPreset {GUIColorPreset: {BkgColorTintMultiplier: 2}}");
    const CheatsGUIColorPreset& plain = Assets::Load<CheatsUIPreset>("Cheats/Plain")->GUIColorPreset();
    EXPECT_EQ(plain.GetColorTint(), plain.DirectColorTint());
    const CheatsGUIColorPreset& bright = Assets::Load<CheatCustomPanelGUIPreset>("Cheats/Bright")->GUIColorPreset();
    EXPECT_EQ(bright.GetColorTint(), Color(0.52f, 0.52f, 0.52f, 2));
    EXPECT_EQ(bright.DefaultDirectElementBkgColor(), Color(66 * 0.52f, 66 * 0.52f, 66 * 0.52f, 2));
    EXPECT_EQ(bright.IncorrectDirectElementBkgColor(), Color(84 * 0.52f, 56 * 0.52f, 50 * 0.52f, 2));
}

TEST_F(DiagnosticsTest, AnAuthoredEventSkipsAGoneTargetAndSaysWhatItCalls) {
    SceneObject& object = Spawn(R"(
name: Dial
components:
  - !SpinCount {}
  - !Spinner {OnSpinIncrement: [{Target: !SpinCount "#", Method: Up}, {Method: Up}, {Target: !SpinCount "#", Method: Spin}]}
)");
    const AuthoredEvent& event = object.GetComponent<Spinner>()->OnSpinIncrement();
    // Each call is written with a leading space and joined by a comma and a space, hence the
    // double spaces. The summary does not check that the method exists, so Spin is listed too.
    EXPECT_EQ(EventExtensions::GetSummary(event), " Dial: Up,  no target: Up,  Dial: Spin");
    event.Invoke();
    EXPECT_EQ(object.GetComponent<SpinCount>()->Steps, 1);
    // The entry without a target is passed over silently, and only the unknown method is reported.
    // It comes last, so the first call has already made its step.
    EXPECT_THAT(TakeErrors(), ElementsAre("SpinCount has no method 'Spin' that an event can call"));
    EXPECT_EQ(EventExtensions::GetSummary(AuthoredEvent{}), "");
}

TEST_F(DiagnosticsTest, ACustomPanelRemembersItsPlaceUnlessThatIsCorrupt) {
    // The panels are separate temporaries, so the position can only reach the second one through
    // the preferences, under a key that ends in the panel's name.
    CheatsCustomPanel("A").SetCustomPosition({3, -4});
    EXPECT_EQ(CheatsCustomPanel("A").CustomPosition(), Vector2(3, -4));
    // Text that cannot be parsed reads as the zero position instead of making the panel fail.
    Preferences::SetString("CheatsPanelPos_A", "[1");
    EXPECT_EQ(CheatsCustomPanel("A").CustomPosition(), Vector2());
}

TEST_F(DiagnosticsTest, ACustomPanelTellsOfEveryAddButOnlyOfARealRemoval) {
    CheatsCustomPanel panel("Logs");
    int changes = 0;
    panel.OnEntriesChanged.Add({Self(), [&] { ++changes; }});
    for (const std::string& text : {"", "hit", "hit", "miss"}) panel.AddLog(text);
    EXPECT_EQ(changes, 3) << "an empty text is no entry; one already held is told again";
    panel.RemoveLog("absent");
    panel.RemoveLog("");
    // The repeated text was held once, so a single removal takes it away completely and raises the
    // count from 3 to 4.
    panel.RemoveLog("hit");
    EXPECT_EQ(changes, 4);
    EXPECT_THAT(panel.Entries(), ElementsAre("miss"));
}

TEST_F(DiagnosticsTest, ADraggedPanelFollowsThePointerInTheCanvassUnits) {
    // A reference size of half the screen makes one canvas unit two screen pixels wide, whatever
    // the screen's size, so the expected offset is half the pointer's movement.
    const Vector2 halfScreen = Vector2(Screen::Size()) / 2.0f;
    SceneObject& canvas = Spawn(fmt::format(R"(
components: [!Canvas {{ReferenceSize: [{}, {}]}}]
children: [{{components: [!RectTransform {{}}, !Image {{}}, !SimpleDragHandler {{MoveTransform: "#", DragGraphic: "#"}}]}}])",
                                            halfScreen.x, halfScreen.y));
    // Gives the canvas frames in which to take its scale before the drag relies on it.
    RunFrames();
    SceneObject& panel = canvas.Child(0);
    auto& handler = *panel.GetComponent<SimpleDragHandler>();
    handler.OnBeginDrag({});
    handler.OnDrag({.Delta = {10, 4}});
    EXPECT_EQ(RectTransform::Of(panel).AnchoredPosition(), Vector2(5, 2)) << "the canvas is drawn twice as large";
}

TEST_F(DiagnosticsTest, ThePreviewKeepsItsTextCopiesItAndCollapses) {
    SceneObject& popup = Spawn(R"(
components:
  - !RectTransform {Size: [300, 40]}
  - !Button {}
  - !Text {}
  - !SizeFitter {}
  - !BaseHorizontalExpandToggle {ContentSizeFitter: "#"}
  - !TextPreviewPopupController {CopyButton: "#", MainText: "#", HorizontalExpandToggle: "#"})");
    popup.GetComponent<TextPreviewPopupController>()->ShowText("long", "", true);
    // The empty text does not replace the one shown before, which is what the copy button then
    // delivers. The false at the end folds the popup, taking its width from 300 to 0 and leaving
    // the height alone.
    popup.GetComponent<TextPreviewPopupController>()->ShowText("", "", false);
    popup.GetComponent<Button>()->Press();
    EXPECT_EQ(Clipboard::Text(), "long");
    EXPECT_EQ(RectTransform::Of(popup).Size(), Vector2(0, 40));
}

TEST_F(DiagnosticsTest, ASceneThatWasOnlyLoadedOpensWhenItIsActivated) {
    AddContent("Scenes/Next", "scene: [{name: Root}]");
    // A reference has three readings: "NULL" when it points at nothing, its key with a note while
    // the asset is not loaded, and the asset's own name afterwards.
    EXPECT_EQ(AssetReferenceExtensions::GetAssetNameIfAvailable(AssetReference<SceneAsset>()), "NULL");
    const AssetReference<SceneAsset> next("Scenes/Next");
    EXPECT_EQ(AssetReferenceExtensions::GetAssetNameIfAvailable(next), "guid: Scenes/Next (not loaded)");
    SceneObject& loader = Spawn(
        "components: [!AwakeAsyncSceneLoader {SceneToLoad: Scenes/Next, LoadSceneMode: Additive, ActivateOnLoad: "
        "false}]");
    // Loading takes frames. The name proves that it has finished, and the search proves that a
    // loaded scene is not opened before it is activated.
    RunFrames(5);
    EXPECT_EQ(AssetReferenceExtensions::GetAssetNameIfAvailable(next), "Next");
    EXPECT_FALSE(Scene::Find("Next"));
    loader.GetComponent<AwakeAsyncSceneLoader>()->Activate();
    RunFrames(3);
    EXPECT_TRUE(Scene::Find("Next"));
}

TEST_F(DiagnosticsTest, AShakeMustLastAndWaitsForTheCooldown) {
    Spawn("components: [!ShakeDetection {}]");
    int shakes = 0;
    ShakeDetection::OnShakeDetected().AddListener(Self(), [&] { ++shakes; });
    // Feeds frames at rest, then frames in which the sideways pull flips between -2 and 2 with
    // gravity unchanged. It returns the total so far, not the shakes of this call alone.
    const auto restThenShake = [&](int rest, int shake) {
        for (int frame = -rest; frame < shake; ++frame) {
            Accelerometer::Feed({frame < 0 ? 0 : frame % 2 * 4 - 2, -1, 0});
            RunFrames();
        }
        return shakes;
    };
    // The long rest gets past the initial cooldown, so the zero is due to the shake being too
    // short.
    EXPECT_EQ(restThenShake(120, 12), 0);
    // Nine frames of rest end the previous shake, so its 12 frames are not added to these 12.
    EXPECT_EQ(restThenShake(9, 12), 0);
    // Three frames of rest are too few to end a shake, so this one continues the last and becomes
    // long enough.
    EXPECT_EQ(restThenShake(3, 6), 1);
    // This shake lasts long enough, but it falls within the cooldown that the one before has
    // started.
    EXPECT_EQ(restThenShake(10, 30), 1);

    // A lower threshold in the authored fields takes a gentler shake.
    Spawn("components: [!ShakeDetection {ShakeDetectionThreshold: 0.01, RequiredShakeTime: 0.1}]");
    const float gentle = 0.2f;
    for (int frame = 0; frame < 240; ++frame) {
        // Rests for 120 frames to let the cooldown pass, then flips between -0.2 and 0.2. The
        // event is shared by all detectors, so the listener added above hears this one too.
        Accelerometer::Feed({frame < 120 ? 0 : (frame % 2 * 2 - 1) * gentle, -1, 0});
        RunFrames();
    }
    EXPECT_GT(shakes, 1);
}

TEST_F(DiagnosticsTest, AShakeFromTheStartWaitsForTheCooldown) {
    Spawn("components: [!ShakeDetection {}]");
    int shakes = 0;
    ShakeDetection::OnShakeDetected().AddListener(Self(), [&] { ++shakes; });
    // The frame number is kept inside the lambda between calls, so the second call carries on at
    // frame 84 and the shaking is never interrupted.
    auto shakeUntil = [&, frame = 0](int last) mutable {
        for (; frame < last; ++frame) {
            Accelerometer::Feed({frame % 2 * 4 - 2, -1, 0});
            RunFrames();
        }
        return shakes;
    };
    EXPECT_EQ(shakeUntil(84), 0) << "a shake of well over the required time, inside the first 1.5 seconds";
    // At sixty frames a second, 84 frames are 1.4 s and 96 are 1.6 s. The shake that was held back
    // is reported once the 1.5 seconds are over, without having to start again.
    EXPECT_EQ(shakeUntil(96), 1);
}

// Pauses are counted, not stored as one flag. Adverts share their count whatever their kind: the
// interstitial makes it 1, the rewarded video 2, and the two closings take it to 1 and 0. A single
// flag would bring the sound back at the first closing.
TEST_F(DiagnosticsTest, SoundStaysPausedUntilEveryRequestHasEnded) {
    // A portal that does nothing by itself, so only the signals dispatched by the test reach the
    // manager.
    struct Portal final : IWebGLPlatformModule {
        Task<> Initialize() override { co_return; }
        void Dispose() override {}
        void GameplayStart() override {}
        void GameplayStop() override {}
        void SyncSaveData() override {}
    };
    struct Manager : ABaseWebGLManager {
        using ABaseWebGLManager::SetPlatformModule;
    };
    auto& manager = SceneObject::Create("Web").AddComponent<Manager>();
    // A portal's pause, then an advert over it: the sound waits for both to end.
    manager.OnGamePausedHandler();
    manager.OnInterstitialVisibleChangeHandler(true, nullptr);
    manager.OnGameResumedHandler();
    EXPECT_TRUE(AudioListener::IsPaused());
    manager.OnRewardedVideoVisibleChangeHandler("", true);
    manager.OnAdVisibilityChanged(false);
    EXPECT_TRUE(AudioListener::IsPaused());
    manager.OnInterstitialVisibleChangeHandler(false, nullptr);
    EXPECT_FALSE(AudioListener::IsPaused());

    // The same through the portal's own signals.
    const auto portal = New<Portal>();
    // From here on the manager listens to the portal's pause and resume signals, so the handlers
    // need not be called directly.
    manager.SetPlatformModule(portal);
    portal->OnPause.Dispatch();
    manager.OnInterstitialVisibleChangeHandler(true, nullptr);
    portal->OnResume.Dispatch();
    EXPECT_TRUE(AudioListener::IsPaused());
    // The closing comes through the rewarded video's handler although an interstitial was opened.
    // It still ends the pause, because the kinds are not told apart.
    manager.OnRewardedVideoVisibleChangeHandler("placement", false);
    EXPECT_FALSE(AudioListener::IsPaused());

    // Once destroyed, it is no longer among the listeners of the portal or of the advertising service.
    IAds& ads = *LoadTemplate("components: [!MultiSourceAdsManager {}]").GetComponent<MultiSourceAdsManager>();
    ads.OnInterstitialVisibleChangeSignal.AddListener(&manager, &ABaseWebGLManager::OnInterstitialVisibleChangeHandler);
    ads.OnRewardedVideoVisibleChangeSignal.AddListener(&manager,
                                                       &ABaseWebGLManager::OnRewardedVideoVisibleChangeHandler);
    ASSERT_TRUE(AGame::IsServiceRegistered<IAds>());
    // The portal and the adverts outlive the manager, so a listener left behind would later be
    // called on a destroyed object. Frames are run before the lists are read, to let the
    // destruction complete.
    manager.Owner().Destroy();
    RunFrames();
    EXPECT_TRUE(ads.OnInterstitialVisibleChangeSignal.Listener.IsEmpty());
    EXPECT_TRUE(ads.OnRewardedVideoVisibleChangeSignal.Listener.IsEmpty());
    EXPECT_TRUE(portal->OnPause.Listener.IsEmpty());
    EXPECT_TRUE(portal->OnResume.Listener.IsEmpty());
}

}  // namespace
}  // namespace Korrin
