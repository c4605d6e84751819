#include <thread>

#include "App/StandIns/LocalMediation.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Time/Time.h"
#include "Entities/Adverts/AdsManager.h"
#include "Entities/GameTest.h"
#include "Entities/LoggedEvent.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/Mediation/MediationAdverts.h"
#include "Korrin/Adverts/Mediation/MediationFormats.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"

namespace Entities {
namespace {

using App::LocalMediation;
using testing::ElementsAre;

class VideoTest : public GameTest {
public:
    VideoTest() {
        AddContent("Tests/Offer", R"(
components: [!Canvas {SortingOrder: 900}]
children: [{name: Offer, use: Ui/VideoButton, with: {Location: test}}])");
    }

    void Offer() {
        _button = Instantiate(*Assets::Load<SceneObject>("Tests/Offer")).GetComponentInChildren<VideoButton>();
        _button->SignalVideoNotAvailable.AddListener(_button, [this] { _heard.emplace_back("not available"); });
        _button->SignalVideoStarted.AddListener(_button, [this] { _heard.emplace_back("started"); });
        _button->SignalVideoWatched.AddListener(_button, [this] { _heard.emplace_back("watched"); });
        _button->SignalVideoCanceled.AddListener(_button, [this] { _heard.emplace_back("canceled"); });
        _button->SignalVideoClosed.AddListener(_button,
                                               [this](bool paid) { _heard.push_back(fmt::format("closed {}", paid)); });
    }

    /// What the button's owner hears in the next seconds.
    std::vector<std::string> Heard(double seconds) {
        Play().Wait(seconds);
        // Taking the list leaves an empty one behind, so consecutive calls split the events by
        // time: Heard(1) followed by Heard(3) gives those of the first second, then those of the
        // next three.
        return std::exchange(_heard, {});
    }

    static LocalMediation& Network() { return *Cast<LocalMediation>(IMediationSdk::Installed()); }
    static IAds& Ads() { return *AGame::Service<IAds>(); }
    // at() throws for a key that was not set, so a missing key fails the test instead of comparing
    // as an empty text.
    static std::string CrashKey(const std::string& key) { return UniversalCrashAnalytics::CustomKeys().at(key); }

protected:
    Weak<VideoButton> _button;
    std::vector<std::string> _heard;
};

TEST_F(VideoTest, AWatchedVideoPaysAndAnAbandonedOneDoesNotEvenWhileTimeStandsStill) {
    Boot();
    Offer();
    // With the time scale at zero, scaled time does not advance at all. The video still has to
    // start, finish and pay, so neither the advert nor the button may wait on scaled time.
    Time::SetTimeScale(0);

    Play().Tap("Offer");
    _button->ShowAd();
    EXPECT_THAT(Heard(1), ElementsAre("started")) << "the second press is ignored";
    EXPECT_EQ(CrashKey("AdContext"), "RewardedVideo");
    EXPECT_EQ(CrashKey("AdInfo"), "local-rewarded:Local");
    EXPECT_THAT(Heard(3), ElementsAre("watched", "closed true"));
    EXPECT_EQ(CrashKey("AdContext"), "None");

    Play().Tap("Offer");
    Play().WaitFor("SkipAd");
    Play().Tap("SkipAd");
    EXPECT_THAT(Heard(5), ElementsAre("started", "canceled", "closed false"));
}

TEST_F(VideoTest, AButtonDestroyedWhileItsVideoShowsLeavesTheAdsServiceAsItWas) {
    Boot();
    Offer();
    // Counts the listeners on the two service signals that a playing video is expected to change,
    // so one pair can be compared before, during and after.
    const auto listeners = [] {
        return std::pair(Ads().OnRewardedVideoCompletedSignal.Listener.Entries().size(),
                         Ads().OnRewardedVideoVisibleChangeSignal.Listener.Entries().size());
    };
    const auto before = listeners();
    Play().Tap("Offer");
    EXPECT_THAT(Heard(0.1), ElementsAre("started"));
    // Without this difference the final comparison would also pass for a button that had not
    // subscribed to anything.
    EXPECT_NE(listeners(), before);
    _button->Owner().Destroy();
    Play().Wait(0.1);
    EXPECT_EQ(listeners(), before);
}

TEST_F(VideoTest, AFailedShowCancelsAndAFailedLoadIsTriedAgainEverLater) {
    Boot();
    Offer();
    // With this failure a video is ready but cannot be put on screen, so started is heard before
    // the cancel. With NoFill below nothing loads, and the button reports not available without a
    // start.
    Network().FailWith(LocalMediation::Failure::Display);
    _button->ShowAd();
    EXPECT_THAT(Heard(1), ElementsAre("started", "canceled", "closed false"));

    Network().FailWith(LocalMediation::Failure::NoFill);
    _button->ShowAd();
    EXPECT_THAT(Heard(7), ElementsAre("not available"));
    EXPECT_EQ(_button->CurrentState(), AdvertState::Loading);

    // Tries failed after 0, 2 and 6 seconds; the next is at 14.
    Network().FailWith(LocalMediation::Failure::None);
    // The waits add up to 7 + 6.5 = 13.5 seconds, just short of the try at 14, so the network's
    // recovery goes unnoticed until then. One more second passes it. The gaps between tries
    // double: 2, 4, 8.
    Play().Wait(6.5);
    EXPECT_FALSE(Ads().IsRewardedVideoReady());
    Play().Wait(1);
    EXPECT_TRUE(Ads().IsRewardedVideoReady());
}

TEST_F(VideoTest, ASilentNetworkDelaysTheStartAndItsAdsComeWhenItAnswers) {
    // Launch returns before the menu is up, unlike Boot, which makes it possible to press the
    // button while no adverts service is registered.
    Launch();
    Network().FailWith(LocalMediation::Failure::Silent);
    Offer();
    _button->ShowAd();
    EXPECT_THAT(Heard(0), ElementsAre("not available")) << "there is no service yet";

    // Reaching the menu here shows that a network which does not answer holds the start up for a
    // limited time and does not block it.
    WaitForMenu();
    EXPECT_FALSE(Ads().IsRewardedVideoReady());
    Network().FailWith(LocalMediation::Failure::None);
    Play().Wait(0.2);
    EXPECT_TRUE(Ads().IsRewardedVideoReady());
}

TEST_F(VideoTest, TwoFailuresReportedFromTheNetworksThreadAreBothHeardOnTheNextFrame) {
    Boot();
    Offer();
    std::vector<std::string> failed;
    Ads().OnInterstitialFailedToDisplaySignal.AddListener(
        _button, [&](const Ref<IAdInfo>& info) { failed.push_back(info->AdUnitIdentifier()); });
    auto* interstitials = Cast<Component>(&Ads())->GetComponentInChildren<MediationInterstitialAds>();
    std::thread([&] {
        // Both failures are dispatched before the main thread runs a frame. A hand-over that
        // remembered just the latest one would lose "first".
        for (const char* unit : {"first", "second"})
            interstitials->OnFailedToDisplaySignal.Dispatch(
                New<MediationAdInfo>(MediationAdRecord{.AdUnitIdentifier = unit}));
    }).join();
    EXPECT_THAT(failed, ElementsAre());
    Play().Wait(0.1);
    EXPECT_THAT(failed, ElementsAre("first", "second"));
}

TEST_F(VideoTest, AWatchIsReportedAndAFailureOnlyOnceInFifteenSecondsAtEachPlace) {
    Boot();
    Offer();
    _button->ShowAd();
    EXPECT_THAT(Heard(4), ElementsAre("started", "watched", "closed true"));
    EXPECT_THAT(LoggedEvent(Play(), "video_ad_watched"),
                testing::HasSubstr(R"("context":"MainMenu_test","isFallback":0)"))
        << "the screen that the video was watched on, and its place";

    Network().FailWith(LocalMediation::Failure::Display);
    // Waits, presses, listens for a second and returns the running total of reports. The presses
    // fall at about 0, 0 + 1 + 7 = 8 and 8 + 1 + 6 = 15 seconds, so the second lies inside the
    // fifteen seconds and is swallowed, while the third is reported.
    const auto failures = [&](double after) {
        Play().Wait(after);
        _button->ShowAd();
        Heard(1);
        return LoggedCount(Play(), "video_ad_not_available");
    };
    EXPECT_EQ(failures(0), 1);
    EXPECT_EQ(failures(7), 1);
    EXPECT_EQ(failures(6), 2);
}

TEST_F(VideoTest, RemoveAdsWithdrawsInterstitialsAndLeavesVideos) {
    Boot();
    // An interstitial is loaded before remove-ads is set, so the refusal further down comes from
    // the flag and not from an empty stock.
    ASSERT_TRUE(Ads().IsInterstitialReady());
    Ads().SetForceRemoveAds(true);
    EXPECT_FALSE(Ads().HasRemoveAds()) << "forced off, adverts are not removed";
    Ads().SetForceRemoveAds(false);
    Ads().SetHasRemoveAds(true);
    EXPECT_TRUE(Ads().HasRemoveAds());
    EXPECT_FALSE(Ads().IsInterstitialReady());
    EXPECT_TRUE(Ads().IsRewardedVideoReady());
    const auto interstitials = [] { return AGame::TryGetServiceAndCast<IAds, AdsManager>()->InterstitialsShown(); };
    const int shown = interstitials();
    EXPECT_FALSE(Ads().ShowInterstitialIfReady("menu"));
    EXPECT_EQ(interstitials(), shown) << "a refused interstitial is not counted";

    // The second argument shows the interstitial in spite of owned remove-ads, and such a show is
    // counted like others.
    EXPECT_TRUE(Ads().ShowInterstitialIfReady("menu", true));
    EXPECT_EQ(interstitials(), shown + 1);
    Play().Wait(1);
    EXPECT_TRUE(Ads().IsInterstitialVisible());
    Play().Wait(3);
    Ads().SetHasRemoveAds(false);
    EXPECT_TRUE(Ads().IsInterstitialReady()) << "the next one has loaded";
}

}  // namespace
}  // namespace Entities
