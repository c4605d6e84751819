/*
 * Drives the direct ad formats through loading, showing, closing, failing and retrying against a
 * service that the test plays by hand. A load leaves a callback pending until the test fills or
 * fails it, and the events of a shown ad are dispatched by the test itself. Fill and Fail use the
 * pending callback up, so each needs a load asked for since the last answer. Start builds the
 * components but does not initialise the network; with no delay set, initialising asks for the
 * first ad at once. What the components report is gathered as lines or read from the log.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Time/Time.h"
#include "Korrin/Adverts/DirectSdk/DirectSdkAdverts.h"
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

/// An ad that the test plays out by hand.
class HandAd final : public IDirectAd {
public:
    // Becomes false as soon as the ad is shown, which is why a format stops being loaded while its
    // ad is still on the screen.
    bool CanShowAd() const override { return !Shown && !Destroyed; }
    void Show(std::function<void()> rewardEarned) override {
        Shown = true;
        // Kept for the test to call. A test that closes the ad without calling it plays a viewer
        // who left before the reward.
        Reward = std::move(rewardEarned);
    }
    DirectAdResponseInfo ResponseInfo() const override {
        // These two texts come back in the tests as the info's AdUnitIdentifier and NetworkName.
        return {.ResponseId = "response", .MediationAdapterClassName = "Hand"};
    }
    void Destroy() override { Destroyed = true; }

    bool Shown = false;
    bool Destroyed = false;
    std::function<void()> Reward;
};

/// Answers loads when the test says so.
class HandService final : public IDirectAdsSdk {
public:
    void SetRaiseAdEventsOnMainThread(bool) override {}
    // Completes inside the call, so a test can answer the first load on the line after
    // initialising.
    void Initialize(InitializeCallback completed) override { completed({}); }
    void OpenAdInspector(std::function<void(std::optional<DirectAdError>)> closed) override {
        InspectorClosed = std::move(closed);
    }
    void LoadAd(DirectAdFormat, const std::string& unit, const Extras& extras, LoadCallback completed) override {
        // Every request is listed, which lets the tests count loads as well as check their units.
        Units.push_back(unit);
        LastExtras = extras;
        // One request is held at a time: a new one replaces a callback that was not answered.
        Pending = std::move(completed);
    }
    // Answers the pending load with a new ad and returns it, so that the test can dispatch its
    // events.
    Ref<HandAd> Fill() {
        const Ref<HandAd> ad = New<HandAd>();
        // Pending is cleared before the callback runs. If it were cleared afterwards, a load asked
        // for inside the callback would be lost.
        std::exchange(Pending, nullptr)(ad, std::nullopt);
        return ad;
    }
    // An error with no ad, cleared in the same order as in Fill.
    void Fail() { std::exchange(Pending, nullptr)(nullptr, DirectAdError{3, "no fill", ""}); }

    std::vector<std::string> Units;
    Extras LastExtras;
    // Null means that no load is waiting for an answer; the tests use this to see whether a format
    // has asked for an ad.
    LoadCallback Pending;
    std::function<void(std::optional<DirectAdError>)> InspectorClosed;
};

class DirectSdkTest : public KorrinTest {
protected:
    DirectSdkTest() { IDirectAdsSdk::Installed() = _sdk; }
    // The installed service is kept outside the fixture, so it is taken away here and the next
    // test does not find this one's.
    ~DirectSdkTest() override { IDirectAdsSdk::Installed() = nullptr; }

    // The fields are those of the rewarded format. The default gives both a live and a test unit
    // and no delay.
    void Start(const std::string& formatFields = "{AdUnitId: live, AndroidTestAdUnitId: test}") {
        AddContent("Tests/UserID", "!StringVariable {}");
        // Set before the components are created; the value must come back in the extras of the
        // first load.
        Assets::Load<StringVariable>("Tests/UserID")->SetValue("player-7");
        SceneObject& root = LoadTemplate(R"(
components: [!MultiSourceAdsManager {Adverts: ["#Direct"]}]
children:
  - name: Direct
    components:
      - !DirectSdkAdverts {CustomUserID: Tests/UserID}
      - !DirectSdkRewardedVideoAds )" + formatFields);
        _network = root.Child(0).GetComponent<DirectSdkAdverts>();
        _videos = root.Child(0).GetComponent<DirectSdkRewardedVideoAds>();
        // The format is also the owner of these listeners, so they are tied to its life; the test
        // of a destroyed format relies on that.
        _videos->OnWatchCompletedSignal.AddListener(
            _videos, [this](const std::string& at, const Ref<IAdInfo>&) { _heard.push_back("completed " + at); });
        _videos->OnVisibleChangeSignal.AddListener(_videos, [this](const std::string& at, bool up) {
            _heard.push_back(fmt::format("visible {} {}", at, up));
        });
    }
    std::vector<std::string> Heard() { return std::exchange(_heard, {}); }

    Ref<HandService> _sdk = New<HandService>();
    // Weak, because the components belong to the scene object and one test destroys it.
    Weak<DirectSdkAdverts> _network;
    Weak<DirectSdkRewardedVideoAds> _videos;
    std::vector<std::string> _heard;
};

TEST_F(DirectSdkTest, AWatchIsReportedOnceWhenTheRewardIsEarnedAndNotAtAllAndAReleasedAdIsNotHeard) {
    Start();
    EXPECT_FALSE(_videos->TryGetCurrentAdInfo()) << "before initialisation";
    _network->Initialize();
    // The user's ID is the single extra sent with the load.
    EXPECT_THAT(_sdk->LastExtras, ElementsAre(std::pair<const std::string, std::string>{"UserID", "player-7"}));
    Ref<HandAd> ad = _sdk->Fill();
    EXPECT_EQ(_videos->TryGetCurrentAdInfo()->AdFormat(), "RewardedVideo");

    ASSERT_TRUE(_videos->ShowIfReady("chest"));
    // Showing alone reports nothing: the "visible chest true" line comes from this event.
    ad->FullScreenContentOpened.Dispatch();
    // A second show while one is on the screen is refused, and its reload leaves that ad alone.
    EXPECT_FALSE(_videos->ShowIfReady("revive"));
    EXPECT_FALSE(ad->Destroyed);
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("Video is now being shown")));
    // The reward is earned while the ad is still up, so "completed" stands between the two
    // visibility lines. The close then starts the reload that destroys the ad.
    ad->Reward();
    ad->FullScreenContentClosed.Dispatch();
    EXPECT_THAT(Heard(), ElementsAre("visible chest true", "completed chest", "visible chest false"));
    // The reload has let go of that ad, whose late events are heard no more.
    EXPECT_TRUE(ad->Destroyed);
    // The test's own reference keeps the ad alive, so its signals can still be dispatched; the
    // format has stopped listening to them.
    ad->FullScreenContentOpened.Dispatch();
    ad->FullScreenContentClosed.Dispatch();
    EXPECT_THAT(Heard(), ElementsAre());

    // Closed before the reward: no watch.
    ad = _sdk->Fill();
    // The new ad answers the load that the close above had started, with no further request from
    // the test.
    ASSERT_TRUE(_videos->ShowIfReady("chest"));
    ad->FullScreenContentOpened.Dispatch();
    ad->FullScreenContentClosed.Dispatch();
    EXPECT_THAT(Heard(), ElementsAre("visible chest true", "visible chest false"));
}

TEST_F(DirectSdkTest, AShowThatFailsReportsTheHeldAdsResponseEvenThoughItCanNoLongerBeShown) {
    Start();
    _network->Initialize();
    const Ref<HandAd> ad = _sdk->Fill();
    std::vector<std::string> failed;
    _videos->OnFailedToDisplaySignal.AddListener(_videos, [&](const std::string& at, const Ref<IAdInfo>& info) {
        failed.push_back(at + " " + (info ? info->PrintInfo(" ") : "no info"));
    });
    ASSERT_TRUE(_videos->ShowIfReady("chest"));
    ASSERT_FALSE(_videos->IsLoaded()) << "a shown ad cannot be shown again";
    // The ad fails after Show was accepted, when it already refuses another show. Its response
    // must still be found, so the info cannot depend on the ad being ready.
    ad->FullScreenContentFailed.Dispatch(DirectAdError{7, "broken", ""});
    ASSERT_EQ(failed.size(), 1);
    EXPECT_THAT(failed[0], testing::StartsWith("chest AdUnitIdentifier: response AdFormat: RewardedVideo"));
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::AllOf(testing::HasSubstr("RewVideo 'chest' On Error 7: broken"),
                                                           testing::HasSubstr("NetworkName: Hand"))));
}

TEST_F(DirectSdkTest, FailedLoadsAreTriedAgainAfterDoublingGameTimeAndASuccessStartsAgain) {
    Start();
    _network->Initialize();
    double waited = 0;
    // The wait starts at 2 seconds, doubles after each failure and stays at 64, which is why 64
    // appears twice.
    for (const double delay : {2, 4, 8, 16, 32, 64, 64}) {
        _sdk->Fail();
        // For the first delay of 2: 1.9 seconds pass without a load, the paused second does not
        // count, and 0.2 more make 2.1 seconds of game time, by which the load has been asked for.
        RunSeconds(delay - 0.1);
        EXPECT_TRUE(_sdk->Pending == nullptr) << "not yet after " << waited;
        Time::SetTimeScale(0);
        RunSeconds(1);
        Time::SetTimeScale(1);
        EXPECT_TRUE(_sdk->Pending == nullptr) << "a paused game postpones it";
        RunSeconds(0.2);
        EXPECT_TRUE(_sdk->Pending != nullptr) << "after " << delay;
        waited += delay;
    }
    _sdk->Fill();
    EXPECT_TRUE(_videos->IsLoaded());
    // Discards the warnings that the failed loads have logged.
    TakeWarnings();
}

TEST_F(DirectSdkTest, WithoutReloadsOnRefusalAFailedLoadIsNotRetriedButARefusedVideoStillLoads) {
    // No test unit is given here, and the live one is used.
    Start("{AdUnitId: live, TryLoadOnFailedShowRequest: false}");
    _network->Initialize();
    _sdk->Fail();
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("Video load failed, will retry in 2 seconds")));
    // Longer than the longest wait of 64 seconds, so a retry at any step would have been seen. The
    // warning speaks of one in 2 seconds all the same.
    RunSeconds(70);
    EXPECT_TRUE(_sdk->Pending == nullptr);
    EXPECT_FALSE(_videos->ShowIfReady("chest"));
    EXPECT_TRUE(_sdk->Pending != nullptr) << "a refused video loads while it loads by itself";
    // The first entry is the load at initialisation, the second the one that the refused show
    // asked for.
    EXPECT_THAT(_sdk->Units, ElementsAre("live", "live"));
}

TEST_F(DirectSdkTest, AnInitialisationDelayWaitsThatMuchGameTimeBeforeTheFirstLoad) {
    Start("{AdUnitId: live, InitDelay: 3}");
    // The service completes at once, so it is the format's own delay that holds the first load
    // back.
    _network->Initialize();
    Time::SetTimeScale(0);
    // Five paused seconds exceed the delay of 3 but count for nothing; 2.9 and 0.2 seconds of
    // running time then pass it.
    RunSeconds(5);
    Time::SetTimeScale(1);
    RunSeconds(2.9);
    EXPECT_FALSE(_videos->Initialized());
    EXPECT_TRUE(_sdk->Units.empty());
    RunSeconds(0.2);
    EXPECT_TRUE(_videos->Initialized());
    EXPECT_THAT(_sdk->Units, ElementsAre("live"));
}

TEST_F(DirectSdkTest, TestUnitsAreUsedOnlyForDevelopersAndNoneIsBuiltIn) {
    Start();
    // Must come before initialising, which asks for the first ad at once and so settles its unit.
    AGame::Service<IAds>()->SetIsDeveloper(true);
    _network->Initialize();
    _sdk->Fill();
    EXPECT_THAT(_sdk->Units, ElementsAre("test"));
    EXPECT_EQ(New<DirectSdkRewardedVideoAds>()->GetAdUnitId(), "") << "neither unit has a default";
}

TEST_F(DirectSdkTest, AnInterstitialTellsWhichAdWasOnTheScreenAndReloadsAfterARefusalOnlyWhenAllowedTo) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        // The service is shared by both rounds, so the list is emptied for the count at the end of
        // the round.
        _sdk->Units.clear();
        // The text goes through fmt, so doubled braces stand for single ones and the lone pair
        // takes the flag.
        SceneObject& object = LoadTemplate(fmt::format(R"(
components:
  - !DirectSdkAdverts {{}}
  - !DirectSdkInterstitialAds {{AdUnitId: inter, TryLoadOnFailedShowRequest: {}}})",
                                                       allowed));
        const Weak<DirectSdkInterstitialAds> interstitials = object.GetComponent<DirectSdkInterstitialAds>();
        std::vector<std::string> heard;
        interstitials->OnVisibleChangeSignal.AddListener(interstitials, [&](bool up, const Ref<IAdInfo>& info) {
            heard.push_back(fmt::format("visible {} {}", up, info ? info->AdUnitIdentifier() : "none"));
        });
        interstitials->OnFailedToDisplaySignal.AddListener(interstitials, [&](const Ref<IAdInfo>& info) {
            heard.push_back("failed " + (info ? info->NetworkName() : "none"));
        });
        object.GetComponent<DirectSdkAdverts>()->Initialize();
        _sdk->Fail();
        EXPECT_THAT(TakeWarnings(),
                    ElementsAre(testing::HasSubstr(
                        "[DirectSdkInterstitialAds] Interstitial load failed, will retry in 2 seconds")));
        // The failed load has left nothing to show. With the flag on, the refusal asks for an ad
        // at once, without waiting out the 2 seconds.
        EXPECT_FALSE(interstitials->ShowIfReady());
        EXPECT_EQ(_sdk->Pending != nullptr, allowed) << "a refused show reloads only when both switches allow it";
        // Throws in both rounds, whatever the flag, and asks for no load, as the count of units
        // below confirms.
        EXPECT_ANY_THROW(interstitials->LoadAndShow());
        // Without the flag no load is pending, so there is nothing to fill.
        if (!allowed) continue;

        Ref<HandAd> ad = _sdk->Fill();
        // Until a payment is reported the precision reads "N/A"; the Paid event below brings the
        // real one.
        EXPECT_EQ(interstitials->TryGetCurrentAdInfo()->RevenuePrecision(), "N/A");
        interstitials->OnRevenuePayedSignal.AddListener(interstitials, [&](const Ref<IAdInfo>& info) {
            heard.push_back(fmt::format("paid {} {}", info->Revenue(), info->RevenuePrecision()));
        });
        ASSERT_TRUE(interstitials->ShowIfReady());
        ad->FullScreenContentOpened.Dispatch();
        ad->Paid.Dispatch(DirectAdValue{.Precision = "Estimated", .Value = 1500000, .CurrencyCode = "USD"});
        EXPECT_TRUE(interstitials->IsVisible());
        ad->FullScreenContentClosed.Dispatch();
        EXPECT_TRUE(ad->Destroyed) << "the close reloads";
        ad = _sdk->Fill();
        ASSERT_TRUE(interstitials->ShowIfReady());
        // This ad fails without having opened, so "failed Hand" is added with no visibility line.
        ad->FullScreenContentFailed.Dispatch(DirectAdError{7, "broken", ""});
        EXPECT_FALSE(interstitials->IsVisible());
        EXPECT_THAT(heard, ElementsAre("visible true response", "paid 1500000 Estimated", "visible false response",
                                       "failed Hand"))
            << "the value is the service's own, unscaled";
        EXPECT_THAT(
            TakeWarnings(),
            ElementsAre(testing::AllOf(
                testing::StartsWith("[DirectSdkInterstitialAds] Interstitial Ad Show Failed 7: broken AdInfo:\n"),
                testing::HasSubstr("NetworkName: Hand"))));
        // The four loads are the one at initialisation, the refused show, the close and the failed
        // show.
        EXPECT_THAT(_sdk->Units, ElementsAre("inter", "inter", "inter", "inter")) << "a failed show reloads too";
    }
}

TEST_F(DirectSdkTest, ADestroyedFormatLetsGoOfItsAdAndTellsNobody) {
    Start();
    _network->Initialize();
    const Ref<HandAd> ad = _sdk->Fill();
    // A strong reference keeps the component's object alive after its owner is destroyed, so that
    // its signals can still be dispatched below.
    const Ref<DirectSdkRewardedVideoAds> videos(_videos.Get());
    // A separate listener that outlives the format: if it hears nothing, that is not because it
    // has gone itself.
    const Ref<Object> listener = New<Object>();
    int told = 0;
    videos->OnLoadedChangeSignal.AddListener(listener, [&](bool) { ++told; });
    videos->OnFailedToDisplaySignal.AddListener(listener, [&](const std::string&, const Ref<IAdInfo>&) { ++told; });
    videos->Owner().Destroy();
    RunFrames(1);
    EXPECT_TRUE(ad->Destroyed);
    EXPECT_FALSE(videos->Initialized());
    videos->OnLoadedChangeSignal.Dispatch(true);
    videos->OnFailedToDisplaySignal.Dispatch("chest", nullptr);
    // Empties the list, so that the last check covers just the dispatch on the next line.
    Heard();
    videos->OnVisibleChangeSignal.Dispatch("chest", true);
    // Counted since before the destruction, so letting go of the ad told nobody either.
    EXPECT_EQ(told, 0);
    EXPECT_THAT(Heard(), ElementsAre());
}

// What the service tells of an ad is written to the log and to analytics field by field; its format always reads
// "RewardedVideo", and the paid value is the service's integer as it stands.
TEST(DirectSdkAdInfoTest, ItTellsTheResponseAndTheUnscaledPaidValueFieldByField) {
    const DirectAdResponseInfo response{.ResponseId = "r-1",
                                        .MediationAdapterClassName = "Adapter",
                                        .AdSourceInstanceId = "creative",
                                        .AdSourceName = "Source",
                                        .AdSourceId = "s-9"};
    const auto paid = New<DirectSdkAdInfo>(response, DirectAdValue{"Estimated", 1250, "USD"});
    EXPECT_EQ(paid->Revenue(), 1250.0);
    EXPECT_EQ(paid->RevenuePrecision(), "Estimated");
    EXPECT_EQ(paid->AdUnitIdentifier(), "r-1");
    // The network's name comes from the adapter's class name and not from AdSourceName, and the
    // creative's from AdSourceInstanceId.
    EXPECT_EQ(paid->NetworkName(), "Adapter");
    EXPECT_EQ(paid->CreativeIdentifier(), "creative");
    EXPECT_FALSE(paid->IsFallbackAd());
    // The separator follows each field, the last one included.
    EXPECT_EQ(paid->PrintInfo("; "),
              "AdUnitIdentifier: r-1; AdFormat: RewardedVideo; NetworkName: Adapter; CreativeIdentifier: creative; "
              "AdSourceName: Source; AdSourceId: s-9; Revenue: 1250; RevenuePrecision: Estimated; ");

    // Built with an error in place of a payment, the info falls back to a revenue of 0 and a
    // precision of "N/A".
    const auto unpaid = New<DirectSdkAdInfo>(response, DirectAdError{3, "no fill", ""});
    EXPECT_EQ(unpaid->AdFormat(), "RewardedVideo");
    EXPECT_EQ(unpaid->Revenue(), 0);
    EXPECT_EQ(unpaid->RevenuePrecision(), "N/A");
}

TEST_F(DirectSdkTest, TheAdInspectorLogsOnlyAFailureToOpen) {
    Start();
    _network->ShowAdInspector();
    // No error means that the inspector opened and was closed normally, which must leave the log
    // empty.
    _sdk->InspectorClosed(std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre());
    _network->ShowAdInspector();
    _sdk->InspectorClosed(DirectAdError{1, "not available", ""});
    EXPECT_THAT(TakeErrors(), ElementsAre("[DirectSdkAdverts] Failed to show Ad Inspector: not available"));
}

}  // namespace
}  // namespace Korrin
