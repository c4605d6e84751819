/*
 * Drives the ads service with scripted networks and checks which network it asks, what it
 * announces and which crash keys it leaves behind. The networks are components that the template
 * text creates by name, and the service tries them in the order of its list. Tests set a network's
 * state through its fields, call the service through IAds or dispatch the network's signals, then
 * compare the recorded calls, keys and announcements in order. A second fixture covers field names
 * in content that are still read.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Scene.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/Adverts/Mock/MockAds.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

/// A network's rewarded videos, which are loaded or not and show or refuse as they are told.
class ScriptedVideos final : public Component, public IRewardedVideoAds {
    REFLECTED(ScriptedVideos);

public:
    bool IsVisible() const override { return false; }
    bool IsLoaded(std::string_view = {}) const override { return Loaded; }
    void Load(std::string_view = {}) override {}
    // Records the location before deciding, so a network that was asked and refused can be told
    // from one that was never asked.
    bool ShowIfReady(const std::string& location, std::string_view = {}) override {
        Asked.push_back(location);
        return Loaded && !Refuses;
    }
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override {
        // The info carries the name of the owning object, which is why the keys read First:MockAds
        // or Second:MockAds. Without a loaded video there is no info, and the key reads None.
        return Loaded ? MockAdsInfo::CreateRewardedVideoInfo(Owner().Name()) : nullptr;
    }

    bool Loaded = true;
    bool Refuses = false;
    std::vector<std::string> Asked;
};

// Adds nothing of its own; it gives the templates a network to place beside the ScriptedVideos on
// the same object.
class ScriptedAdverts final : public AAdverts {
    REFLECTED(ScriptedAdverts);
};

struct KeyRecorder final : ICrashReporter {
    // Keeps every write in order and not just the latest value, since the tests check the sequence
    // of tries.
    void SetCustomKey(const std::string& key, const std::string& value) override { Keys.push_back(key + "=" + value); }
    void SetCollectionEnabled(bool) override {}

    std::vector<std::string> Keys;
};

/// A network that counts the loads it is asked for.
class CountedAdverts final : public AAdverts {
    REFLECTED(CountedAdverts);

public:
    // The co_return makes this a coroutine, so it hands back a task that has nothing to wait for.
    Task<> Load(ProgressCallback) override {
        ++Loads;
        co_return;
    }
    int Loads = 0;
};

/// An ads service that counts what it is asked to mute.
class MuteCountingAdsManager final : public MultiSourceAdsManager {
    REFLECTED(MuteCountingAdsManager);

public:
    // Does not call the base, so asking for a mute is counted and nothing else happens.
    void MuteSoundsAndMusic() override { ++Mutes; }
    int Mutes = 0;
};

// Registering the types lets template text name them. The bodies are empty, so Loaded and Refuses
// are set from code and not from a template.
REFLECT(ScriptedVideos, Component) {}
REFLECT(ScriptedAdverts, AAdverts) {}
REFLECT(CountedAdverts, AAdverts) {}
REFLECT(MuteCountingAdsManager, MultiSourceAdsManager) {}

class AdsManagerTest : public KorrinTest {
protected:
    AdsManagerTest() {
        // The recorder already exists here, because member initializers run before the
        // constructor's body. It is installed before the template brings up the service.
        UniversalCrashAnalytics::SetReporter(_keys);
        // The order in Adverts is the order of trying, so First is asked before Second.
        SceneObject& root = LoadTemplate(R"(
components: [!MultiSourceAdsManager {Adverts: ["#First", "#Second"]}]
children:
  - {name: First, components: [!ScriptedAdverts {}, !ScriptedVideos {}]}
  - {name: Second, components: [!ScriptedAdverts {}, !ScriptedVideos {}]})");
        _first = root.Child(0).GetComponent<ScriptedVideos>();
        _second = root.Child(1).GetComponent<ScriptedVideos>();
        _ads = AGame::Service<IAds>();
    }

    // Hands over the keys and leaves the list empty, so each check sees only what was written
    // since the last one.
    std::vector<std::string> TakeKeys() { return std::exchange(_keys->Keys, {}); }

    Ref<KeyRecorder> _keys = New<KeyRecorder>();
    Weak<ScriptedVideos> _first, _second;
    Weak<IAds> _ads;
};

TEST_F(AdsManagerTest, TheFirstNetworkThatShowsWinsAndTheCrashKeysFollowEachTry) {
    ASSERT_TRUE(_ads);
    EXPECT_TRUE(_ads->ShowRewardedVideoIfReady("chest"));
    EXPECT_THAT(_first->Asked, ElementsAre("chest"));
    EXPECT_THAT(_second->Asked, ElementsAre()) << "the second is not asked";
    // After a successful show the keys stay set, since the video is now on screen; they are
    // cleared when it closes.
    EXPECT_THAT(TakeKeys(), ElementsAre("AdContext=RewardedVideo", "AdInfo=First:MockAds"));

    _first->Refuses = true;
    EXPECT_TRUE(_ads->ShowRewardedVideoIfReady("chest"));
    EXPECT_THAT(_second->Asked, ElementsAre("chest"));
    // The refusal by the first puts AdInfo back to None before the second is tried, so the key
    // never names a network that did not show.
    EXPECT_THAT(TakeKeys(),
                ElementsAre("AdContext=RewardedVideo", "AdInfo=First:MockAds", "AdInfo=None", "AdInfo=Second:MockAds"));

    _first->Loaded = _second->Loaded = false;
    EXPECT_FALSE(_ads->IsRewardedVideoReady());
    EXPECT_FALSE(_ads->ShowRewardedVideoIfReady("chest"));
    // Each network in turn leaves AdInfo at None, and as nobody showed, the context is cleared at
    // the end.
    EXPECT_THAT(TakeKeys(), ElementsAre("AdContext=RewardedVideo", "AdInfo=None", "AdInfo=None", "AdContext=None"));
}

TEST_F(AdsManagerTest, RemoveAdsWithdrawsInterstitialsButNotVideosAndEachFlagIsAnnouncedAsSet) {
    std::vector<std::string> heard;
    _ads->HasRemoveAdsChangeSignal.AddListener(Self(), [&](bool on) { heard.push_back(fmt::format("has {}", on)); });
    _ads->ForceRemoveAdsChangeSignal.AddListener(Self(),
                                                 [&](bool on) { heard.push_back(fmt::format("forced {}", on)); });

    _ads->SetForceRemoveAds(true);
    EXPECT_TRUE(_ads->HasRemoveAds());
    _ads->SetHasRemoveAds(false);
    EXPECT_TRUE(_ads->HasRemoveAds()) << "forced holds while the owned flag is off";
    // Forcing announces twice: the forced flag, then the resulting state, which is true. Setting
    // the owned flag announces the value as set, so false is heard although ads are still removed.
    EXPECT_THAT(heard, ElementsAre("forced true", "has true", "has false"));
    TakeKeys();

    EXPECT_FALSE(_ads->IsInterstitialReady());
    EXPECT_FALSE(_ads->ShowInterstitialIfReady("menu"));
    EXPECT_THAT(TakeKeys(), ElementsAre()) << "a refused show sets no context";
    // The extra true gets past the removed ads, so the context is set this time. With no
    // interstitial format on either network there is no AdInfo to write, and the context is
    // cleared again.
    EXPECT_FALSE(_ads->ShowInterstitialIfReady("menu", true)) << "no network has one";
    EXPECT_THAT(TakeKeys(), ElementsAre("AdContext=Interstitial", "AdContext=None"));
    EXPECT_TRUE(_ads->IsRewardedVideoReady());
    EXPECT_TRUE(_ads->ShowRewardedVideoIfReady("chest"));

    heard.clear();
    _ads->SetHasRemoveAds(true);
    _ads->SetForceRemoveAds(false);
    EXPECT_TRUE(_ads->HasRemoveAds()) << "the owned flag is back";
    _ads->SetHasRemoveAds(false);
    EXPECT_FALSE(_ads->HasRemoveAds());
    // Lifting the force announces true for the combined state, because the owned flag was set just
    // before. Only clearing that flag as well brings ads back.
    EXPECT_THAT(heard, ElementsAre("has true", "forced false", "has true", "has false"));
}

TEST_F(AdsManagerTest, EachNetworksLoadedReportAnnouncesTheReadinessOfThemAll) {
    std::vector<bool> ready;
    _ads->OnRewardedVideoAvailabilityChangeSignal.AddListener(Self(), [&](bool on) { ready.push_back(on); });
    // The field is changed as well as the signal sent, because the service works out its answer
    // from what the networks report when asked.
    _second->Loaded = false;
    _first->OnLoadedChangeSignal.Dispatch(true);
    _second->OnLoadedChangeSignal.Dispatch(false);
    // The second dispatch says false, yet true is announced, as the first network still has a
    // video.
    EXPECT_THAT(ready, ElementsAre(true, true));
}

// The keys are cleared where the close is reported, before it reaches the service's listeners. A format switched off
// after it was linked still reports through the service, though the service asks it nothing more.
TEST_F(AdsManagerTest, AClosedVideoClearsTheCrashKeysFirstAndASwitchedOffFormatIsHeardButNotAsked) {
    std::vector<std::string> heard;
    _ads->OnRewardedVideoVisibleChangeSignal.AddListener(Self(), [&](const std::string& location, bool visible) {
        // Taking the keys inside the listener proves the order: they could not be in the list if
        // they were cleared after the listeners were called.
        heard = TakeKeys();
        heard.push_back(fmt::format("{} {}", location, visible));
    });
    ASSERT_TRUE(_ads->ShowRewardedVideoIfReady("chest"));
    TakeKeys();
    _first->OnVisibleChangeSignal.Dispatch("chest", false);
    EXPECT_THAT(heard, ElementsAre("AdContext=None", "AdInfo=None", "chest false"));

    _first->SetEnabled(false);
    _second->Loaded = false;
    EXPECT_FALSE(_ads->IsRewardedVideoReady()) << "the first is loaded, but switched off";
    EXPECT_FALSE(_ads->ShowRewardedVideoIfReady("chest"));
    EXPECT_THAT(_first->Asked, ElementsAre("chest")) << "only the show before it was switched off";
    // The second is asked although it reports nothing loaded, so a missing video does not spare a
    // network the question, while switching the format off does.
    EXPECT_THAT(_second->Asked, ElementsAre("chest"));
    Weak<ScriptedAdverts> network;
    // The search goes by the type of the handle passed in, and it still finds the first network
    // although its video format is off.
    ASSERT_TRUE(_ads->TryGetAdvertImplementation(network));
    EXPECT_EQ(network, _first->GetComponent<ScriptedAdverts>()) << "the first network of the list";
    TakeKeys();
    // The location differs from the first close, so what is heard must come from this dispatch and
    // not be left from the one before.
    _first->OnVisibleChangeSignal.Dispatch("shop", false);
    EXPECT_THAT(heard, ElementsAre("AdContext=None", "AdInfo=None", "shop false"));
}

// Content written under the fields' older names still reads.
class AdsOlderNamesTest : public KorrinTest {};

TEST_F(AdsOlderNamesTest, ContentUnderAnOlderFieldNameReadsIntoTheField) {
    const auto kept = [&](const std::string& fields) {
        // A kept object is moved to the persistent scene, so the scene it ends up in tells how the
        // field was read.
        return Spawn("components: [!ScriptedAdverts " + fields + "]").GetScene() == &Scene::Persistent();
    };
    EXPECT_TRUE(kept("{}")) << "a network is kept across scene loads by default";
    EXPECT_FALSE(kept("{SetDontDestroyOnLoad: false}"));

    SceneObject& root = LoadTemplate(R"(
components: [!MuteCountingAdsManager {MockAdverts: "#Mock", MuteOnInterstitial: false, MuteOnOfferWall: false}]
children: [{name: Mock, components: [!CountedAdverts {}]}])");
    EXPECT_EQ(root.Child(0).GetComponent<CountedAdverts>()->Loads, 1) << "the mock network is loaded";
    auto& manager = *root.GetComponent<MuteCountingAdsManager>();
    // The handlers are called directly with the visible flag on. The two formats switched off in
    // the template must not mute, and the rewarded video, which it does not mention, must.
    manager.OnInterstitialVisibleChange(true, nullptr);
    manager.OnOfferWallVisibleChange(true);
    EXPECT_EQ(manager.Mutes, 0);
    manager.OnRewardedVideoVisibleChange("chest", true);
    EXPECT_EQ(manager.Mutes, 1) << "the other formats mute as by default";
}

TEST_F(AdsManagerTest, ADestroyedManagerLetsGoOfWhoListenedToTheNetworksNewsAndOfNoOneElse) {
    std::vector<std::string> heard;
    _ads->OnRewardedVideoCompletedSignal.AddListener(
        Self(), [&](const std::string& location, const Ref<IAdInfo>&) { heard.push_back("completed " + location); });
    _ads->HasRemoveAdsChangeSignal.AddListener(Self(), [&](bool owned) { heard.push_back(fmt::format("{}", owned)); });
    // This reference keeps the manager's object alive past its destruction, so its signals can
    // still be dispatched below.
    const Ref<AAdsManager> manager = Cast<AAdsManager>(_ads.Get());
    manager->DestroyComponent();
    // Lets the destruction run before the signals are tried.
    RunFrames();
    manager->OnRewardedVideoCompletedSignal.Dispatch("chest", nullptr);
    manager->HasRemoveAdsChangeSignal.Dispatch(true);
    // Only the flag's listener is still attached. Had the one for the network's news survived,
    // "completed chest" would come first.
    EXPECT_THAT(heard, ElementsAre("true"));
}

}  // namespace
}  // namespace Korrin
