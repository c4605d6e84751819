#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Debugging/LogHeaders.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using DebuggingTest = KorrinTest;

TEST_F(DebuggingTest, PlainMessagesStandAsTheyAreAndSwitchedOffLevelsEvaluateNothing) {
    Debug::LogError("{x}");
    DebugLite::LogError(0.5f);
    DebugLite::LogError(Ref<Object>());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("{x}", "0.5", "Null"));

    int evaluated = 0;
    DEBUG_LOG("{}", ++evaluated);
    DEBUG_ASSERT(++evaluated < 0, "{}", ++evaluated);
    EXPECT_EQ(evaluated, 0);
}

TEST_F(DebuggingTest, RichTextNests) {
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
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace Korrin
