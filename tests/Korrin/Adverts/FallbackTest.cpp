/*
 * Tests an interstitial that stands in for a rewarded video: when it is offered, what it pays and
 * to which place. One ads service gets three networks: videos that are never loaded, interstitials
 * that the test shows and hides by hand, and the fallback between them. After ten seconds of game
 * time without a video the fallback reports one as ready. A request for a video then goes through
 * the service and the fallback to an interstitial, whose visibility signals return as those of the
 * video. The tests record the service's signals as lines and compare them in order.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/Adverts/Mock/MockAds.h"
#include "Korrin/Adverts/Utils/FallbackAdverts.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

/// A network that never has a video.
class EmptyVideos final : public Component, public IRewardedVideoAds {
    REFLECTED(EmptyVideos);

public:
    bool IsVisible() const override { return false; }
    // With this false and no signal ever sent, a ready video in these tests can come from the
    // fallback alone.
    bool IsLoaded(std::string_view = {}) const override { return false; }
    void Load(std::string_view = {}) override {}
    bool ShowIfReady(const std::string&, std::string_view = {}) override { return false; }
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override { return nullptr; }
};

/// Interstitials whose showing the test plays out by hand.
class HandInterstitials final : public Component, public IInterstitialAds {
    REFLECTED(HandInterstitials);

public:
    bool IsVisible() const override { return false; }
    bool IsLoaded(std::string_view = {}) const override { return Loaded; }
    void Load(std::string_view = {}) override {}
    // The count is raised last, so neither an unloaded nor a refused show is counted. The raised
    // count is at least 1 and so converts to true.
    bool ShowIfReady(std::string_view = {}) override { return Loaded && !Refuses && ++Shows; }
    void LoadAndShow(std::string_view = {}) override {}
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override {
        // The name "inter" turns up in the "completed" line, which shows that the fallback passes
        // the interstitial's info on.
        return MockAdsInfo::CreateInterstitialInfo("inter");
    }
    // The flag is stored before the signal goes out, so a listener that asks IsLoaded sees the new
    // state.
    void SetLoaded(bool loaded) { OnLoadedChangeSignal.Dispatch(Loaded = loaded); }
    // Sends the signal alone; IsVisible stays false.
    void SetVisible(bool visible) {
        OnVisibleChangeSignal.Dispatch(visible, MockAdsInfo::CreateInterstitialInfo("inter"));
    }

    // True from the beginning, so the first countdown needs no call of SetLoaded.
    bool Loaded = true;
    // Lets an interstitial look loaded and still turn the show down.
    bool Refuses = false;
    int Shows = 0;
};

class HandNetwork final : public AAdverts {
    REFLECTED(HandNetwork);
};

// The three registrations let the template in Start name these types; they have no fields to fill
// in.
REFLECT(EmptyVideos, Component) {}
REFLECT(HandInterstitials, Component) {}
REFLECT(HandNetwork, AAdverts) {}

class FallbackTest : public KorrinTest {
protected:
    void Start(const std::string& fallbackFields = "{}") {
        // The manager finds its networks by the names of the children. The components are fetched
        // by index further down, so the order of the children matters too.
        SceneObject& root = LoadTemplate(R"(
components: [!MultiSourceAdsManager {Adverts: ["#Videos", "#Interstitials", "#Fallback"]}]
children:
  - {name: Videos, components: [!HandNetwork {}, !EmptyVideos {}]}
  - {name: Interstitials, components: [!HandNetwork {}, !HandInterstitials {}]}
  - {name: Fallback, components: [!FallbackAdverts {InitializeOnLoad: true}, !RewardedVideoInterstitialFallback )" +
                                         fallbackFields + "]}");
        _interstitials = root.Child(1).GetComponent<HandInterstitials>();
        _fallback = root.Child(2).GetComponent<RewardedVideoInterstitialFallback>();
        _ads = AGame::Service<IAds>();
        // The interstitials own all these listeners because they live through each test, even the
        // one that destroys the fallback.
        _ads->OnRewardedVideoAvailabilityChangeSignal.AddListener(
            _interstitials, [this](bool ready) { _heard.push_back(fmt::format("available {}", ready)); });
        _ads->OnRewardedVideoVisibleChangeSignal.AddListener(_interstitials, [this](const std::string& at, bool up) {
            _heard.push_back(fmt::format("visible {} {}", at, up));
        });
        _ads->OnRewardedVideoCompletedSignal.AddListener(
            _interstitials, [this](const std::string& at, const Ref<IAdInfo>& info) {
                _heard.push_back(fmt::format("completed {} {} {}", at, info->AdUnitIdentifier(), info->IsFallbackAd()));
            });
        _ads->OnRewardedVideoFailedToDisplaySignal.AddListener(
            _interstitials, [this](const std::string& at, const Ref<IAdInfo>&) { _heard.push_back("failed " + at); });
    }

    std::vector<std::string> Heard() { return std::exchange(_heard, {}); }

    /// The interstitial is lost and comes back, which starts a new countdown.
    void Rearm() {
        // Both changes are needed, as a countdown starts when the interstitial returns. The 10.1
        // seconds run it out, and the lines heard on the way are dropped.
        _interstitials->SetLoaded(false);
        _interstitials->SetLoaded(true);
        RunSeconds(10.1);
        Heard();
    }

    Weak<HandInterstitials> _interstitials;
    Weak<RewardedVideoInterstitialFallback> _fallback;
    Weak<IAds> _ads;
    std::vector<std::string> _heard;
};

TEST_F(FallbackTest, AfterTenSecondsWithoutVideoAnInterstitialStandsInAndPaysWhenItCloses) {
    Start();
    // 9.9 seconds and then 0.2 more bracket the limit of ten from both sides.
    RunSeconds(9.9);
    EXPECT_FALSE(_ads->IsRewardedVideoReady());
    RunSeconds(0.2);
    EXPECT_TRUE(_ads->IsRewardedVideoReady());
    EXPECT_THAT(Heard(), ElementsAre("available true"));

    ASSERT_TRUE(_ads->ShowRewardedVideoIfReady("revive"));
    // The request for a video has reached the interstitials.
    EXPECT_EQ(_interstitials->Shows, 1);
    _interstitials->SetVisible(true);
    // Closing brings four lines: hidden, then the payment to "revive", then hidden once more and
    // the end of the offer. The payment thus follows the first hidden line and precedes the loss
    // of availability.
    _interstitials->SetVisible(false);
    EXPECT_THAT(Heard(), ElementsAre("visible revive true", "visible revive false", "completed revive inter true",
                                     "visible revive false", "available false"));

    // The next one needs another ten seconds without a video.
    RunSeconds(9.9);
    EXPECT_FALSE(_ads->IsRewardedVideoReady());
    RunSeconds(0.2);
    EXPECT_TRUE(_ads->IsRewardedVideoReady());
}

TEST_F(FallbackTest, AnInterstitialThatNeverCameUpOrWasRefusedPaysNothing) {
    Start();
    RunSeconds(10.1);
    Heard();

    // Hidden is reported before the failure, without ever having been visible.
    ASSERT_TRUE(_ads->ShowRewardedVideoIfReady("revive"));
    // Hidden without having been visible: no "completed" line follows, so a payment needs the
    // interstitial to have come up first.
    _interstitials->SetVisible(false);
    _interstitials->OnFailedToDisplaySignal.Dispatch(MockAdsInfo::CreateInterstitialInfo("inter"));
    // The failure adds its own line and a second hidden one, both still with the place that asked.
    EXPECT_THAT(Heard(), ElementsAre("visible revive false", "failed revive", "visible revive false"));
    EXPECT_THAT(TakeWarnings(),
                ElementsAre(testing::StartsWith("[RewardedVideoInterstitialFallback] RewVideo 'revive' AdInfo:\n")));

    // A refused show keeps no location, so the game's next ordinary interstitial pays nobody.
    Rearm();
    // The interstitial still counts as loaded, so the fallback offers a video and is turned down
    // only when it tries to show it.
    _interstitials->Refuses = true;
    EXPECT_FALSE(_ads->ShowRewardedVideoIfReady("revive"));
    _interstitials->Refuses = false;
    _interstitials->SetVisible(true);
    _interstitials->SetVisible(false);
    // The double space is an empty location: the refused request's "revive" has been forgotten,
    // and there is no "completed" line.
    EXPECT_THAT(Heard(), ElementsAre("visible  true", "visible  false"));

    Rearm();
    EXPECT_TRUE(_ads->ShowRewardedVideoIfReady("chest")) << "and a later fallback still shows";
}

TEST_F(FallbackTest, TheCountdownIsGameTimeAndVideoComingBackStartsItAfresh) {
    Start();
    Time::SetTimeScale(0);
    // Twice the wait, but with the time scale at 0 none of it counts.
    RunSeconds(20);
    EXPECT_FALSE(_ads->IsRewardedVideoReady());
    Time::SetTimeScale(1);
    RunSeconds(9.5);
    // Any network's video resets the wait.
    _ads->OnRewardedVideoAvailabilityChangeSignal.Dispatch(true);
    _ads->OnRewardedVideoAvailabilityChangeSignal.Dispatch(false);
    // By now 19 seconds of game time have run, but just 9.5 since the signals above; 0.6 more make
    // 10.1.
    RunSeconds(9.5);
    EXPECT_FALSE(_ads->IsRewardedVideoReady());
    RunSeconds(0.6);
    EXPECT_TRUE(_ads->IsRewardedVideoReady());
}

TEST_F(FallbackTest, SwitchedOffItServesOnlyPlayersWithRemoveAdsAndThemAtOnce) {
    Start("{FallbackEnabled: false}");
    // Longer than the ten seconds, so time alone does not make a fallback that is switched off
    // ready.
    RunSeconds(11);
    EXPECT_FALSE(_ads->IsRewardedVideoReady());
    _ads->SetHasRemoveAds(true);
    // No frame runs between the change and this check, so it takes effect without a countdown.
    EXPECT_TRUE(_ads->IsRewardedVideoReady());
    EXPECT_TRUE(_ads->ShowRewardedVideoIfReady("revive")) << "an interstitial, although ads are removed";
    EXPECT_EQ(_interstitials->Shows, 1);
}

TEST_F(FallbackTest, ADestroyedFallbackHearsTheServiceNoMoreAndTellsNobody) {
    Start();
    RunSeconds(10.1);
    // Keeps the object alive after its owner is destroyed, so that its signal can be dispatched at
    // the end.
    const Ref<RewardedVideoInterstitialFallback> fallback(_fallback.Get());
    const Ref<Object> listener = New<Object>();
    int told = 0;
    fallback->OnLoadedChangeSignal.AddListener(listener, [&](bool) { ++told; });
    fallback->OnVisibleChangeSignal.AddListener(listener, [&](const std::string&, bool) { ++told; });
    fallback->Owner().Destroy();
    RunFrames(1);
    // The interstitials are still there and send their signals, but the destroyed fallback must
    // not pass them on.
    _interstitials->SetLoaded(false);
    _interstitials->SetVisible(true);
    // Even a direct dispatch must find no listener left, although the listener itself is alive.
    fallback->OnLoadedChangeSignal.Dispatch(true);
    EXPECT_EQ(told, 0);
}

TEST(FallbackAdsInfoTest, WithoutAnInterstitialsInfoItSaysSo) {
    const Ref<FallbackAdsInfo> info = New<FallbackAdsInfo>(nullptr);
    // Joining the four texts checks at once that each is empty.
    EXPECT_EQ(info->AdUnitIdentifier() + info->AdFormat() + info->NetworkName() + info->RevenuePrecision(), "");
    EXPECT_EQ(info->Revenue(), 0);
    EXPECT_TRUE(info->IsFallbackAd());
    EXPECT_EQ(info->PrintInfo("\n"), "FallbackAdInfo: No original ad info available.");
    // Given an info, the fallback's takes the network's name from it.
    EXPECT_EQ(New<FallbackAdsInfo>(MockAdsInfo::CreateInterstitialInfo("x"))->NetworkName(), "MockAds");
}

TEST(FallbackAdsInfoTest, PrintingIntoABuilderKeepsWhatItHeld) {
    const Ref<FallbackAdsInfo> info = New<FallbackAdsInfo>(nullptr);
    // The text is added behind what the builder held, and the whole of it is returned as well.
    // Without a builder the result is the new text alone.
    std::string builder = "Ad: ";
    EXPECT_EQ(info->PrintInfo("\n", &builder), "Ad: FallbackAdInfo: No original ad info available.");
    EXPECT_EQ(builder, "Ad: FallbackAdInfo: No original ad info available.");
    EXPECT_EQ(info->PrintInfo("\n", nullptr), "FallbackAdInfo: No original ad info available.");
}

}  // namespace
}  // namespace Korrin
