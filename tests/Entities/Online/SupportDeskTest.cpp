/*
 * Checks that a support conversation goes to the installed service, or to an authored link when no
 * service is installed. The fixture puts a recording desk into the global slot
 * ISupportDesk::Installed(), so what the manager asks of it can be compared as an ordered list of
 * strings. That slot outlives a single test, so it is filled before the test body and emptied
 * afterwards. The last test leaves the desk aside and follows a web service from its registration
 * to its removal.
 */
#include "Engine/Device/Device.h"
#include "Entities/Online/SupportDesk.h"
#include "Korrin/KorrinTest.h"

namespace Entities {
namespace {

/// A support service that writes down what the game asks of it.
class RecordingDesk final : public ISupportDesk {
public:
    void Install(const std::string& appId, const std::string& domain, const Json&) override {
        Calls.push_back("install " + appId + " " + domain);
    }
    void UseStandardEventsListener() override { Calls.push_back("events listener"); }
    void UseStandardProactiveConfigCollector() override { Calls.push_back("proactive collector"); }
    void ShowConversation(const Json&) override { Calls.push_back("conversation"); }

    std::vector<std::string> Calls;
};

class SupportDeskTest : public Korrin::KorrinTest {
protected:
    SupportDeskTest() { ISupportDesk::Installed() = _desk; }
    ~SupportDeskTest() override { ISupportDesk::Installed() = nullptr; }

    Ref<RecordingDesk> _desk = New<RecordingDesk>();
};

TEST_F(SupportDeskTest, TheServiceIsInstalledWithItsOwnListenerAndCollector) {
    AddService<SupportDeskManager>("{AppId: lanternkeep, DomainName: help.example}");
    AGame::Service<SupportDeskManager>()->ShowConversation();
    EXPECT_THAT(_desk->Calls, testing::ElementsAre("install lanternkeep help.example", "events listener",
                                                   "proactive collector", "conversation"));
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("installed for lanternkeep")));
}

// Without the support service the button opens the authored link, whatever kind of address it has; with none, nothing.
TEST_F(SupportDeskTest, WithoutTheServiceTheAuthoredLinkOpens) {
    // Emptying the slot after the fixture filled it leaves _desk alive, so its call list can still
    // prove that nothing reached it.
    ISupportDesk::Installed() = nullptr;
    AddContent("Links/Page", "!SimpleExternalLink {DefaultLink: 'https://help.example/ask'}");
    AddContent("Links/Mail", "!SimpleExternalLink {DefaultLink: 'mailto:help@lanternkeep.example'}");
    std::vector<std::string> opened;
    Device::UrlOpenedSignal().AddListener(Self(), [&](const std::string& url) { opened.push_back(url); });
    // The empty third link gives the manager no definition: it warns and opens nothing, so three
    // passes leave two addresses.
    for (const std::string link : {"Links/Page", "Links/Mail", ""}) {
        auto& desk = AddService<SupportDeskManager>(link.empty() ? "{}" : "{ExternalLinkDefinition: " + link + "}");
        desk.ShowConversation();
        // Each pass adds its own manager, so the last one is destroyed and frames are run before
        // the next is added.
        desk.Owner().Destroy();
        RunFrames();
    }
    EXPECT_THAT(opened, testing::ElementsAre("https://help.example/ask", "mailto:help@lanternkeep.example"));
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("no support link")));
    EXPECT_TRUE(_desk->Calls.empty());
}

TEST_F(SupportDeskTest, TheWebBuildsServiceIsMarkedForTheWebStartUp) {
    auto& web = AddService<WebGLManager>();
    EXPECT_TRUE(dynamic_cast<Korrin::IWebGLInitializer*>(&web));
    EXPECT_TRUE(AGame::TryGetService<WebGLManager>());
    web.Owner().Destroy();
    RunFrames();
    EXPECT_FALSE(AGame::TryGetService<WebGLManager>());
}

}  // namespace
}  // namespace Entities
