/*
 * Buys a rewarded offer whose videos can each be watched or paid for with a ticket, and checks
 * what the caller hears, what is granted and that the handler ends idle. Open boots the game and
 * puts the handler in the scene, Buy starts an attempt, and Answer taps a button of the bubble
 * that asks. An attempt may end inside Buy or stay pending until the bubble or the video is done,
 * so the tests let play time pass before they look again. Open has to come before Buy, because it
 * fills in the handler pointer. The price bubble has a test that shows it through the bubble
 * manager, without a purchase.
 */
#include "App/StandIns/LocalMediation.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/GameTest.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/Mediation/IMediationSdk.h"
#include "Korrin/Adverts/Views/SkipVideoButton/SkipVideoButtons.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/InfoBubbles/InfoBubbleManager.h"
#include "Korrin/Skipits/AAdvertWithSkipHandler.h"
#include "Korrin/Skipits/SkipitsManager.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"

namespace Entities {
namespace {

using App::LocalMediation;
using enum OfferPurchaseFailureReason;

/// Sold for rewarded videos.
class VideoOffer final : public IBaseOffer {
public:
    explicit VideoOffer(int videos) { _pricing.SetAdvertCount(videos); }

    // The ID comes from the advert count, so three videos give "videos3". Watched videos are
    // counted under this ID, which lets a new offer object with the same count carry on where an
    // earlier one stopped.
    std::string OfferID() const override { return fmt::format("videos{}", _pricing.AdvertCount()); }
    PricingType GetPricingType() const override { return _pricing.GetPricingType(); }
    ProductID GetProductID() const override { return {}; }
    CurrencyAmount Price() const override { return {}; }
    std::vector<CurrencyAmount> Prices() const override { return {}; }
    const PricingData& GetPricingData() const override { return _pricing; }
    Signal<>& OnStateChangedSignal() override { return _changed; }
    bool IsAvailable() const override { return true; }

private:
    PricingData _pricing{PricingType::Advert};
    // Nothing here dispatches it; it exists because OnStateChangedSignal has to return a reference
    // to a living signal.
    Signal<> _changed;
};

/// Grants at once, and asks above an object of the test's choosing.
class VideoOfferHandler final : public AAdvertWithSkipHandler<VideoOffer> {
    REFLECTED(VideoOfferHandler);

public:
    // Never reset within a test, so the expectations below are running totals.
    int Granted = 0;
    Weak<SceneObject> Target;

protected:
    // Reports the claim before returning, so an attempt paid with a ticket can reach Success while
    // the caller is still inside TryPurchaseOffer.
    void TryClaimReward(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                        const PurchaseCallback& onClaimed) override {
        ++Granted;
        onClaimed(context);
    }
    SceneObject* BubbleTarget(const PurchaseContext&) const override { return Target.Get(); }
};

REFLECT(VideoOfferHandler, ABaseAdvertWithSkipHandler) {}

class AdvertWithSkipTest : public GameTest {
public:
    AdvertWithSkipTest() {
        // The shelf carries the handler, and its child Display is the object that bubbles are
        // placed at. The skip-it service is left to Open, since its switches differ between tests.
        AddContent("Tests/Offers", R"(
assets:
  Data: !OfferGlobalData {AdWatchedCountVariable: Tests/Offers/Watched}
  Watched: !OfferAdWatchedPlayerPrefsVariable {UniqueSaveID: watched}
  Shelf:
    components: [!Canvas {Mode: Camera, SortingOrder: 900}, !MoveCanvasToWindowCamera {}, !VideoOfferHandler {}]
    children: [{name: Display, components: [!RectTransform {Size: [300, 80], Position: [0, -200]}]}])");
    }

    /// With the switches of the skip-it service as the framework sets them, and these.
    void Open(const std::string& switches = "") {
        // The switches are pasted behind the last field inside the braces, so a text that is not
        // empty has to begin with a comma, as in ", ForceDisableCurrencySkip: true". Content is
        // added before Boot so that the services start with it.
        AddContent("Services/Skipits",
                   "components: [!SkipitsManager {Currency: Currencies/SkipIts, InfoBubbleTemplate: Ui/SkipitBubble" +
                       switches + "}]");
        Boot();
        SceneObject& shelf = Instantiate(*Assets::Load<SceneObject>("Tests/Offers/Shelf"));
        _handler = shelf.GetComponent<VideoOfferHandler>();
        _handler->Target = &shelf.Child(0);
        _handler->Initialize();
        Play().Wait(0.1);
    }

    /// An attempt at that location; gives the context that the caller heard.
    Ref<PurchaseContext> Buy(int videos = 1, const std::string& location = "shelf") {
        Ref<PurchaseContext> heard;
        _handler->TryPurchaseOffer(
            New<VideoOffer>(videos), New<PurchaseContext>(location),
            PurchaseCallback(_handler, [&heard](const Ref<PurchaseContext>& context) { heard = context; }));
        // The context is shared with the handler, so a test can keep it and read a later state
        // from it: one that is Pending here can be Success once the bubble is answered.
        return heard;
    }

    static CurrencyPocket& Tickets() {
        return *AGame::Service<ICurrencyManager>()->GetCurrencyPocket(CurrencyGlobalData::Instance()->SkipIts);
    }
    static IAds& Ads() { return *AGame::Service<IAds>(); }
    static SkipitsManager& Skipits() { return *AGame::Service<SkipitsManager>(); }
    static LocalMediation& Network() { return *Cast<LocalMediation>(IMediationSdk::Installed()); }
    /// Answers the bubble, and lets it hide.
    void Answer(const std::string& button) {
        Play().WaitFor(button);
        Play().Tap(button);
        Play().Wait(0.5);
    }

protected:
    // Null until Open has run. The shelf in the scene owns the handler, so this reference does not
    // keep it alive.
    Weak<VideoOfferHandler> _handler;
};

TEST_F(AdvertWithSkipTest, ASkipPaysAtOnceAndLeavesTheHandlerIdle) {
    Open();
    Ads().SetForceRemoveAds(true);  // Skip is the only way.
    Tickets().Add(1);
    // One video and one ticket: the whole attempt runs inside Buy, the ticket count goes from 1 to
    // 0 and no bubble asks.
    const Ref<PurchaseContext> paid = Buy();
    EXPECT_EQ(paid->State(), PurchaseState::Success);
    EXPECT_EQ(_handler->Granted, 1);
    EXPECT_EQ(Tickets().Value(), 0);
    EXPECT_FALSE(_handler->IsPurchaseRunning());

    // Keep as written: with remove-ads forced and no ticket left, the attempt fails for want of one.
    const Ref<PurchaseContext> refused = Buy();
    EXPECT_TRUE(refused->HasFailed());
    EXPECT_EQ(refused->FailureReason(), InsufficientFunds);
    EXPECT_EQ(_handler->Granted, 1);
    EXPECT_FALSE(_handler->IsPurchaseRunning());
}

TEST_F(AdvertWithSkipTest, ThreeVideosMayBePaidInAnyMixAndEveryEarlySkipEndsItsPurchase) {
    Open();
    Ads().SetForceRemoveAds(true);
    Tickets().Add(2);
    // Success means here that one of the three videos was paid for, not that the reward was given.
    // Two tickets cover two of them, so Granted is still 0 after both attempts.
    EXPECT_EQ(Buy(3)->State(), PurchaseState::Success);
    EXPECT_FALSE(_handler->IsPurchaseRunning()) << "no video will close to end it";
    EXPECT_EQ(Buy(3)->State(), PurchaseState::Success) << "not refused as a purchase still pending";
    EXPECT_FALSE(_handler->IsPurchaseRunning());
    EXPECT_EQ(_handler->Granted, 0);

    // The last one is a video.
    Ads().SetForceRemoveAds(false);
    // With adverts allowed again there is a choice to make, so this attempt waits for the bubble.
    // It is the third step, after the two tickets, and completes the offer.
    const Ref<PurchaseContext> watched = Buy(3);
    EXPECT_EQ(watched->State(), PurchaseState::Pending);
    Answer("WatchVideo");
    Play().Wait(5);
    EXPECT_EQ(_handler->Granted, 1);
    // The count goes back to zero with the grant, so the next purchase of this offer starts from
    // its first video.
    EXPECT_EQ(OfferGlobalData::Instance()->OfferAdWatchedCache()->GetWatchedCount("videos3"), 0);
    EXPECT_FALSE(_handler->IsPurchaseRunning());
}

TEST_F(AdvertWithSkipTest, TheBubbleDecidesAndEveryAnswerEndsIdle) {
    Open();
    Tickets().Add(1);
    // Both ways are open, which is why the next attempt has to ask and does not pay at once.
    EXPECT_EQ(Skipits().CurrentSkipAvailable(), VideoWithSkipType::VideoOrSkip);

    EXPECT_EQ(Buy()->State(), PurchaseState::Pending);
    EXPECT_TRUE(_handler->IsPurchaseRunning());
    // The refused second attempt must leave the first one alone: its bubble still comes up below.
    EXPECT_EQ(Buy()->FailureReason(), ExistingPurchasePending) << "while the bubble asks";
    Play().WaitFor("UseSkipit");
    // Going back ends the attempt without spending anything, so the one ticket is still there for
    // the attempt that follows.
    Play().Back();
    Play().Wait(0.5);
    EXPECT_FALSE(_handler->IsPurchaseRunning()) << "put away unanswered";
    EXPECT_EQ(_handler->Granted, 0);

    const Ref<PurchaseContext> skipped = Buy();
    Answer("UseSkipit");
    EXPECT_EQ(skipped->State(), PurchaseState::Success);
    EXPECT_EQ(_handler->Granted, 1);
    EXPECT_FALSE(_handler->IsPurchaseRunning());

    // No ticket now, yet the bubble asks, since the player may not have noticed.
    ASSERT_EQ(Tickets().Value(), 0);
    // The trailing underscore is needed because short is a keyword.
    const Ref<PurchaseContext> short_ = Buy();
    Answer("UseSkipit");
    EXPECT_EQ(short_->FailureReason(), InsufficientFunds);
    EXPECT_FALSE(_handler->IsPurchaseRunning());

    const Ref<PurchaseContext> video = Buy();
    Answer("WatchVideo");
    EXPECT_TRUE(_handler->IsPurchaseRunning()) << "the video plays";
    Play().Wait(5);
    EXPECT_EQ(_handler->Granted, 2);
    EXPECT_FALSE(_handler->IsPurchaseRunning());

    // A video closed early must free the handler but grant nothing, so the total stays at 2.
    Buy();
    Answer("WatchVideo");
    Play().WaitFor("SkipAd");
    Play().Tap("SkipAd");
    Play().Wait(1);
    EXPECT_FALSE(_handler->IsPurchaseRunning()) << "the video was closed early";
    EXPECT_EQ(_handler->Granted, 2);

    const Ref<PurchaseContext> nowhere = Buy(1, "");
    EXPECT_EQ(nowhere->FailureReason(), Unknown) << "refused before anything is asked";
    EXPECT_FALSE(_handler->IsPurchaseRunning());
    EXPECT_FALSE(App::GameState::Shows("UseSkipit"));

    // The failure strikes when the video is to be shown, so the bubble still offers it and the
    // attempt has to be ended after the answer.
    Network().FailWith(LocalMediation::Failure::Display);
    Buy();
    Answer("WatchVideo");
    Play().Wait(1);
    EXPECT_FALSE(_handler->IsPurchaseRunning()) << "the video failed to show";
    EXPECT_EQ(_handler->Granted, 2);
}

// The bubble that offers a price in place of a video: put away without a choice, it answers the press that opened it
// with nothing, once, and a later showing starts with nobody waiting.
TEST_F(AdvertWithSkipTest, APriceBubblePutAwayUnansweredAnswersItsPressWithNothing) {
    Open();
    const Ref<CurrencySkipVideoInfoBubbleController> bubbleTemplate =
        Assets::Load<SceneObject>("Ui/CurrencySkipBubble/Bubble")
            ->GetComponent<CurrencySkipVideoInfoBubbleController>();
    ASSERT_TRUE(bubbleTemplate);
    // The bubble gets two choices to offer: a video, or a price of one ticket.
    const auto options = New<CurrencySkipVideoBubbleDefinition>(
        bubbleTemplate,
        SkipOptions{New<VideoSkipRequestContext>("shelf"),
                    New<CurrencySkipRequestContext>(CurrencyAmount{CurrencyGlobalData::Instance()->SkipIts, 1})});
    InfoBubbleManager& bubbles = *AGame::Service<InfoBubbleManager>();
    std::vector<std::string> answers;
    const auto show = [&] {
        auto* bubble = Cast<CurrencySkipVideoInfoBubbleController>(
            bubbles.ShowBubble(*options, *_handler->Target, InfoBubblePlacement::TopMiddle));
        EXPECT_TRUE(bubble && bubble->IsVisible());
        // Each showing adds a listener to a bubble that the pool may hand out again. A listener
        // left over from an earlier showing would add a second entry to the answers.
        bubble->OnSelectedType.AddListener(_handler, [&](const Ref<ISkipRequestContext>& chosen) {
            // A null choice stands for a bubble that was put away without one.
            answers.push_back(chosen ? chosen->TypeName() : "nothing");
        });
        Play().Wait(0.5);
        return Weak<CurrencySkipVideoInfoBubbleController>(bubble);
    };

    const Weak<CurrencySkipVideoInfoBubbleController> bubble = show();
    bubble->HideBubble();
    // The answer is sent when the hiding has ended, not when it is asked for, so the list must
    // still be empty here.
    EXPECT_TRUE(answers.empty()) << "while it slides away";
    Play().Wait(1);
    EXPECT_FALSE(bubble->IsVisible());
    EXPECT_EQ(answers, std::vector<std::string>{"nothing"});

    // Emptied so that the single entry expected below can come from the second showing alone.
    answers.clear();
    ASSERT_EQ(show().Get(), bubble.Get()) << "the pool hands out the same bubble";
    bubble->HideBubble();
    Play().Wait(1);
    EXPECT_EQ(answers, std::vector<std::string>{"nothing"}) << "the first press is not answered again";
}

TEST_F(AdvertWithSkipTest, WithSkippingDisabledTheTicketsStayAndTheVideoPlays) {
    Open(", ForceDisableCurrencySkip: true");
    Tickets().Add(3);
    // Answer is not needed in either pass: with skipping off there is nothing to choose, so the
    // video starts by itself, even when remove-ads is forced. Two passes give two grants and all
    // three tickets remain.
    for (const bool removeAds : {false, true}) {
        Ads().SetForceRemoveAds(removeAds);
        const Ref<PurchaseContext> attempt = Buy();
        EXPECT_EQ(attempt->State(), PurchaseState::Pending) << removeAds;
        // The video has to end before the next pass, or its attempt would be refused as one still
        // pending.
        Play().Wait(5);
    }
    EXPECT_EQ(_handler->Granted, 2);
    EXPECT_EQ(Tickets().Value(), 3);
}

}  // namespace
}  // namespace Entities
