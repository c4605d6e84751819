/*
 * Drives a video button that lets the player pay with a ticket instead of watching, and checks the
 * signals it raises and the tickets it takes. Offer puts the button into the running game and logs
 * its signals as words; Heard lets time pass and hands over the words since the last call. Offer
 * therefore needs a booted game, and the steps of the test build on the ticket balance left by
 * those before them.
 */
#include "Engine/Scene/Instantiate.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/GameTest.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Skipits/VideoButtonWithSkip.h"

namespace Entities {
namespace {

using testing::ElementsAre;

class SkipitTest : public GameTest {
public:
    SkipitTest() {
        AddContent("Tests/Offer", R"(
components: [!Canvas {Mode: Camera, SortingOrder: 900}, !MoveCanvasToWindowCamera {}]
children: [{name: Offer, use: Ui/VideoButton, with: {Location: test}, components: [!RectTransform {Position: [0, -200]}]}])");
    }

    void Offer() {
        _button = Instantiate(*Assets::Load<SceneObject>("Tests/Offer")).GetComponentInChildren<VideoButtonWithSkip>();
        _button->SignalVideoSkipped.AddListener(_button, [this] { _heard.emplace_back("skipped"); });
        _button->SignalVideoStarted.AddListener(_button, [this] { _heard.emplace_back("started"); });
        _button->SignalVideoWatched.AddListener(_button, [this] { _heard.emplace_back("watched"); });
        _button->SignalVideoClosed.AddListener(_button,
                                               [this](bool paid) { _heard.push_back(fmt::format("closed {}", paid)); });
    }

    std::vector<std::string> Heard(double seconds) {
        Play().Wait(seconds);
        // The exchange empties the log, so the next call reports just what came after this one.
        return std::exchange(_heard, {});
    }

    static CurrencyPocket& Tickets() {
        return *AGame::Service<ICurrencyManager>()->GetCurrencyPocket(CurrencyGlobalData::Instance()->SkipIts);
    }

protected:
    Weak<VideoButtonWithSkip> _button;
    std::vector<std::string> _heard;
};

TEST_F(SkipitTest, APlayerWithTicketsIsAskedAndASkipPaysAtOnceWhileOthersSimplyWatch) {
    Boot();
    Offer();
    Play().Tap("Offer");
    EXPECT_THAT(Heard(5), ElementsAre("started", "watched", "closed true")) << "no ticket, no question";

    // Two tickets last for the rest of the test: the first skip leaves 1, the watched video and
    // the dismissed bubble leave it at 1, and the last skip leaves 0.
    Tickets().Add(2);
    Play().Tap("Offer");
    Play().WaitFor("UseSkipit");
    Play().Tap("UseSkipit");
    // A skip shows no video, so neither started nor closed is heard; watched is the signal it
    // shares with a real viewing.
    EXPECT_THAT(Heard(1), ElementsAre("skipped", "watched"));
    EXPECT_EQ(Tickets().Value(), 1);

    Play().Tap("Offer");
    Play().WaitFor("WatchVideo");
    Play().Tap("WatchVideo");
    EXPECT_THAT(Heard(5), ElementsAre("started", "watched", "closed true"));
    EXPECT_EQ(Tickets().Value(), 1);

    // Put away without an answer, the bubble pays nothing, and the button asks again.
    Play().Tap("Offer");
    Play().WaitFor("UseSkipit");
    Play().Back();
    EXPECT_THAT(Heard(1), ElementsAre());
    EXPECT_FALSE(App::GameState::Shows("UseSkipit"));
    Play().Tap("Offer");
    Play().WaitFor("UseSkipit");
    Play().Tap("UseSkipit");
    EXPECT_THAT(Heard(1), ElementsAre("skipped", "watched"));
    EXPECT_EQ(Tickets().Value(), 0);
}

}  // namespace
}  // namespace Entities
