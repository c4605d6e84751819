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
