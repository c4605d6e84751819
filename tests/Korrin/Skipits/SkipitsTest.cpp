/*
 * Checks how the player gets past an advert: by watching a video, by paying a ticket, by choosing
 * between the two, or not at all. The fixture sets up a wallet, an adverts manager and a network
 * that records what it was asked to show. A test then sets the two inputs that the services hold,
 * the ticket balance and the remove-ads flag, builds a SkipitsManager with its own switches, and
 * asks it for the choice. Later tests put the same question through a button and a price display,
 * where the recorded video locations and the remaining tickets tell which way was taken.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Skipits/AdvertDisplayWithSkip.h"
#include "Korrin/Skipits/SkipitsEnabledCondition.h"
#include "Korrin/Skipits/SkipitsManager.h"
#include "Korrin/Skipits/VideoButtonWithSkip.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Korrin {
namespace {

using enum VideoWithSkipType;
using testing::Contains;
using testing::HasSubstr;

/// A network whose rewarded videos are always loaded, and which remembers where it was asked to show one.
class ReadyVideos final : public Component, public IRewardedVideoAds {
    REFLECTED(ReadyVideos);

public:
    bool IsVisible() const override { return false; }
    bool IsLoaded(std::string_view = {}) const override { return true; }
    void Load(std::string_view = {}) override {}
    bool ShowIfReady(const std::string& location, std::string_view = {}) override {
        // The location is all that a show leaves behind: no end of the video is reported, so a
        // button that plays one here hears neither of its signals.
        Shown.push_back(location);
        return true;
    }
    Ref<IAdInfo> TryGetCurrentAdInfo(std::string_view = {}) const override { return nullptr; }

    std::vector<std::string> Shown;
};

class ReadyNetwork final : public AAdverts {
    REFLECTED(ReadyNetwork);
};

REFLECT(ReadyVideos, Component) {}
REFLECT(ReadyNetwork, AAdverts) {}

class SkipitsTest : public KorrinTest {
protected:
    SkipitsTest() {
        AddContent("Settings", "!Settings {}");
        // Tickets pay for skipping; Coins are there to prove that another currency leaves the
        // choice alone.
        AddContent("Money", "assets: {Tickets: !CurrencyDefinitionInt {}, Coins: !CurrencyDefinitionInt {}}");
        AddContent("Switches", "!SkipitsConfig {EnableSkipits: true}");
        LoadGlobalData();
        AddService<BaseCurrencyManager>();
        _videos = LoadTemplate(R"(
components: [!MultiSourceAdsManager {Adverts: ["#Network"]}]
children: [{name: Network, components: [!ReadyNetwork {}, !ReadyVideos {}]}])")
                      .Child(0)
                      .GetComponent<ReadyVideos>();
    }

    /// A fresh service with these authored switches.
    SkipitsManager& Skipits(bool showInsufficient = true, bool forceDisable = false) {
        // The old service goes first, with a frame for its destruction, so that two are not
        // registered at once. A reference from an earlier call is dead after this one.
        if (const Weak<SkipitsManager> old = AGame::TryGetService<SkipitsManager>()) {
            old->Owner().Destroy();
            RunFrames();
        }
        return AddService<SkipitsManager>(
            fmt::format("{{Currency: Money/Tickets, ShowInsufficientSkipCurrency: {}, ForceDisableCurrencySkip: {}}}",
                        showInsufficient, forceDisable));
    }

    /// At the location "here", with no look.
    VideoButtonWithSkip& SpawnButton() {
        return *Spawn("components: [!Button {}, !VideoButtonWithSkip {UniqueLocationID: here}]")
                    .GetComponent<VideoButtonWithSkip>();
    }

    static ICurrencyManager& Wallet() { return *AGame::Service<ICurrencyManager>(); }
    static IAds& Ads() { return *AGame::Service<IAds>(); }
    static CurrencyAmount Of(const std::string& name, double value) {
        return {Assets::Load<ABaseCurrencyDefinition>("Money/" + name), value};
    }
    static void SetTickets(int count) { Wallet().SetCurrency(Of("Tickets", count)); }
    static int Tickets() { return Wallet().GetCurrencyPocket(Of("Tickets", 0).CurrencyDefinition())->Value(); }

    Weak<ReadyVideos> _videos;
};

TEST_F(SkipitsTest, TheChoiceFollowsRemoveAdsTheBalanceAndBothSwitches) {
    struct Case {
        bool ForceRemoveAds;
        int Tickets;
        bool ShowInsufficient;
        VideoWithSkipType Choice;
        VideoWithSkipType ChoiceWhenSkippingIsDisabled;
    };
    // With remove-ads on there is no video to offer, so the answer is Skip or Disabled; with it
    // off, a video remains in each row and a skip may join it. So 3 tickets with adverts give
    // VideoOrSkip, and Video once skipping is disabled. With 0 tickets a skip is still offered if
    // the insufficient switch is on.
    const Case cases[] = {
        {true, 1, false, Skip, Disabled},     {true, 0, true, Skip, Disabled},
        {true, 0, false, Disabled, Disabled}, {false, 3, false, VideoOrSkip, Video},
        {false, 0, true, VideoOrSkip, Video}, {false, 0, false, Video, Video},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("remove-ads {}, {} tickets, show insufficient {}", c.ForceRemoveAds, c.Tickets,
                                 c.ShowInsufficient));
        Ads().SetForceRemoveAds(c.ForceRemoveAds);
        SetTickets(c.Tickets);
        EXPECT_EQ(Skipits(c.ShowInsufficient).CurrentSkipAvailable(), c.Choice);
        EXPECT_EQ(Skipits(c.ShowInsufficient, true).CurrentSkipAvailable(), c.ChoiceWhenSkippingIsDisabled);
        // The override in the call must disable as fully as the authored switch in the check
        // before.
        EXPECT_EQ(Skipits(c.ShowInsufficient).CurrentSkipAvailable({.ForceDisableCurrencySkip = true}),
                  c.ChoiceWhenSkippingIsDisabled);
    }

    // Under remove-ads the override of the insufficient switch counts, and the price does not; with adverts it is the
    // other way round.
    Ads().SetForceRemoveAds(true);
    SetTickets(1);
    EXPECT_EQ(Skipits(false).CurrentSkipAvailable(5), Skip);
    SetTickets(0);
    // The authored switch is off and the balance is 0, so without the override this would be
    // Disabled, as in the table's third row.
    EXPECT_EQ(Skipits(false).CurrentSkipAvailable({.ShowInsufficientSkipCurrency = true}), Skip);
    Ads().SetForceRemoveAds(false);
    SetTickets(2);
    EXPECT_EQ(Skipits(false).CurrentSkipAvailable(3), Video);
    EXPECT_EQ(Skipits(false).CurrentSkipAvailable(Of("Tickets", 2)), VideoOrSkip);
    EXPECT_EQ(Skipits(false).CurrentSkipAvailable(1, {.ShowInsufficientSkipCurrency = true}), VideoOrSkip);
    SetTickets(0);
    // Here the override changes nothing, although the authored switch with the same empty balance
    // gives VideoOrSkip in the table.
    EXPECT_EQ(Skipits(false).CurrentSkipAvailable({.ShowInsufficientSkipCurrency = true}), Video);
}

TEST_F(SkipitsTest, WithoutTheAdvertServiceRemoveAdsCountsAsOff) {
    Cast<Component>(AGame::Service<IAds>().Get())->Owner().Destroy();
    RunFrames();
    SetTickets(0);
    EXPECT_EQ(Skipits(false).CurrentSkipAvailable(), Video);
    SetTickets(1);
    EXPECT_EQ(Skipits(false).CurrentSkipAvailable(), VideoOrSkip);
}

TEST_F(SkipitsTest, TheChoiceBubbleMustBeASkipItBubble) {
    // Another kind of bubble would never answer the choice, and every purchase that asks would hang.
    AddContent("Bubbles/Plain", "components: [!RectTransform {}, !SimpleInfoBubbleController {}]");
    Spawn("components: [!SkipitsManager {Currency: Money/Tickets, InfoBubbleTemplate: Bubbles/Plain}]");
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("'Bubbles/Plain' has no SkipitsBubbleController")));
}

TEST_F(SkipitsTest, TheServiceRegistersAsItWakesAndTakesTheAdvertsWhenTheyCome) {
    Cast<Component>(AGame::Service<IAds>().Get())->Owner().Destroy();
    RunFrames();
    SetTickets(1);
    // Spawned instead of added as a service, and looked up with no frame in between, so the
    // component has to register itself while it wakes.
    Spawn("components: [!SkipitsManager {Currency: Money/Tickets}]");
    const Weak<SkipitsManager> skipits = AGame::TryGetService<SkipitsManager>();
    ASSERT_TRUE(skipits) << "a plain service, with nothing to load";
    EXPECT_EQ(skipits->CurrentSkipAvailable(), VideoWithSkipType::VideoOrSkip);

    LoadTemplate(R"(
components: [!MultiSourceAdsManager {Adverts: ["#Network"]}]
children: [{name: Network, components: [!ReadyNetwork {}, !ReadyVideos {}]}])");
    // The same manager must see adverts that arrived after it: had it kept their absence, the
    // answer would stay VideoOrSkip.
    Ads().SetForceRemoveAds(true);
    EXPECT_EQ(skipits->CurrentSkipAvailable(), VideoWithSkipType::Skip);
}

TEST_F(SkipitsTest, SpendingTakesAPositiveAmountThatThePlayerHasAndSaysSo) {
    SkipitsManager& skipits = Skipits();
    int skipped = 0;
    skipits.OnAdSkipped.AddListener(&skipits, [&] { ++skipped; });
    SetTickets(2);
    // Zero and a negative amount are refused despite the 2 tickets, and 3 is one more than the
    // player has.
    for (const int refused : {0, -1, 3}) {
        EXPECT_FALSE(skipits.TryToSpendSkipit(refused)) << refused;
    }
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(Tickets(), 2);

    EXPECT_TRUE(skipits.TryToSpendSkipit(2));
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(Tickets(), 0);
    EXPECT_EQ(skipits.AvailableAmount(), 0);
    EXPECT_FALSE(skipits.HasEnoughCurrency());
    EXPECT_FALSE(skipits.TryToSpendSkipit(1));
    EXPECT_EQ(skipped, 1);
}

TEST_F(SkipitsTest, OnlyTheTicketsAndRemoveAdsAnnounceThatTheChoiceMayHaveChanged) {
    SkipitsManager& skipits = Skipits();
    int announced = 0;
    skipits.OnSkipStateChangedChanged.AddListener(&skipits, [&] { ++announced; });
    Wallet().AddCurrency(Of("Coins", 10));
    EXPECT_EQ(announced, 0);
    Wallet().AddCurrency(Of("Tickets", 1));
    EXPECT_EQ(announced, 1);
    Ads().SetForceRemoveAds(true);
    EXPECT_EQ(announced, 2);
    // Spending lowers the wallet's balance and skips an advert, yet the count rises by one, not
    // once for each.
    skipits.TryToSpendSkipit(1);
    EXPECT_EQ(announced, 3);
}

TEST_F(SkipitsTest, TheConditionReadsTheSwitchAndIsFalseWithoutTheService) {
    const auto condition = New<SkipitsEnabledCondition>();
    // The authored switch is already on, so this false comes from the missing service. The same
    // condition object turns true below, so it must look the service up when asked.
    EXPECT_FALSE(condition->GetValue());
    Skipits();
    EXPECT_TRUE(condition->GetValue());
    EXPECT_EQ(JsonSerializer::DefaultTypeName(TypeOf<SkipitsEnabledCondition>()), "SkipitsEnabledCond");
}

TEST_F(SkipitsTest, AButtonSkipsAtOnceOnlyWhenASkipIsTheOfferAndOtherwisePlaysTheVideo) {
    struct Case {
        bool ForceRemoveAds;
        int Tickets;
        bool ForceDisable;
        bool Skips;
    };
    const Case cases[] = {
        {true, 2, false, true},    // Skip
        {true, 2, true, false},    // Disabled
        {false, 2, true, false},   // Video
        {true, 0, false, false},   // Skip, but there is no ticket to pay with
        {false, 0, false, false},  // VideoOrSkip, but there is no ticket to pay with
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("remove-ads {}, {} tickets, skipping disabled {}", c.ForceRemoveAds, c.Tickets,
                                 c.ForceDisable));
        Ads().SetForceRemoveAds(c.ForceRemoveAds);
        SetTickets(c.Tickets);
        Skipits(true, c.ForceDisable);
        VideoButtonWithSkip& button = SpawnButton();
        std::vector<std::string> heard;
        button.SignalVideoSkipped.AddListener(&button, [&] { heard.emplace_back("skipped"); });
        button.SignalVideoWatched.AddListener(&button, [&] { heard.emplace_back("watched"); });
        // The network outlives the cases, so what an earlier one showed must be cleared.
        _videos->Shown.clear();

        button.ShowAd();
        if (c.Skips) {
            // A skip raises both signals, skipped before watched, so whoever waits just for the
            // video's end is served too.
            EXPECT_EQ(heard, (std::vector<std::string>{"skipped", "watched"}));
            EXPECT_TRUE(_videos->Shown.empty());
            EXPECT_EQ(Tickets(), c.Tickets - 1);
        } else {
            EXPECT_TRUE(heard.empty());
            // Without a ticket to take, the press falls back to the video, even under remove-ads,
            // and costs nothing.
            EXPECT_EQ(_videos->Shown, std::vector<std::string>{"here"});
            EXPECT_EQ(Tickets(), c.Tickets);
        }
        button.Owner().Destroy();
    }
    TakeWarnings();  // The bare buttons have no look for their availability.
}

TEST_F(SkipitsTest, WhenTheBubbleCannotAskTheButtonDoesNothing) {
    SetTickets(2);
    Skipits();  // VideoOrSkip, and there is no bubble service.
    VideoButtonWithSkip& button = SpawnButton();
    button.ShowAd();
    // With both ways on offer the player has to decide, so a button that cannot ask takes neither:
    // no video, no ticket.
    EXPECT_TRUE(_videos->Shown.empty());
    EXPECT_EQ(Tickets(), 2);
    TakeWarnings();
}

TEST_F(SkipitsTest, AnOffersAdvertPriceShowsTheChoiceAndFollowsItOnTheNextFrame) {
    Skipits(false);
    SceneObject& root = Spawn(R"(
components: [!ParentViewBehaviour {}]
children:
  - name: Price
    components: [!AdvertDisplayWithSkip {SkipitState: "#Choice"}]
    children:
      - name: Choice
        components:
          - !MultiStateObjectBehaviour
            CurrentState: Disabled
            StatePresets: [{StateID: Video}, {StateID: Skip}, {StateID: VideoOrSkip}, {StateID: Disabled}])");
    // The control starts in Disabled, so reading Video right after the view is shown proves that
    // the display sets the state at once and not on the next frame.
    root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    const AMultiStateBehaviour& choice = *root.Find("Price/Choice")->GetComponent<AMultiStateBehaviour>();
    EXPECT_EQ(choice.CurrentState(), "Video");

    SetTickets(1);
    // The new balance would allow a skip already, but the display waits for the next frame, and
    // code that reads the state at once sees the old choice.
    EXPECT_EQ(choice.CurrentState(), "Video");
    RunFrames();
    EXPECT_EQ(choice.CurrentState(), "VideoOrSkip");
    Ads().SetForceRemoveAds(true);
    RunFrames();
    EXPECT_EQ(choice.CurrentState(), "Skip");
}

}  // namespace
}  // namespace Korrin
