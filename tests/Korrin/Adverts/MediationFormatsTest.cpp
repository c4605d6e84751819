/*
 * Drives the rewarded, interstitial and app-open formats, and the network component that starts
 * them, against a recording ad service. Components are spawned from a short text and started with
 * Initialize, then led through the service's callbacks, which the tests dispatch by hand. What the
 * code asks of the service is read back with Take, and what it logs with TakeWarnings and
 * TakeErrors; reading empties the record, so a second look shows only what came since. Waits are
 * checked by running the clock to just before and just after their end.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Time/Time.h"
#include "Korrin/Adverts/Mediation/MediationAdverts.h"
#include "Korrin/Adverts/Mediation/MediationFormats.h"
#include "Korrin/Adverts/RecordingMediation.h"
#include "Korrin/Data/Variables/Variables.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

// GoogleTest builds a new fixture for each test, so the recorder starts fresh there, but the cases
// looped over inside one test share it and have to leave it clean. The installed service is a
// global slot, which is why the destructor empties it.
class MediationFormatsTest : public KorrinTest {
protected:
    MediationFormatsTest() { IMediationSdk::Installed() = _sdk; }
    ~MediationFormatsTest() override { IMediationSdk::Installed() = nullptr; }

    // Reports a failed load straight to the format's listeners, whether or not a load is out, so a
    // test can fail several times in a row without waiting for retries.
    void Fail(MediationFormat format) { _sdk->Callbacks(format).LoadFailed.Dispatch({MediationErrorCode::NoFill, ""}); }

    Ref<RecordingMediation> _sdk = New<RecordingMediation>();
};

// A failure can arrive while a retry waits, for a load that the service started by itself.
TEST_F(MediationFormatsTest, AFailureWhileARetryWaitsKeepsItForVideosAndReplacesItForTheOthers) {
    struct Case {
        const char* Component;
        MediationFormat Format;
        // For videos the first wait of 2 seconds stands. The others drop it at the second failure,
        // 1 second in, and wait 4 seconds from there, so they ask again after 5.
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
        // The clock stands at 1 second here. For videos this runs to 1.9 and the step of 0.2 below
        // passes 2; for the others it runs to 4.9 and the step passes 5.
        RunSeconds(c.SecondRetryAfter - 1 - 0.1);
        EXPECT_THAT(_sdk->Take(), ElementsAre()) << "not yet";
        RunSeconds(0.2);
        EXPECT_THAT(_sdk->Take(), ElementsAre(load)) << "one retry, not two";
        // Long enough for a second retry to show itself, had the later failure added one beside
        // the first.
        RunSeconds(10);
        EXPECT_THAT(_sdk->Take(), ElementsAre());
        TakeWarnings();
        object.Destroy();
        RunFrames(1);
    }
}

// The texts are searched for in the logs of players' phones as they stand, blanks included.
TEST_F(MediationFormatsTest, EachFormatWarnsOfAFailedLoadAndAFailedShowInItsOwnWords) {
    struct Case {
        const char* Component;
        MediationFormat Format;
        const char* LoadFailed;
        const char* ShowFailed;
    };
    for (const Case& c :
         {Case{"MediationRewardedVideoAds", MediationFormat::Rewarded,
               "[MediationRewardedVideoAds] Video load failed, will retry in 2 seconds. Error: NoFill: empty",
               "[MediationRewardedVideoAds] RewVideo 'chest' On Error NoFill: empty AdInfo:\n"},
          Case{"MediationInterstitialAds", MediationFormat::Interstitial,
               "[MediationInterstitialAds] Interstitial load failed, will retry in 2 seconds.  Error: NoFill: empty",
               "[MediationInterstitialAds] Interstitial Ad Show Failed NoFill: empty AdInfo:\n"},
          Case{"MediationAppOpenAds", MediationFormat::AppOpen,
               "[MediationAppOpenAds] AppOpenAd load failed, will retry in 2 seconds.  Error: NoFill: empty",
               "[MediationAppOpenAds] AppOpenAd Ad Show Failed NoFill: empty AdInfo:\n"}}) {
        SCOPED_TRACE(c.Component);
        SceneObject& object = Spawn(fmt::format("components: [!{} {{}}]", c.Component));
        auto* format = object.GetComponent<AMediationFormat>();
        // The video case leaves Ready true, so the flag is put back before the next format starts.
        _sdk->Ready = false;
        format->Initialize();
        // Only the video's text names a place, and the format knows it from the show request, so
        // 'chest' has to be shown first, with an ad ready, for the name to appear in the warning.
        if (auto* videos = Cast<MediationRewardedVideoAds>(format)) {
            _sdk->Ready = true;
            EXPECT_TRUE(videos->ShowIfReady("chest", {}));
        }
        const MediationError error{MediationErrorCode::NoFill, "empty"};
        _sdk->Callbacks(c.Format).LoadFailed.Dispatch(error);
        _sdk->Callbacks(c.Format).DisplayFailed.Dispatch(error, {});
        EXPECT_THAT(TakeWarnings(), ElementsAre(c.LoadFailed, testing::StartsWith(c.ShowFailed)));
        object.Destroy();
        RunFrames(1);
    }
}

// The delay doubles from 2 up to 64 seconds and stays there; a load that succeeds starts the series again.
TEST_F(MediationFormatsTest, ConsecutiveFailedLoadsWaitLongerUpToAMinuteAndASuccessStartsAgain) {
    SceneObject& object = Spawn("components: [!MediationRewardedVideoAds {TryLoadOnFailedShowRequest: false}]");
    object.GetComponent<AMediationFormat>()->Initialize();
    // Fails that many loads in a row and returns the waits that the warnings announce. Taking the
    // warnings empties the list, so a later call returns only the waits of its own failures. No
    // time is run in between: the wait grows with the failures reported, not with the retries
    // made.
    const auto delays = [&](int failures) {
        for (int i = 0; i < failures; ++i) Fail(MediationFormat::Rewarded);
        std::vector<std::string> said;
        for (const std::string& warning : TakeWarnings()) {
            // Nine is the length of the text looked for, so the position is that of the first
            // digit: "retry in 16 seconds" gives what stands from there to the next blank, "16".
            const size_t at = warning.find("retry in ") + 9;
            said.push_back(warning.substr(at, warning.find(' ', at) - at));
        }
        return said;
    };
    // The sixth failure reaches 64 and the seventh repeats it, which shows the ceiling.
    EXPECT_THAT(delays(7), ElementsAre("2", "4", "8", "16", "32", "64", "64"));
    _sdk->Callbacks(MediationFormat::Rewarded).Loaded.Dispatch({});
    EXPECT_THAT(delays(2), ElementsAre("2", "4"));
    EXPECT_THAT(_sdk->Take(), ElementsAre("load Rewarded")) << "no retry when retries are off";
}

// Under reload protection a second request waits for the answer to the first, silently; a load asked for while an ad
// is there says so.
TEST_F(MediationFormatsTest, AProtectedFormatAsksOnceWhileARequestIsOutAndSaysWhenItHasAnAd) {
    struct Case {
        const char* Component;
        MediationFormat Format;
        const char* AlreadyLoaded;
    };
    for (const Case& c : {Case{"MediationInterstitialAds", MediationFormat::Interstitial,
                               "[MediationInterstitialAds] Interstitial already loaded"},
                          Case{"MediationAppOpenAds", MediationFormat::AppOpen,
                               "[MediationAppOpenAds].Load() AppOpenAd already loaded"}}) {
        SCOPED_TRACE(c.Component);
        SceneObject& object = Spawn(fmt::format("components: [!{} {{}}]", c.Component));
        auto* format = object.GetComponent<AMediationProtectedFormat>();
        const auto load = [&] {
            if (auto* interstitial = Cast<IInterstitialAds>(format)) return interstitial->Load({});
            Cast<IAppOpenAds>(format)->Load({});
        };
        _sdk->Ready = false;
        format->Initialize();
        const std::string request = fmt::format("load {}", EnumName(c.Format));
        EXPECT_THAT(_sdk->Take(), ElementsAre(request));
        EXPECT_TRUE(format->IsLoading());
        load();
        EXPECT_THAT(_sdk->Take(), ElementsAre()) << "the first request is still out";
        // The recorder keeps the flag and the callback apart, so the test sets both: the callback
        // ends the request, and the flag lets the next load find an ad.
        _sdk->Ready = true;
        _sdk->Callbacks(c.Format).Loaded.Dispatch({});
        EXPECT_FALSE(format->IsLoading());
        load();
        EXPECT_THAT(_sdk->Take(), ElementsAre());
        // Warnings are taken here for the first time in this case, so the single entry also shows
        // that the load held back earlier said nothing.
        EXPECT_THAT(TakeWarnings(), ElementsAre(c.AlreadyLoaded));
        _sdk->Ready = false;
        // With the ad gone again, the flag alone holds the request back, though no load was sent
        // to the service.
        format->SetIsLoading(true);
        load();
        EXPECT_THAT(_sdk->Take(), ElementsAre()) << "a request is out by its own say-so";
        object.Destroy();
        RunFrames(1);
    }
}

// Neither format can load and show in one step; asking is a mistake that the caller hears of, and no ad is asked for.
TEST_F(MediationFormatsTest, LoadAndShowIsRefusedByTheInterstitialAndTheAppOpenFormat) {
    SceneObject& object = Spawn("components: [!MediationInterstitialAds {}, !MediationAppOpenAds {}]");
    // Returns the text of the exception, or a fixed text when nothing is thrown, so a call that
    // goes through fails the comparison readably.
    const auto refusal = [](auto&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no refusal");
    };
    EXPECT_EQ(refusal([&] { object.GetComponent<MediationInterstitialAds>()->LoadAndShow(); }),
              "MediationInterstitialAds.LoadAndShow is not implemented");
    EXPECT_EQ(refusal([&] { object.GetComponent<MediationAppOpenAds>()->LoadAndShow(); }),
              "MediationAppOpenAds.LoadAndShow is not implemented");
    // The formats were not initialised, so a load on record could come only from the two calls
    // above.
    EXPECT_THAT(_sdk->Take(), ElementsAre());
    object.Destroy();
    RunFrames(1);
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
    // Plays a viewing without its reward, which the test sends later. Hidden is the point from
    // which the quarter second counts.
    const auto watch = [&] {
        EXPECT_TRUE(videos->ShowIfReady("revive", {}));
        sdk.Displayed.Dispatch({});
        sdk.Hidden.Dispatch({});
    };

    // Set before the viewing, so that the wait after Hidden begins with game time standing still;
    // the 2 seconds run below do not count towards it.
    Time::SetTimeScale(0);
    watch();
    RunSeconds(2);
    sdk.RewardReceived.Dispatch({});
    EXPECT_THAT(completed, ElementsAre("revive")) << "a late reward at a standstill still names where it was watched";
    Time::SetTimeScale(1);
    // None of the quarter second has passed, so "revive" is still held and a new showing is
    // refused. The 0.3 seconds below outlast the wait, and the next viewing is accepted.
    EXPECT_FALSE(videos->ShowIfReady("chest", {})) << "not yet forgotten";
    RunSeconds(0.3);
    completed.clear();
    watch();
    // 0.2 seconds after hiding lies inside the quarter second. The 0.1 added below makes 0.3,
    // which lies outside, so that reward arrives with an empty place.
    RunSeconds(0.2);
    sdk.RewardReceived.Dispatch({});
    EXPECT_THAT(completed, ElementsAre("revive"));
    RunSeconds(0.1);
    sdk.RewardReceived.Dispatch({});
    EXPECT_THAT(completed, ElementsAre("revive", "")) << "forgotten a quarter second later";
    TakeWarnings();
}

// Each format starts its first load after its own delay in game time; the interstitial's counts in whole seconds.
TEST_F(MediationFormatsTest, AFormatStartsAfterItsDelayAndTheInterstitialsIsInWholeSeconds) {
    struct Case {
        const char* Component;
        MediationFormat Format;
        float Delay;
        // Seconds until the load is expected. For the interstitial the fraction is cut off: 0.5
        // becomes 0, a load on record as soon as Initialize returns, and 1.5 becomes 1.
        double StartsAfter;
    };
    for (const Case& c : {Case{"MediationRewardedVideoAds", MediationFormat::Rewarded, 0.5F, 0.5},
                          Case{"MediationAppOpenAds", MediationFormat::AppOpen, 1.5F, 1.5},
                          Case{"MediationInterstitialAds", MediationFormat::Interstitial, 0.5F, 0},
                          Case{"MediationInterstitialAds", MediationFormat::Interstitial, 1.5F, 1}}) {
        SCOPED_TRACE(fmt::format("{} {}", c.Component, c.Delay));
        SceneObject& object = Spawn(fmt::format("components: [!{} {{InitDelay: {}}}]", c.Component, c.Delay));
        object.GetComponent<AMediationFormat>()->Initialize();
        const std::string load = fmt::format("load {}", EnumName(c.Format));
        if (c.StartsAfter > 0) {
            // An interstitial set to 1.5 is looked at after 0.9 and 1.1 seconds, so a load that
            // kept the half second would come too late.
            RunSeconds(c.StartsAfter - 0.1);
            EXPECT_THAT(_sdk->Take(), ElementsAre()) << "not yet";
            RunSeconds(0.2);
        }
        EXPECT_THAT(_sdk->Take(), ElementsAre(load));
        object.Destroy();
        RunFrames(1);
    }
}

// The service's callbacks are global and outlive the object that holds the formats, as on a reboot.
TEST_F(MediationFormatsTest, AFormatThatIsDestroyedHearsTheServiceNoMoreAndTellsNobody) {
    for (const char* component : {"MediationRewardedVideoAds", "MediationInterstitialAds", "MediationAppOpenAds"}) {
        SCOPED_TRACE(component);
        SceneObject& object = Spawn(fmt::format("components: [!{} {{}}]", component));
        // This reference keeps the component in memory after its scene object is destroyed, so its
        // signals can still be dispatched at the end.
        const Ref<AMediationFormat> format(object.GetComponent<AMediationFormat>());
        // Whatever is neither a video nor an interstitial counts as app-open, which holds for the
        // three names in the list; a further format would need its own branch.
        const MediationFormat kind = Cast<IRewardedVideoAds>(format.Get())  ? MediationFormat::Rewarded
                                     : Cast<IInterstitialAds>(format.Get()) ? MediationFormat::Interstitial
                                                                            : MediationFormat::AppOpen;
        format->Initialize();
        _sdk->Take();
        // The listener outlives the format, so a count that stays 0 cannot be put down to the
        // listener having gone.
        const Ref<Object> listener = New<Object>();
        int told = 0;
        format->OnLoadedChangeSignal.AddListener(listener, [&](bool) { ++told; });
        format->OnRevenuePayedSignal.AddListener(listener, [&](const Ref<IAdInfo>&) { ++told; });
        object.Destroy();
        RunFrames(1);

        _sdk->Callbacks(kind).Loaded.Dispatch({});
        _sdk->Callbacks(kind).RevenuePaid.Dispatch({});
        Fail(kind);
        // A first failure is tried again after 2 seconds, so 3 are enough for a retry to show.
        RunSeconds(3);
        EXPECT_EQ(told, 0);
        EXPECT_THAT(_sdk->Take(), ElementsAre()) << "no retry";
        EXPECT_THAT(TakeWarnings(), ElementsAre());
        format->OnLoadedChangeSignal.Dispatch(true);
        EXPECT_EQ(told, 0) << "its own signals are silenced too";
    }
}

// The network starts its formats when the service reports, a disabled one too, in the order that the service expects.
TEST_F(MediationFormatsTest, TheNetworkStartsAppOpenBannerInterstitialThenVideoWhenTheServiceReports) {
    // The formats are listed in another order than they are expected to start in, so the order
    // checked below comes from the network and not from this text.
    SceneObject& object = Spawn(
        "components: [!MediationAdverts {}, !MediationRewardedVideoAds {}, !MediationInterstitialAds {}, "
        "!MediationBannerAds {}, !MediationAppOpenAds {}]");
    auto& network = *object.GetComponent<MediationAdverts>();
    object.GetComponent<MediationInterstitialAds>()->SetEnabled(false);
    network.Initialize();
    EXPECT_THAT(_sdk->Take(), ElementsAre());

    _sdk->InitializedSignal.Dispatch();
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_THAT(_sdk->Take(),
                ElementsAre("load AppOpen", "create  BottomCenter", "colour", "load Interstitial", "load Rewarded"));
}

// The record's text names every field, each ending in the divider; a builder keeps what it held before.
TEST_F(MediationFormatsTest, AnAdsInformationIsWrittenFieldByFieldAndIsNeverAFallback) {
    const Ref<MediationAdInfo> info = New<MediationAdInfo>(
        MediationAdRecord{"unit", "REWARDED", "Net", "", "net-7", "creative", 0.0125, "exact", "dsp"});
    EXPECT_FALSE(info->IsFallbackAd());
    EXPECT_EQ(info->PrintInfo("\n"),
              "AdUnitIdentifier: unit\nAdFormat: REWARDED\nNetworkName: Net\nNetworkPlacement: net-7\n"
              "CreativeIdentifier: creative\nRevenue: 0.0125\nRevenuePrecision: exact\nDspName: dsp\n");
    std::string builder = "Ad: ";
    // The macro holds builder by reference and compares after the call, so the returned text is
    // the whole builder, with the "Ad: " that was there before.
    EXPECT_EQ(info->PrintInfo(" | ", &builder), builder);
    EXPECT_THAT(builder, testing::StartsWith("Ad: AdUnitIdentifier: unit | AdFormat"));
    EXPECT_THAT(builder, testing::EndsWith("DspName: dsp | "));
    EXPECT_EQ(AMediationFormat::PrintAdInfo(info->OriginalInfo), info->PrintInfo("\n"));
}

// Only a user id that is there and not empty reaches the service; a missing variable counts as none.
TEST_F(MediationFormatsTest, TheNetworkHandsTheServiceAUserIdOnlyWhenThereIsOne) {
    AddContent("Tests/UserID", "!StringVariable {}");
    for (const std::optional<std::string>& userId :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("player-7")}) {
        SCOPED_TRACE(userId.value_or("no variable"));
        if (userId) Assets::Load<StringVariable>("Tests/UserID")->SetValue(*userId);
        SceneObject& object = Spawn(userId ? "components: [!MediationAdverts {CustomUserID: Tests/UserID}]"
                                           : "components: [!MediationAdverts {}]");
        auto& network = *object.GetComponent<MediationAdverts>();
        // An empty id is a case of its own: the getter gives back an empty text and not nullopt,
        // yet nothing is handed to the service.
        EXPECT_EQ(network.CustomUserID(), userId);
        network.Initialize();
        const std::vector<std::string> handed =
            userId && !userId->empty() ? std::vector<std::string>{*userId} : std::vector<std::string>{};
        EXPECT_EQ(_sdk->UserIds, handed);
        _sdk->UserIds.clear();
        object.Destroy();
        RunFrames(1);
    }
}

// A second start and an early mute are mistakes of the caller: each is logged, the mute still reaches the service.
TEST_F(MediationFormatsTest, TheNetworkStartsOnceAndSaysWhenItIsMutedBeforeItHasStarted) {
    auto& network = *Spawn("components: [!MediationAdverts {}]").GetComponent<MediationAdverts>();
    int initialized = 0;
    network.OnInitialized.AddListener(Self(), [&] { ++initialized; });
    network.SetIsVideoMuted(true);
    EXPECT_TRUE(_sdk->Muted);
    EXPECT_TRUE(network.IsVideoMuted());
    network.Initialize();
    network.Initialize();
    EXPECT_THAT(TakeErrors(), ElementsAre("[MediationAdverts] IsVideoMuted can be set only after initialization",
                                          "[MediationAdverts] Already started initializing"));
    _sdk->InitializedSignal.Dispatch();
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_EQ(initialized, 1);
    network.SetIsVideoMuted(false);
    EXPECT_FALSE(_sdk->Muted);
    EXPECT_THAT(TakeErrors(), ElementsAre());
}

// The ads service is loaded before the game starts: a service that never reports must not hold the start for ever.
// Its formats still start when it reports later.
TEST_F(MediationFormatsTest, ALoadThatTheServiceDoesNotAnswerEndsAfterItsTimeOutAndTheAdsComeLater) {
    SceneObject& object = Spawn("components: [!MediationAdverts {LoadTimeout: 3}, !MediationRewardedVideoAds {}]");
    auto& network = *object.GetComponent<MediationAdverts>();
    // The task is kept so that it can be asked whether it is done; the time-out of 3 seconds is
    // looked at after 2.9 and 3.1.
    const Task<> load = network.Load({});
    RunSeconds(2.9);
    EXPECT_FALSE(load.IsDone());
    RunSeconds(0.2);
    EXPECT_TRUE(load.IsDone());
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("The network has not answered; starting without it")));
    // The time-out ended only the wait: the network can still be started, and the late report
    // loads the video as usual.
    network.Initialize();
    _sdk->InitializedSignal.Dispatch();
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_THAT(_sdk->Take(), ElementsAre("load Rewarded"));
}

// The consent component hands on the answer stored when it woke, then starts the network, whose load then ends.
TEST_F(MediationFormatsTest, WithConsentTheNetworkIsToldTheStoredAnswerAndStartsOnItsFirstFrame) {
    // Only a stored 1 counts as consent; 0 and 2 both come out as a refusal.
    for (const int stored : {1, 0, 2}) {
        SCOPED_TRACE(stored);
        // Written before the spawn, because the component reads it as it wakes: the next check
        // finds it handed on with no frame run.
        Preferences::SetInt("PAConsent", stored);
        SceneObject& object = Spawn("components: [!MediationAdverts {}, !MediationInitializeWithConsent {}]");
        auto& network = *object.GetComponent<MediationAdverts>();
        EXPECT_EQ(_sdk->Consent, stored == 1);
        // Turns the stored answer round, 1 to 0 and 0 or 2 to 1, so that a second read during the
        // start would show in the last consent check.
        Preferences::SetInt("PAConsent", stored == 1 ? 0 : 1);
        const Task<> load = network.Load({});
        // The test makes no Initialize call: the consent component starts the network within these
        // frames, and the load goes on waiting for the report.
        RunFrames(2);
        EXPECT_FALSE(load.IsDone()) << "started, not yet reported";
        _sdk->InitializedSignal.Dispatch();
        RunFrames(2);
        EXPECT_TRUE(load.IsDone());
        EXPECT_EQ(_sdk->Consent, stored == 1) << "read once, when it woke";
        EXPECT_THAT(TakeErrors(), ElementsAre());
        object.Destroy();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Korrin
