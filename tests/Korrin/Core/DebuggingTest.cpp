/*
 * Checks what the log fronts write for each level and switch, how rich text nests and renders, and
 * which entries carry a stack trace. Listeners collect the entries for as long as they are in
 * scope, so a block around one limits what it hears. The remaining tests cover the drawing and
 * console helpers and the buffer that renderings reuse. Several tests change settings that outlast
 * a single call, and they depend on the order in which these are switched and restored.
 */
#include <thread>

#include "Engine/Core/DebugDraw.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Debugging/LogHeaders.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using DebuggingTest = KorrinTest;

TEST_F(DebuggingTest, PlainMessagesStandAsTheyAreAndSwitchedOffLevelsEvaluateNothing) {
    // A plain message is not treated as a format string, so the braces come out as they are.
    Debug::LogError("{x}");
    DebugLite::LogError(0.5f);
    DebugLite::LogError(Ref<Object>());
    DebugLite::LogError(static_cast<const char*>(nullptr));
    DebugLite::LogError(LogType::Exception);
    // The log front takes any value as well, and writes it as the lite log does.
    Debug::LogError(42);
    Debug::LogError(HT::Bold("x"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("{x}", "0.5", "Null", "Null", "Exception", "42", "<b>x</b>"));

    // The information levels are off in a shipped build, and write without a stack trace when they are on.
    std::vector<LogEntry> infos;
    {
        const Log::Listener listener([&](const LogEntry& entry) { infos.push_back(entry); });
        DebugLite::LogInfo("Quiet");
        DebugLite::Log(2.5);
        DebugLite::LogFormat("Quiet {}", 1);
        DebugLite::LogFormat(Self(), "Quiet {}", 2);
        // The template argument overrides the level's default switch for this one call.
        DebugLite::LogInfo<true>("{a}");
        DebugLite::Log<true>(0.25);
        DebugLite::LogFormat<true>("Loud {}", 1);
        DebugLite::LogFormat<true>(Self(), "Loud {}", 2);
        // A call built with its level's switch off writes nothing, whatever its level.
        Debug::LogError<false>("Gone");
        Debug::LogWarning<false>("Gone");
        DebugLite::LogError<false>("Gone");
        DebugLite::LogWarning<false>("Gone");
        DebugLite::LogErrorFormat<false>("Gone {}", 1);
        DebugLite::LogWarningFormat<false>(Self(), "Gone {}", 2);
    }
    // Of the fourteen calls above, only the four with the switch forced on are written.
    ASSERT_EQ(infos.size(), 4u);
    const char* texts[] = {"{a}", "0.25", "Loud 1", "Loud 2"};
    for (size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(infos[i].Message, texts[i]);
        EXPECT_EQ(infos[i].Type, LogType::Log);
        EXPECT_TRUE(infos[i].StackTrace.empty()) << texts[i];
    }
    EXPECT_TRUE(infos[2].Context.empty());
    // Only the last call was given an object, and it is the one whose entry has a context.
    EXPECT_FALSE(infos[3].Context.empty());

    // The log front's own information and assertion forms follow the same switches.
    std::vector<std::pair<LogType, std::string>> kept;
    {
        const Log::Listener listener([&](const LogEntry& entry) { kept.emplace_back(entry.Type, entry.Message); });
        Debug::LogInfo("Quiet");
        Debug::Log("Quiet");
        Debug::LogFormat("Quiet {}", 1);
        Debug::LogFormat(Self(), "Quiet {}", 2);
        Debug::Assert(false, "Quiet");
        Debug::Assert(false, "Quiet {}", 3);
        Debug::LogInfo<true>("Info");
        Debug::LogFormat<true>(Self(), "Loud {}", 2);
        // The condition holds, so nothing is written even with the switch on.
        Debug::Assert<true>(true, "Kept");
        Debug::Assert<true>(false, "Broken {}", 3);
        Debug::LogInfo<true>(1.5);
        // An enumeration value as the message is written by its name, and the entry's own type
        // remains Warning.
        Debug::LogWarning(LogType::Error);
    }
    EXPECT_THAT(kept, testing::ElementsAre(std::pair(LogType::Log, "Info"), std::pair(LogType::Log, "Loud 2"),
                                           std::pair(LogType::Assert, "Assertion failed. Broken 3"),
                                           std::pair(LogType::Log, "1.5"), std::pair(LogType::Warning, "Error")));
    TakeErrors();
    TakeWarnings();

    int evaluated = 0;
    // While switched off, the macros evaluate neither the arguments nor the asserted condition, so
    // a side effect placed inside them is lost.
    DEBUG_LOG("{}", ++evaluated);
    DEBUG_ASSERT(++evaluated < 0, "{}", ++evaluated);
    EXPECT_EQ(evaluated, 0);
}

TEST_F(DebuggingTest, RichTextNests) {
    // The first tag applied ends up innermost. Colour channels are rounded: 0.5 * 255 = 127.5
    // becomes 128, written 80. A header's width counts its brackets: width 4 leaves two
    // characters, so "ABC" becomes "A+", and width 8 leaves six, so three spaces follow. The space
    // behind the bracket comes on top.
    const std::pair<std::string, std::string> cases[] = {
        {"x" / RichText::BOLD / RichText::RED, "<color=#ff0000ff><b>x</b></color>"},
        {HT::Bold("x") + "y", "<b>x</b>y"},
        {HT::Italic("a" + HT::Bold("b")), "<i>a<b>b</b></i>"},
        {HT::BctSquare(HT::Space("x")), "[x ]"},
        {HT::Color("x", Color{1, 0.5f, 0}), "<color=#FF8000FF>x</color>"},
        {HT::Size("x", "150%"), "<size=150%>x</size>"},
        {HT::TextSprite("x", "Gem", "red"), "x<sprite name=\"Gem\" color=red>"},
        {HT::Bold(RichText::SLASH) + RichText::SLASH, "<b>/</b>/"},
        {"x" / LogCP::Yellow.Color(), "<color=#FFFA5C>x</color>"},
        {RichText().Add("x"), ""},
        {LogHeaders::I("ABC", 4), "[A+] "},
        {LogHeaders::I("ABC", 8), "[ABC   ] "},
        {LogHeaders::I(*AGame::Instance(), "Load"), "[DefaultGame] Load "},
        {LogHeaders::I("ABC", LogCP::Red), "[ABC] "},
        {LogHeaders::I("ABC", 4, LogCP::Red), "[A+] "},
        {LogHeaders::I(*AGame::Instance(), "Load", LogCP::Blue), "[DefaultGame] Load "},
        {LogHeaders::I("ABC").Add(RichText::BOLD), "<b>[ABC] </b>"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);

    // Copies share their children: a tag or a text added to one of them is added to all.
    RichText name = HT::Bold("x");
    const RichText copy = name;
    name.Add(RichText::RED);
    // Adding with + changes the left operand as well, so the result can be thrown away and the
    // text still reaches the copy.
    static_cast<void>(name + "y");
    EXPECT_EQ(copy.ToString(), "<color=#ff0000ff><b>x</b></color>y");
    EXPECT_EQ((RichText("a") + RichText("b")).ToString(), "ab");
}

// Volatile, so that the store after the log call cannot be optimised away.
volatile int troubles = 0;

// Must not be inlined: the test looks for this function's name in the trace, so it needs a frame
// of its own.
[[gnu::noinline]] void ReportTrouble() {
    Debug::LogError("Trouble");
    troubles = troubles + 1;  // Keeps the call from becoming a jump, which would leave this function off the trace.
}

TEST_F(DebuggingTest, ErrorsAndWarningsCarryTheirStackTraceAndTheLiteLogNone) {
    std::vector<LogEntry> entries;
    const Log::Listener listener([&](const LogEntry& entry) { entries.push_back(entry); });
    ReportTrouble();
    Debug::LogWarning("Careful");
    DebugLite::LogError("Often");
    DebugLite::LogWarningFormat("Often {}", 2);
    Debug::LogFormat(LogType::Error, LogOptions::None, nullptr, "Left out {}", 1);  // Unless VERBOSE is set.
    // A warning from this front would carry a trace; the option suppresses it. The forced switch
    // makes this the fifth entry, at index 4.
    Debug::LogFormat<true>(LogType::Warning, LogOptions::NoStacktrace, AGame::Instance().Get(), "Quiet {}", 3);
    TakeErrors();
    TakeWarnings();
    ASSERT_EQ(entries.size(), 5u);
    // The program's own functions are named, not only its libraries' exports.
    EXPECT_THAT(entries[0].StackTrace.Text(), testing::HasSubstr("ReportTrouble"));
    EXPECT_THAT(entries[1].StackTrace.Text(), testing::HasSubstr("ErrorsAndWarningsCarryTheirStackTrace"));
    for (size_t i = 2; i < entries.size(); ++i) EXPECT_TRUE(entries[i].StackTrace.empty()) << entries[i].Message;
    EXPECT_EQ(std::tuple(entries[4].Type, entries[4].Message, entries[4].Context),
              std::tuple(LogType::Warning, "Quiet 3", AGame::Instance()->ToString()));
}

TEST_F(DebuggingTest, TheDeveloperToolsAreReachedThroughTheLogFront) {
    Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::RED, 1);
    Debug::DrawRay({0, 1, 0}, {0, 2, 0});
    const auto lines = DebugDraw::Lines();
    ASSERT_EQ(lines.size(), 2u);
    // A ray takes a start and a direction: (0, 1, 0) + (0, 2, 0) ends at (0, 3, 0).
    EXPECT_EQ(lines[1].End, Vector3(0, 3, 0));
    // Half of the line's duration of 1, so the line is still there afterwards.
    RunSeconds(0.5);
    EXPECT_EQ(DebugDraw::Lines().size(), 1u);  // The ray had no duration.
    Debug::ClearDeveloperConsole();
    EXPECT_TRUE(DebugDraw::Lines().empty());

    const bool visible = Debug::DeveloperConsoleVisible();
    Debug::SetDeveloperConsoleVisible(!visible);
    EXPECT_EQ(Debug::DeveloperConsoleVisible(), !visible);
    // Puts back the state found at the start, so that the change does not outlast the test.
    Debug::SetDeveloperConsoleVisible(visible);

    Debug::Logger().LogEnabled = false;
    Debug::Logger().Write(LogType::Error, "Dropped");
    // Has to be switched on again before the next write, or "Kept" would be dropped as well.
    Debug::Logger().LogEnabled = true;
    Debug::Logger().Write(LogType::Error, "Kept");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Kept"));
    Debug::Break();  // No debugger: nothing happens.
}

TEST_F(DebuggingTest, RenderingsReuseOneBufferWhileCachingIsOn) {
    EXPECT_EQ(HT::Bold("x").ToString(), "<b>x</b>");
    EXPECT_GE(RichText::CachedStringBuilderCapacity(), 512u);
    // Raising the minimum only discards the smaller buffer. A new one of the required size appears
    // with the next rendering.
    RichText::SetCachedStringBuilderMinCapacity(4096);
    EXPECT_EQ(RichText::CachedStringBuilderCapacity(), 0u);  // Too small: dropped.
    EXPECT_EQ(HT::Italic("y").ToString(), "<i>y</i>");
    EXPECT_GE(RichText::CachedStringBuilderCapacity(), 4096u);
    RichText::SetCachedStringBuilderMinCapacity(512);
    EXPECT_GE(RichText::CachedStringBuilderCapacity(), 4096u);  // Large enough: kept.

    // Rendering works without the cache, but no buffer is kept afterwards. Switching the cache on
    // again allocates nothing until something is rendered.
    RichText::SetCacheStringBuilder(false);
    EXPECT_EQ(HT::Bold("x").ToString(), "<b>x</b>");
    EXPECT_EQ(RichText::CachedStringBuilderCapacity(), 0u);
    RichText::SetCacheStringBuilder(true);
    EXPECT_EQ(RichText::CachedStringBuilderCapacity(), 0u);
    // A worker thread renders into a buffer of its own while the main thread keeps its one.
    std::string fromWorker;
    // Joined before the result is read. The main thread's capacity is still 0 afterwards, which
    // shows that the worker did not fill its buffer.
    std::thread([&] { fromWorker = HT::Red("w").ToString(); }).join();
    EXPECT_EQ(fromWorker, "<color=#ff0000ff>w</color>");
    EXPECT_EQ(RichText::CachedStringBuilderCapacity(), 0u);
    EXPECT_EQ(HT::Bold("x").ToString(), "<b>x</b>");
    EXPECT_GE(RichText::CachedStringBuilderCapacity(), 512u);
}

}  // namespace
}  // namespace Korrin
