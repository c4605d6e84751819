#include "Engine/Device/Device.h"

#include "Engine/Device/SystemInfo.h"
#include "Engine/Device/WebPage.h"
#include "Engine/Storage/ScratchFolder.h"
#include "Support/EngineTest.h"

#include <fstream>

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

// The desktop's opener is found even where no browser is, and then says so by its exit status alone, after lines of its
// own on the terminal.
TEST_F(DeviceTest, TheSystemsOpenerCountsOnlyWhenItOpensAndPrintsNothing) {
    const ScratchFolder folder;
    const std::string path = std::getenv("PATH");
    setenv("PATH", folder.Path().c_str(), 1);
    const auto opener = [&](const std::string& script) {
        const std::filesystem::path file = folder.Path() / "xdg-open";
        std::ofstream(file) << "#!/bin/sh\n" << script << "\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    };
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();

    const bool none = Device::RunSystemOpener("https://example.org");
    opener("for i in 1 2 3; do echo \"/usr/bin/x-www-browser: not found\"; echo noise >&2; done; exit 3");
    const bool fails = Device::RunSystemOpener("https://example.org");
    opener("[ \"$1\" = https://example.org/a?b ] && exit 0; exit 1");
    const bool opens = Device::RunSystemOpener("https://example.org/a?b");
    opener("exec /bin/sleep 5");
    const bool waitsForItsBrowser = Device::RunSystemOpener("https://example.org");

    const std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(none) << "no opener at all";
    EXPECT_FALSE(fails);
    EXPECT_TRUE(opens);
    EXPECT_TRUE(waitsForItsBrowser);
    EXPECT_EQ(printed, "");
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
