#include "Engine/Device/Device.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Korrin/Adverts/AdFormats.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

/// Rewarded videos that always start; the test plays the network's part in what follows.
class StartingVideos final : public Component, public IRewardedVideoAds {
    REFLECTED(StartingVideos);

public:
    bool IsVisible() const override { return false; }
    bool IsLoaded(std::string_view = {}) const override { return true; }
    void Load(std::string_view = {}) override {}
    bool ShowIfReady(const std::string&, std::string_view = {}) override { return true; }
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override { return nullptr; }
};

class StartingNetwork final : public AAdverts {
    REFLECTED(StartingNetwork);
};

REFLECT(StartingVideos, Component) {}
REFLECT(StartingNetwork, AAdverts) {}

class VideoButtonTest : public KorrinTest {
protected:
    VideoButtonTest() {
        AddContent("Settings", "!Settings {}");
        LoadGlobalData();
        LoadTemplate(R"(
components: [!MultiSourceAdsManager {Adverts: ["#Network"]}]
children: [{name: Network, components: [!StartingNetwork {}, !StartingVideos {}]}])");
    }
    ~VideoButtonTest() override { SimulateReachability(std::nullopt); }

    /// A shown button under a parent of the given name, with its availability control unless `bare`.
    VideoButton& Button(const std::string& parent, bool bare = false) {
        SceneObject& root = Spawn(fmt::format(R"(
name: {}
components: [!ParentViewBehaviour {{}}]
children:
  - name: Video
    components:
      - !MultiStatePresetBehaviour
        CurrentState: Ready
        StatePresets: [{{StateID: Ready}}, {{StateID: Loading}}, {{StateID: Unavailable}}, {{StateID: Disabled}}]
      - !VideoButton {{{}}})",
                                              parent, bare ? "" : R"(AvailabilityState: "#")"));
        root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
        return *root.Child(0).GetComponent<VideoButton>();
    }
    static std::string Shown(const VideoButton& button) {
        return button.Owner().GetComponent<AMultiStateBehaviour>()->CurrentState();
    }
    static void SimulateReachability(std::optional<NetworkReachability> reachability) {
        Engine::Device::SimulateReachability(reachability);
    }
};

/// The button's signals, as its owner hears them.
class Heard {
public:
    explicit Heard(VideoButton& button) {
        button.SignalVideoNotAvailable.AddListener(&button, [this] { _heard.emplace_back("not available"); });
        button.SignalVideoStarted.AddListener(&button, [this] { _heard.emplace_back("started"); });
        button.SignalVideoWatched.AddListener(&button, [this] { _heard.emplace_back("watched"); });
        button.SignalVideoCanceled.AddListener(&button, [this] { _heard.emplace_back("canceled"); });
        button.SignalVideoClosed.AddListener(
            &button, [this](bool watched) { _heard.push_back(fmt::format("closed {}", watched)); });
    }
    std::vector<std::string> Take() { return std::exchange(_heard, {}); }

private:
    std::vector<std::string> _heard;
};

// Only the button's own location counts. The close comes half a second of real time after the video hides, even with
// the game stopped, and a completion that comes later than that still counts as watched; without a delay the close
// comes at once.
TEST_F(VideoButtonTest, TheCloseFollowsTheHidingByItsDelayAndOnlyTheOwnLocationCounts) {
    VideoButton& button = Button("Shop");
    button.SetLocationID("here");
    Heard heard(button);
    IAds& ads = *AGame::Service<IAds>();
    Time::SetTimeScale(0);

    button.ShowAd();
    ads.OnRewardedVideoCompletedSignal.Dispatch("elsewhere", nullptr);
    ads.OnRewardedVideoVisibleChangeSignal.Dispatch("elsewhere", false);
    EXPECT_THAT(heard.Take(), ElementsAre("started"));
    ads.OnRewardedVideoCompletedSignal.Dispatch("here", nullptr);
    ads.OnRewardedVideoVisibleChangeSignal.Dispatch("here", false);
    EXPECT_THAT(heard.Take(), ElementsAre("watched"));
    RunSeconds(0.4);
    EXPECT_THAT(heard.Take(), ElementsAre());
    RunSeconds(0.2);
    EXPECT_THAT(heard.Take(), ElementsAre("closed true"));

    button.ShowAd();
    ads.OnRewardedVideoVisibleChangeSignal.Dispatch("here", false);
    RunSeconds(0.6);
    ads.OnRewardedVideoCompletedSignal.Dispatch("here", nullptr);
    EXPECT_THAT(heard.Take(), ElementsAre("started", "canceled", "closed false", "watched"));

    button.SetOnCloseDispatchDelay(0);
    button.ShowAd();
    ads.OnRewardedVideoVisibleChangeSignal.Dispatch("here", false);
    EXPECT_THAT(heard.Take(), ElementsAre("started", "canceled", "closed false"));
    Time::SetTimeScale(1);
    // Its listeners write into `heard`, which goes first.
    button.Owner().Parent()->Destroy();
    RunFrames();
}

// A button placed without a location gets one from where it stands: the same place, the same id.
TEST_F(VideoButtonTest, AButtonWithoutALocationIsNamedAfterItsPlace) {
    const std::string first = Button("Shop").LocationID();
    EXPECT_THAT(first, testing::MatchesRegex("undefined_-?[0-9]+"));
    EXPECT_EQ(Button("Shop").LocationID(), first);
    EXPECT_NE(Button("Revive").LocationID(), first);
}

// The display shows Disabled over everything else, Unavailable while offline, and otherwise Ready or Loading as a video
// is there; without its control it still keeps the state and says where the control is missing.
TEST_F(VideoButtonTest, TheDisplayIsDisabledOverAllElseAndUnavailableOffline) {
    VideoButton& button = Button("Shop");
    EXPECT_EQ(button.CurrentState(), AdvertState::Ready);
    EXPECT_EQ(Shown(button), "Ready");

    SimulateReachability(NetworkReachability::NotReachable);
    button.SetIsDisabled(false);
    EXPECT_EQ(button.CurrentState(), AdvertState::Ready) << "setting the same value does nothing";
    button.UpdateState();
    EXPECT_EQ(Shown(button), "Unavailable");

    button.SetIsDisabled(true);
    EXPECT_EQ(Shown(button), "Disabled");
    button.SetIsDisabled(false);
    SimulateReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    AGame::Service<IAds>()->SetForceRemoveAds(true);
    button.UpdateState();
    EXPECT_EQ(Shown(button), "Disabled");
    AGame::Service<IAds>()->SetForceRemoveAds(false);

    VideoButton& bare = Button("Revive", true);
    EXPECT_EQ(bare.CurrentState(), AdvertState::Ready);
    EXPECT_THAT(TakeWarnings(),
                testing::Contains("Availability state display not set on -> Video with parent -> Revive"));
}

}  // namespace
}  // namespace Korrin
