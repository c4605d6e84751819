#include "Engine/Time/Time.h"
#include "Korrin/Adverts/Mediation/MediationFormats.h"
#include "Korrin/Adverts/RecordingMediation.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

class MediationFormatsTest : public KorrinTest {
protected:
    MediationFormatsTest() { IMediationSdk::Installed() = _sdk; }
    ~MediationFormatsTest() override { IMediationSdk::Installed() = nullptr; }

    void Fail(MediationFormat format) { _sdk->Callbacks(format).LoadFailed.Dispatch({MediationErrorCode::NoFill, ""}); }

    Ref<RecordingMediation> _sdk = New<RecordingMediation>();
};

// A failure can arrive while a retry waits, for a load that the service started by itself.
TEST_F(MediationFormatsTest, AFailureWhileARetryWaitsKeepsItForVideosAndReplacesItForTheOthers) {
    struct Case {
        const char* Component;
        MediationFormat Format;
        double SecondRetryAfter;  // Seconds from the first failure.
    };
    for (const Case& c : {Case{"MediationRewardedVideoAds", MediationFormat::Rewarded, 2},
                          Case{"MediationInterstitialAds", MediationFormat::Interstitial, 1 + 4},
                          Case{"MediationAppOpenAds", MediationFormat::AppOpen, 1 + 4}}) {
        SCOPED_TRACE(c.Component);
        SceneObject& object = Spawn(fmt::format("components: [!{} {{}}]", c.Component));
        object.GetComponent<AMediationFormat>()->Initialize();
        const std::string load = fmt::format("load {}", EnumName(c.Format));
        EXPECT_THAT(_sdk->Take(), ElementsAre(load));

        Fail(c.Format);
        RunSeconds(1);
        Fail(c.Format);
        RunSeconds(c.SecondRetryAfter - 1 - 0.1);
        EXPECT_THAT(_sdk->Take(), ElementsAre()) << "not yet";
        RunSeconds(0.2);
        EXPECT_THAT(_sdk->Take(), ElementsAre(load)) << "one retry, not two";
        RunSeconds(10);
        EXPECT_THAT(_sdk->Take(), ElementsAre());
        TakeWarnings();
        object.Destroy();
        RunFrames(1);
    }
}

// A window that stops the game, such as the offer to rebuild the base, can show a video: its reward is still paid.
TEST_F(MediationFormatsTest, AVideoKeepsItsLocationForAQuarterSecondOfGameTimeAfterItHides) {
    SceneObject& object = Spawn("components: [!MediationRewardedVideoAds {}]");
    auto* videos = object.GetComponent<MediationRewardedVideoAds>();
    videos->Initialize();
    std::vector<std::string> completed;
    videos->OnWatchCompletedSignal.AddListener(
        videos, [&](const std::string& at, const Ref<IAdInfo>&) { completed.push_back(at); });
    MediationCallbacks& sdk = _sdk->Callbacks(MediationFormat::Rewarded);
    _sdk->Ready = true;
    const auto watch = [&] {
        EXPECT_TRUE(videos->ShowIfReady("revive", {}));
        sdk.Displayed.Dispatch({});
        sdk.Hidden.Dispatch({});
    };

    Time::SetTimeScale(0);
    watch();
    RunSeconds(2);
    sdk.RewardReceived.Dispatch({});
    EXPECT_THAT(completed, ElementsAre("revive")) << "a late reward at a standstill still names where it was watched";
    Time::SetTimeScale(1);
    EXPECT_FALSE(videos->ShowIfReady("chest", {})) << "not yet forgotten";
    RunSeconds(0.3);
    completed.clear();
    watch();
    RunSeconds(0.2);
    sdk.RewardReceived.Dispatch({});
    EXPECT_THAT(completed, ElementsAre("revive"));
    RunSeconds(0.1);
    sdk.RewardReceived.Dispatch({});
    EXPECT_THAT(completed, ElementsAre("revive", "")) << "forgotten a quarter second later";
    TakeWarnings();
}

}  // namespace
}  // namespace Korrin
