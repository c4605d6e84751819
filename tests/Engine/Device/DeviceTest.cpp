#include "Engine/Device/Device.h"

#include "Engine/Device/SystemInfo.h"
#include "Engine/Device/WebPage.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

using DeviceTest = EngineTest;

TEST_F(DeviceTest, OpensOutsideAddressesAndNothingLocal) {
    std::vector<std::string> opened;
    Device::UrlOpenedSignal().AddListener(Self(), [&](const std::string& url) { opened.push_back(url); });

    const std::vector<std::string> good = {"https://example.org/a?b=$(c)", "mailto:help@example.org", "my-app://shop"};
    for (const std::string& url : good) EXPECT_TRUE(Device::OpenUrl(url)) << url;
    for (const char* url :
         {"", "/bin/sh", "./a:b", "-a:b", ":", "FILE:///etc/passwd", "javascript:go()", "https://a\nb"}) {
        EXPECT_FALSE(Device::OpenUrl(url)) << url;
    }
    EXPECT_EQ(opened, good);
}

TEST_F(DeviceTest, OpensAPageOfTheContentByItsEscapedFileAddress) {
    std::vector<std::string> opened;
    Device::UrlOpenedSignal().AddListener(Self(), [&](const std::string& url) { opened.push_back(url); });

    EXPECT_TRUE(Device::OpenPage(WebPage("/games/my keep#2/Privacy?.de-ü.html")));
    EXPECT_THAT(opened, testing::ElementsAre("file:///games/my%20keep%232/Privacy%3F.de-%C3%BC.html"));
}

TEST_F(DeviceTest, OpensAsWebAddressOnlyHttpAndHttpsWithAHost) {
    std::vector<std::string> opened;
    Device::UrlOpenedSignal().AddListener(Self(), [&](const std::string& url) { opened.push_back(url); });

    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://example.org", true},
        {"https://example.org/news?id=3#top", true},
        {"HTTPS://Example.org", true},
        {"https://user@example.org:8443/a", true},
        {"https://[::1]/", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://@/", false},
        {"https://:80/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:help@example.org", false},
        {"market://details?id=game", false},
        {"//example.org/path", false},
        {"news/frost", false},
        {"https://exa mple.org", false},
        {"https://example.org/a b", false},
        {" https://example.org", false},
        {"https://example.org\n", false},
        {"https://-example.org", false},
    };
    std::vector<std::string> expected;
    for (const auto& [url, web] : cases) {
        EXPECT_EQ(Device::IsWebAddress(url), web) << url;
        EXPECT_EQ(Device::OpenWebAddress(url), web) << url;
        if (web) expected.push_back(url);
    }
    EXPECT_EQ(opened, expected);
}

TEST_F(DeviceTest, AListenerStandsInForTheMotorAndGetsOnlySoundWaveforms) {
    EXPECT_FALSE(Device::SupportsVibration());
    std::vector<size_t> steps;
    Device::VibrationSignal().AddListener(Self(),
                                          [&](const Vibration& wave) { steps.push_back(wave.Milliseconds.size()); });
    EXPECT_TRUE(Device::SupportsVibration());

    Device::Vibrate({{250, 100, 300}, {255, 0, 255}});
    EXPECT_THROW(Device::Vibrate({{250, 100}, {255}}), Exception);
    EXPECT_THROW(Device::Vibrate({{250}, {255}, 1}), Exception);
    Device::CancelVibration();
    EXPECT_THAT(steps, testing::ElementsAre(3, 0));
}

TEST_F(DeviceTest, DescribesTheMachineAndKeepsItsIdentifierAcrossRuns) {
    EXPECT_THAT(SystemInfo::OperatingSystem(), testing::MatchesRegex("[^\"=]+ \\(Linux .+\\)"));
    const std::string identifier = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_THAT(identifier, testing::MatchesRegex("[0-9a-f]{32}"));
    Restart();
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), identifier);
}

}  // namespace
}  // namespace Engine
