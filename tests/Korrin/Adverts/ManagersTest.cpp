/*
 * Runs the ads managers against small fake networks and checks which network is asked, in what
 * order, and what banner news comes out. Start builds a scene with a manager at the root and one
 * child per network, then listens to the banner signals. Each fake format writes what it was asked
 * into the Told component on its own object, while the fixture keeps the signals in a separate
 * list. Reading either list empties it, so each check sees only what happened since the last read
 * and the order of the checks matters.
 */
#include <stdexcept>

#include "Engine/Core/Exception.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/Adverts/Managers/PriorityAdsManager.h"
#include "Korrin/Adverts/Managers/SingleAdsManager.h"
#include "Korrin/Adverts/Mock/MockAds.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

/// What a network was asked to show, in one list for all its formats.
class Told final : public Component {
    REFLECTED(Told);

public:
    // One list for all formats keeps the order between them, for example a show request before the
    // news that an ad was shown.
    std::vector<std::string> Asked;
};

/// Interstitials that also hear where the service showed an ad of their kind.
class ListedInterstitials final : public Component, public IInterstitialAds, public IOnAdShownListener {
    REFLECTED(ListedInterstitials);

public:
    void OnAdShown(const std::string& placementID) override {
        // Told is looked up on the same object, so an object with any of the recording formats
        // must also carry a Told; Start adds one to every network.
        GetComponent<Told>()->Asked.push_back("shown " + placementID);
    }
    bool IsVisible() const override { return false; }
    bool IsLoaded(std::string_view = {}) const override { return Loaded; }
    void Load(std::string_view = {}) override {}
    bool ShowIfReady(std::string_view = {}) override {
        // Recorded before the answer is known, so even a refused request leaves a trace. An empty
        // list therefore means that nobody asked.
        GetComponent<Told>()->Asked.push_back("interstitial");
        return Loaded;
    }
    void LoadAndShow(std::string_view = {}) override {}
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override {
        return MockAdsInfo::CreateInterstitialInfo(Owner().Name());
    }

    // A test clears this to make the manager pass over this network.
    bool Loaded = true;
};

class ListedVideos final : public Component, public IRewardedVideoAds {
    REFLECTED(ListedVideos);

public:
    bool IsVisible() const override { return false; }
    bool IsLoaded(std::string_view = {}) const override { return true; }
    void Load(std::string_view = {}) override {}
    bool ShowIfReady(const std::string& location, std::string_view = {}) override {
        GetComponent<Told>()->Asked.push_back("video " + location);
        return true;
    }
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override {
        return MockAdsInfo::CreateRewardedVideoInfo(Owner().Name());
    }
};

class ListedBanner final : public Component, public IBannerAds {
    REFLECTED(ListedBanner);

public:
    // The comma operator runs these from left to right: the request is recorded, the change is
    // announced, and the last operand, true, is returned.
    bool ShowIfReady(BannerPosition, BannerSize) override { return Tell("show"), SetUp(true), true; }
    void Hide(BannerPosition) override { Tell("hide"), SetUp(false); }
    bool IsLoaded(BannerPosition, BannerSize) const override { return true; }
    void Preload(BannerPosition, BannerSize) override { Tell("preload"); }
    void DestroyBanner() override { Tell("destroy"), SetUp(false); }
    bool IsSetToVisible() const override { return _up; }

private:
    // Const, so it can only reach the list through the Told component and not change the banner
    // itself.
    void Tell(const char* what) const { GetComponent<Told>()->Asked.push_back(what); }
    /// Each change is told, as a network's banner does.
    void SetUp(bool up) {
        // Set before the signal goes out, so a listener that asks IsSetToVisible gets the new
        // state. The signal is sent even if the value stays the same: hiding twice announces false
        // twice.
        _up = up;
        OnSetToVisibleChangeSignal.Dispatch(up);
    }
    bool _up = false;
};

class ListedPopup final : public Component, public IPopupAds {
    REFLECTED(ListedPopup);

public:
    void Load(std::string_view = {}) override {}
    bool ShowIfReady(const std::string& source, std::string_view = {}) override {
        // The quotes make an empty source visible, as in popup ''.
        GetComponent<Told>()->Asked.push_back("popup '" + source + "'");
        return true;
    }
    void LoadAndShow(const std::string&, std::string_view = {}) override {}
    bool IsLoaded(std::string_view = {}) const override { return true; }
};

/// An offer wall that answers every request for its balances with a promise of its own.
class ListedWall final : public Component, public IOfferWallAds {
    REFLECTED(ListedWall);

public:
    bool IsVisible() const override { return false; }
    bool IsLoaded(std::string_view = {}) const override { return true; }
    std::optional<std::string> CurrentPlacementID() const override { return std::nullopt; }
    bool ShowIfReady(const std::string&) override { return false; }
    Ref<Promise<OfferWallCurrencyUpdates>> GetCurrencyUpdate() override {
        GetComponent<Told>()->Asked.push_back("balances");
        // The promise is kept as well as returned, so a test can tell by identity whose answer the
        // manager passed on.
        return Answer = New<Promise<OfferWallCurrencyUpdates>>();
    }

    Ref<Promise<OfferWallCurrencyUpdates>> Answer;
};

class ListedNetwork final : public AAdverts {
    REFLECTED(ListedNetwork);
};

REFLECT(Told, Component) {}
REFLECT(ListedInterstitials, Component) {}
REFLECT(ListedVideos, Component) {}
REFLECT(ListedBanner, Component) {}
REFLECT(ListedPopup, Component) {}
REFLECT(ListedWall, Component) {}
REFLECT(ListedNetwork, AAdverts) {}

/// A manager of its own: what the service is asked about ads on the screen, and to take the banner down, must reach
/// the live operations that a subclass gives.
class OwnLiveManager final : public SingleAdsManager {
    REFLECTED(OwnLiveManager);

public:
    using BaseAdsManager::LinkAdvertSignals;
    using BaseAdsManager::NotifyListenerOnAdvertType;

    std::vector<std::string> Asked;

protected:
    // Fixed answers that no network backs, so a true result can only have come through these
    // overrides.
    bool IsLiveRewardedVideoVisible() const override { return true; }
    bool IsLiveBannerSetToVisible() const override { return true; }
    void HideLiveBanner(BannerPosition) override { Asked.push_back("hide"); }
    void DestroyLiveBanner() override { Asked.push_back("destroy"); }
    Ref<Promise<OfferWallCurrencyUpdates>> GetLiveOfferWallCurrencyUpdate() override {
        // Returns no promise; the test only checks that the call arrives here.
        Asked.push_back("currency");
        return nullptr;
    }
};

REFLECT(OwnLiveManager, SingleAdsManager) {}

class ManagersTest : public KorrinTest {
protected:
    /// Networks named First, Second and Third, with the formats given for each.
    IAds& Start(const std::string& manager, const std::vector<std::string>& formats) {
        // Each element of formats becomes one child and is pasted in right after Told, so it is
        // either empty or starts with a comma. For example {"", ", !ListedBanner {}"} gives First
        // with no format and Second with a banner. There are three names, so at most three
        // elements may be passed.
        std::string yaml = "components: [" + manager + "]\nchildren:\n";
        const char* names[] = {"First", "Second", "Third"};
        for (size_t i = 0; i < formats.size(); ++i)
            yaml += fmt::format("  - {{name: {}, components: [!ListedNetwork {{}}, !Told {{}}{}]}}\n", names[i],
                                formats[i]);
        _root = &LoadTemplate(yaml);
        // Fetched once the template is loaded, since the manager named in it is what provides the
        // service.
        _ads = AGame::Service<IAds>();
        // The three signals share one list and differ by their first word, so their order relative
        // to each other can be checked. Listening starts after loading, so anything announced
        // during the load is not recorded.
        _ads->OnBannerSetToVisibleChangeSignal.AddListener(
            Self(), [this](bool up) { _heard.push_back(fmt::format("set {}", up)); });
        _ads->OnBannerBeforeVisibilityChangedSignal.AddListener(
            Self(), [this](bool up) { _heard.push_back(fmt::format("before {}", up)); });
        // This signal is declared on the manager base and not on IAds, hence the cast.
        Cast<AAdsManager>(_ads)->OnBannerVisibilityChangeSignal.AddListener(
            Self(), [this](bool up) { _heard.push_back(fmt::format("visibility {}", up)); });
        return *_ads;
    }
    std::vector<std::string> Asked(int network) {
        // Swaps in an empty list, so a second read without new requests gives nothing.
        return std::exchange(_root->Child(network).GetComponent<Told>()->Asked, {});
    }
    std::vector<std::string> Heard() { return std::exchange(_heard, {}); }

    Weak<SceneObject> _root;
    Weak<IAds> _ads;
    std::vector<std::string> _heard;
};

// A network that has been destroyed may still be held, but it is gone: its formats are not looked up any more, so
// not even an advert type that no network knows makes it throw.
TEST_F(ManagersTest, ADestroyedNetworkIsNotAskedForItsFormats) {
    // The manager's own network is Second, so destroying First does not take away the network it
    // works with.
    Start("!OwnLiveManager {Adverts: '#Second'}", {", !ListedInterstitials {}", ""});
    // Clears what loading reported, which is not the subject here.
    TakeErrors();
    // The strong reference keeps the object's memory valid after Destroy, so the calls below may
    // still pass its pointer.
    const Ref<ListedNetwork> first(_root->Child(0).GetComponent<ListedNetwork>());
    // Value 6 stands for no known advert type. The call goes through OwnLiveManager because its
    // using declaration makes the base method public.
    EXPECT_THROW(OwnLiveManager::NotifyListenerOnAdvertType(first.Get(), BaseAdsManager::AdType(6), "menu"),
                 std::out_of_range)
        << "a live network looks the type up";
    _root->Child(0).Destroy();
    // Lets frames pass so that the destruction has taken effect before the state is checked.
    RunFrames();
    ASSERT_TRUE(first->IsDestroyed());
    EXPECT_NO_THROW(OwnLiveManager::NotifyListenerOnAdvertType(first.Get(), BaseAdsManager::AdType(6), "menu"));
}

TEST_F(ManagersTest, ThePriorityManagerAsksItsTiersInOrderAndRefusesWhatItCannotDo) {
    IAds& ads =
        Start("!PriorityAdsManager {FirstPriority: ['#First'], MiddleRoundRobin: ['#Second'], BackFill: ['#Third']}",
              {", !ListedInterstitials {}", "", ", !ListedInterstitials {}, !ListedBanner {}"});
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("is not set"))) << "no offer wall, and yet it loaded";
    // First now has an interstitial that is not loaded and Second has none, so the request must
    // fall through both tiers to Third.
    _root->Child(0).GetComponent<ListedInterstitials>()->Loaded = false;
    EXPECT_TRUE(ads.ShowInterstitialIfReady("menu"));
    EXPECT_THAT(Asked(2), ElementsAre("interstitial", "shown menu")) << "the back-fill has one loaded";
    // First was passed over without being asked to show: a ShowIfReady call would have left
    // "interstitial" here even though it returns false.
    EXPECT_THAT(Asked(0), ElementsAre("shown menu")) << "every listed interstitial hears of the show";
    const AAdverts* first = _root->Child(0).GetComponent<ListedNetwork>();
    EXPECT_THROW(OwnLiveManager::NotifyListenerOnAdvertType(first, BaseAdsManager::AdType(6), "menu"),
                 std::out_of_range);

    // Remove-ads announces every format's readiness, some of which this manager does not have: those answer not
    // ready. What else it does not have is refused out loud.
    ads.SetForceRemoveAds(true);
    ads.SetHasRemoveAds(true);
    EXPECT_FALSE(ads.IsAppOpenReady() || ads.IsRewardedInterstitialReady());
    EXPECT_THROW(ads.IsInterstitialVisible(), Exception);
    EXPECT_THROW(ads.IsBannerSetToVisible(), Exception);
    EXPECT_THROW(ads.SetIsDeveloper(true), Exception);
    EXPECT_THROW(ads.ShowMockAds(), Exception);
    EXPECT_THROW(ads.ShowRewardedInterstitialIfReady("chest"), Exception);

    // Unlike the calls above, this one does not throw. The caller gets a real promise that has
    // already failed, so it can be handled like any other failed update.
    const auto update = ads.GetOfferWallCurrencyUpdate();
    ASSERT_TRUE(update);
    EXPECT_TRUE(update->Failed());
    // Both switches go back off before the banner part, which expects its shows to succeed.
    ads.SetForceRemoveAds(false);
    ads.SetHasRemoveAds(false);

    auto& manager = *Cast<AAdsManager>(&ads);
    EXPECT_TRUE(manager.PreloadBanner(BannerPosition::Bottom, BannerSize::Normal));
    EXPECT_TRUE(ads.ShowBannerIfReady(BannerPosition::Bottom, BannerSize::Normal));
    ads.HideBanner(BannerPosition::Bottom);
    ads.HideBanner(BannerPosition::Bottom);
    // The second hide still reaches the network although its banner is already down. One show and
    // two hides make three changes, each heard twice, hence the six pieces of news below.
    EXPECT_THAT(Asked(2), ElementsAre("preload", "show", "hide", "hide"));
    // Each change is heard from the network's banner and then from the manager; a hide leaves the banner shown.
    EXPECT_THAT(Heard(), ElementsAre("set true", "set true", "set false", "set false", "set false", "set false"));
}

TEST_F(ManagersTest, TheSingleManagerPassesEverythingToItsOneNetwork) {
    IAds& ads =
        Start("!SingleAdsManager {Adverts: '#First'}", {", !ListedVideos {}, !ListedBanner {}, !ListedPopup {}"});
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("MockAdverts is not set")));
    // A format that the network lacks gives a plain false, not an exception.
    EXPECT_FALSE(ads.ShowInterstitialIfReady("menu")) << "it has no interstitial";
    EXPECT_TRUE(ads.ShowRewardedVideoIfReady("chest"));
    EXPECT_THAT(Asked(0), ElementsAre("video chest"));
    EXPECT_THAT(ads.GetAdverts(), ElementsAre(Cast<AAdverts>(_root->Child(0).GetComponent<ListedNetwork>())));
    // The type of the reference passed in selects the network, and a match is written into it.
    Weak<ListedNetwork> network;
    EXPECT_TRUE(ads.TryGetAdvertImplementation(network));
    EXPECT_EQ(network, _root->Child(0).GetComponent<ListedNetwork>());
    Weak<MockAdverts> mock;
    EXPECT_FALSE(ads.TryGetAdvertImplementation(mock)) << "no network of that kind";

    ads.ShowBannerIfReady(BannerPosition::Bottom, BannerSize::Normal);
    EXPECT_THAT(Heard(), ElementsAre("set true", "visibility true")) << "the first show says nothing before";
    ads.HideBanner(BannerPosition::Bottom);
    ads.ShowBannerIfReady(BannerPosition::Bottom, BannerSize::Normal);
    // From the second change on, the network's own news is framed by the manager's: before, then
    // set, then visibility.
    EXPECT_THAT(Heard(), ElementsAre("before false", "set false", "visibility false", "before true", "set true",
                                     "visibility true"));
    Cast<AAdsManager>(&ads)->DestroyBanner();
    EXPECT_THAT(Asked(0), ElementsAre("show", "hide", "show", "destroy"));

    EXPECT_TRUE(ads.ShowPopupIfReady("menu"));
    EXPECT_THAT(Asked(0), ElementsAre("popup ''")) << "the source is not passed on";
    // Only this switch is on here, without SetForceRemoveAds, and it is enough to refuse both the
    // popup and the banner.
    ads.SetHasRemoveAds(true);
    EXPECT_TRUE(ads.IsPopupReady()) << "remove-ads refuses only the show";
    EXPECT_FALSE(ads.ShowPopupIfReady("menu"));
    EXPECT_FALSE(ads.ShowBannerIfReady(BannerPosition::Bottom, BannerSize::Normal));
    EXPECT_THAT(Asked(0), ElementsAre()) << "the network is not asked";
}

// Every network is asked for its balances and the last one answers; the banner goes up on the first network that
// shows one, and comes down on every network whose banner is up.
TEST_F(ManagersTest, TheMultiSourceManagerAsksEveryWallAndTakesDownEveryBannerThatIsUp) {
    IAds& ads =
        Start("!MultiSourceAdsManager {Adverts: ['#First', '#Second', '#Third']}",
              {", !ListedBanner {}, !ListedWall {}", ", !ListedBanner {}, !ListedWall {}", ", !ListedPopup {}"});
    const Ref<Promise<OfferWallCurrencyUpdates>> balances = ads.GetOfferWallCurrencyUpdate();
    // Every request creates a new promise, so being equal to Second's means the manager returned
    // that very object. First's promise is not passed on.
    EXPECT_EQ(balances, _root->Child(1).GetComponent<ListedWall>()->Answer);
    EXPECT_THAT(Asked(0), ElementsAre("balances"));
    EXPECT_THAT(Asked(1), ElementsAre("balances"));

    EXPECT_TRUE(ads.ShowBannerIfReady(BannerPosition::Bottom, BannerSize::Normal));
    EXPECT_THAT(Asked(0), ElementsAre("show"));
    EXPECT_THAT(Asked(1), ElementsAre()) << "the first that shows wins";
    // Shown directly on the network, not through the manager, so that two banners are up and one
    // hide has to reach both.
    _root->Child(1).GetComponent<ListedBanner>()->ShowIfReady(BannerPosition::Top, BannerSize::Normal);
    // Throws away the "show" just recorded, leaving only the manager's own requests for the next
    // check.
    Asked(1);
    ads.HideBanner(BannerPosition::Bottom);
    EXPECT_THAT(Asked(0), ElementsAre("hide"));
    EXPECT_THAT(Asked(1), ElementsAre("hide"));
    // No banner is up any more, so no network is asked, yet the manager still announces "before
    // false" and "visibility false", with no "set false" between them.
    Cast<AAdsManager>(&ads)->DestroyBanner();
    EXPECT_THAT(Asked(0), ElementsAre()) << "only a banner that is up is destroyed";
    // The set-to-visible news comes from each network's banner that changes, and only from there.
    EXPECT_THAT(Heard(), ElementsAre("before true", "set true", "visibility true", "set true", "before false",
                                     "set false", "set false", "visibility false", "before false", "visibility false"));

    EXPECT_TRUE(ads.ShowPopupIfReady("menu"));
    EXPECT_THAT(Asked(2), ElementsAre("popup 'menu'")) << "the popup hears where it is shown";
}

TEST_F(ManagersTest, WhatIsOnTheScreenAndTheBannerTakenDownGoThroughTheLiveOperations) {
    // The only network has no format at all, so whatever is answered with true below comes from
    // the manager's overrides.
    IAds& ads = Start("!OwnLiveManager {Adverts: '#First'}", {""});
    TakeErrors();
    ads.SetHasRemoveAds(true);
    EXPECT_TRUE(ads.IsRewardedVideoVisible() && ads.IsBannerSetToVisible()) << "remove-ads hides nothing that is up";
    // The interstitial query is not overridden, so it falls back to the network, which has none.
    EXPECT_FALSE(ads.IsInterstitialVisible());
    ads.HideBanner(BannerPosition::Bottom);
    Cast<AAdsManager>(&ads)->DestroyBanner();
    ads.GetOfferWallCurrencyUpdate();
    // The calls arrive in the order they were made, with remove-ads still on.
    EXPECT_THAT(Cast<OwnLiveManager>(&ads)->Asked, ElementsAre("hide", "destroy", "currency"));
    EXPECT_FALSE(Cast<AAdsManager>(&ads)->PreloadBanner(BannerPosition::Bottom, BannerSize::Normal)) << "no banner";
}

}  // namespace
}  // namespace Korrin
