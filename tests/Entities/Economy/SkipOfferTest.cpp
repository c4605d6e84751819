/*
 * Buys advert-priced offers in a booted game and checks what a purchase does to tickets, watched
 * counts, coins and the running state. An offer is loaded by name, its handler is looked up
 * through the offer manager, and the outcome is read from the PurchaseContext, the callback and
 * the signals. A held SkipIts ticket can stand in for a video; otherwise the local mediation
 * network shows one, and game time must run before it ends. Some tests dispatch the advert signals
 * by hand to fix the order of closing, completing and failing. The last test hands the handlers an
 * offer of a foreign class.
 */
#include "App/StandIns/LocalMediation.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/OfferHandlers.h"
#include "Entities/Rewards/RewardTest.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/Mediation/IMediationSdk.h"
#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinition.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"

namespace Entities {
namespace {

using App::LocalMediation;
using enum OfferPurchaseFailureReason;

// Chest and Broken need three adverts, so a watched count of 2 puts them one step from paying.
// Single gives no AdvertCount and pays after one video. Broken's avatar reward names no avatar,
// and claiming it fails, which lets a test reach the payout step and see it refused.
constexpr const char* OFFERS = R"(assets:
  Chest: !OfferDefinitionProvider
    PricingData: {PricingType: Advert, AdvertCount: 3}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 70}]}
  Single: !OfferDefinitionProvider
    PricingData: {PricingType: Advert}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 70}]}
  Broken: !OfferDefinitionProvider
    PricingData: {PricingType: Advert, AdvertCount: 3}
    RewardGenerator: !BundleDefinition {Records: [!AvatarRewardPreset {}]}
)";

/// An offer of the framework's that is none of the game's.
class PlainOffer final : public ABaseOfferDefinition {
public:
    using ABaseOfferDefinition::ABaseOfferDefinition;
};

/// The game's advert offers that need three videos, bought through the handler that the offer service finds.
class SkipOfferTest : public RewardTest {
public:
    // The content must be added before Boot, because it is registered just before the game
    // launches.
    SkipOfferTest() {
        AddContent("Shop/Tests", OFFERS);
        Boot();
    }

    static LocalOfferManager& Offers() { return *Cast<LocalOfferManager>(AGame::Service<OfferManager>().Get()); }
    static Ref<IOffer> Offer(const std::string& name) {
        return Cast<IOffer>(Assets::Load<OfferDefinitionProvider>("Shop/Tests/" + name)->GetCurrentBaseOffer());
    }
    static IOfferAdWatchedCache& Watched() { return *OfferGlobalData::Instance()->OfferAdWatchedCache(); }
    static IAds& Ads() { return *AGame::Service<IAds>(); }
    // Gives access to the simulated network behind the adverts, so that a test can make loading a
    // video fail.
    static LocalMediation& Network() { return *Cast<LocalMediation>(IMediationSdk::Installed()); }
};

TEST_F(SkipOfferTest, AHeldSkipitPaysAtOnceAndWithoutOneTheVideoPlays) {
    // The defaults describe an early skip: one ticket is spent (1 to 0), one video is counted (0
    // to 1), nothing is paid and the callback stays silent. A row names only what differs from
    // that, so changing a default changes the meaning of the rows that leave it out.
    struct Case {
        const char* Name;
        std::string Offer = "Chest";
        int WatchedBefore = 0;
        AdSkipOverride Choice = AdSkipOverride::NoOverride;
        int Tickets = 1;
        LocalMediation::Failure Network = LocalMediation::Failure::None;
        PurchaseState State = PurchaseState::Success;
        std::optional<OfferPurchaseFailureReason> Reason;
        std::optional<PurchaseState> Heard;  ///< What the caller heard; none when it was not called.
        int TicketsAfter = 0;
        int WatchedAfter = 1;
        bool Paid = false;
        bool Running = false;
    };
    // The second row starts at 2 watched; the skip makes 3, which meets AdvertCount, so 70 coins
    // are paid and the count returns to 0. The Broken row reaches the same point, but its claim
    // fails, so the ticket and the count of 2 both stay. Successful skips leave Heard empty, while
    // a video that starts reports Success before it has been watched.
    const Case cases[] = {
        {.Name = "an early skip counts one video at once, unasked, and ends its purchase"},
        {.Name = "the last skip pays within the call and starts the count again",
         .WatchedBefore = 2,
         .WatchedAfter = 0,
         .Paid = true},
        {.Name = "a player who chose the skip pays with it", .Choice = AdSkipOverride::Skip},
        {.Name = "a last skip whose reward cannot be paid spends nothing",
         .Offer = "Broken",
         .WatchedBefore = 2,
         .State = PurchaseState::Failed,
         .Reason = ClaimingRewardFailed,
         .Heard = PurchaseState::Failed,
         .TicketsAfter = 1,
         .WatchedAfter = 2},
        {.Name = "without a ticket the video plays, and its showing is the answer",
         .Tickets = 0,
         .Heard = PurchaseState::Success,
         .WatchedAfter = 0,
         .Running = true},
        {.Name = "a chosen skip without a ticket plays the video",
         .Choice = AdSkipOverride::Skip,
         .Tickets = 0,
         .Heard = PurchaseState::Success,
         .WatchedAfter = 0,
         .Running = true},
        {.Name = "a player who chose the video watches it and keeps the ticket",
         .Choice = AdSkipOverride::Video,
         .Heard = PurchaseState::Success,
         .TicketsAfter = 1,
         .WatchedAfter = 0,
         .Running = true},
        {.Name = "a video that does not load fails, and nothing stays running",
         .Tickets = 0,
         .Network = LocalMediation::Failure::NoFill,
         .State = PurchaseState::Failed,
         .Reason = VideoNotLoaded,
         .Heard = PurchaseState::Failed,
         .WatchedAfter = 0},
    };
    // One handler serves the whole table. It is found through Chest here, and the loop asserts
    // that the row's own offer leads to the same one, since the listeners below are attached to
    // this handler alone.
    const Weak<AOfferHandler<>> handler = Offers().TryGetPurchaseHandler(Offer("Chest").Get());
    ASSERT_TRUE(Cast<AdvertWithSkipOfferHandler>(handler));
    const auto& skipper = *Cast<AdvertWithSkipOfferHandler>(handler);
    int changes = 0, purchases = 0;
    handler->StateChangedSignal.AddListener(handler, [&changes] { ++changes; });
    Offers().OfferPurchased.AddListener(handler, [&purchases](auto&&...) { ++purchases; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<IOffer> offer = Offer(c.Offer);
        Network().FailWith(c.Network);
        Play().Wait(0.5);  // The network fills again, or empties.
        // The rows share one game, so tickets and the watched count are set outright instead of
        // relying on what the previous row left.
        Pocket("SkipIts")->Set(c.Tickets);
        Watched().ResetWatchedCount(offer->OfferID());
        for (int i = 0; i < c.WatchedBefore; ++i) Watched().IncrementWatchedCount(offer->OfferID());
        // The choice is stored on the offer, not passed with the purchase, so the end of the loop
        // puts it back to NoOverride.
        offer->SetAdSkipOverride(c.Choice);
        const int coins = Balance("Coins");

        ASSERT_EQ(Offers().TryGetPurchaseHandler(offer.Get()), handler);
        // Zeroed after the setup, so that a signal raised while the row was being prepared is not
        // counted.
        changes = purchases = 0;
        const auto context = New<PurchaseContext>("shelf");
        // An optional tells a callback that never ran from one that ran with some state.
        std::optional<PurchaseState> heard;
        handler->TryPurchaseOffer(
            offer, context, PurchaseCallback(handler, [&heard](const Ref<PurchaseContext>& c) { heard = c->State(); }));

        // No frame has run since the purchase call, so these checks show what it did before
        // returning. For a video that has just started, the state is already Success although
        // nothing has been counted or paid.
        EXPECT_EQ(context->State(), c.State);
        if (c.Reason) EXPECT_EQ(context->FailureReason(), *c.Reason);
        EXPECT_EQ(heard, c.Heard);
        EXPECT_EQ(Balance("SkipIts"), c.TicketsAfter);
        EXPECT_EQ(Watched().GetWatchedCount(offer->OfferID()), c.WatchedAfter);
        // Compared with the balance taken before the purchase, because coins paid by earlier rows
        // stay in the pocket.
        EXPECT_EQ(Balance("Coins") - coins, c.Paid ? 70 : 0);
        EXPECT_EQ(purchases, c.Paid ? 1 : 0);
        EXPECT_EQ(skipper.IsPurchaseRunning(), c.Running);
        if (!c.Running) EXPECT_GE(changes, 1) << "the views hear that the purchase has ended";

        if (c.Running) {
            // The watched count rises from 0 to 1 only now, and the ticket balance must not move:
            // a video that was started never costs a ticket as well.
            Play().Wait(5);  // The video plays to its end and counts; its closing ends the purchase.
            EXPECT_EQ(Watched().GetWatchedCount(offer->OfferID()), c.WatchedAfter + 1);
            EXPECT_EQ(Balance("SkipIts"), c.TicketsAfter);
            EXPECT_FALSE(skipper.IsPurchaseRunning());
        }
        offer->SetAdSkipOverride(AdSkipOverride::NoOverride);
    }
    // The last row leaves the network refusing to fill. The failing rows may also have logged
    // errors, and one left untaken would fail the fixture's destructor.
    Network().FailWith(LocalMediation::Failure::None);
    TakeErrors();
}

TEST_F(SkipOfferTest, ASingleVideoPaysWhenItCompletesAndAnotherLocationIsRefused) {
    const Ref<IOffer> offer = Offer("Single");
    const Weak<AOfferHandler<>> handler = Offers().TryGetPurchaseHandler(offer.Get());
    const auto& skipper = *Cast<AdvertWithSkipOfferHandler>(handler);
    // With no ticket in the pocket the purchase has to take the video route.
    Pocket("SkipIts")->Set(0);
    int purchases = 0;
    Offers().OfferPurchased.AddListener(handler, [&purchases](auto&&...) { ++purchases; });
    const int coins = Balance("Coins");

    const auto context = New<PurchaseContext>("shelf");
    handler->TryPurchaseOffer(offer, context, PurchaseCallback(handler, [](const Ref<PurchaseContext>&) {}));
    ASSERT_TRUE(skipper.IsPurchaseRunning());
    // Completes a video at a location other than the context's "shelf". The handler logs the
    // mismatch and keeps waiting; TakeErrors both compares that message and removes it.
    Ads().OnRewardedVideoCompletedSignal.Dispatch("elsewhere", nullptr);
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{"Advert location IDs dont match! current shelf, received: elsewhere"});
    EXPECT_TRUE(skipper.IsPurchaseRunning()) << "only its own video ends the purchase";

    // The refusal is written to the second context, so the first keeps its own outcome and can
    // still end in Success below.
    const auto second = New<PurchaseContext>("shelf");
    handler->TryPurchaseOffer(offer, second, PurchaseCallback(handler, [](const Ref<PurchaseContext>&) {}));
    EXPECT_EQ(second->FailureReason(), ExistingPurchasePending);

    // Now the real video completes. One payment of 70 coins shows that neither the stray
    // completion nor the refused attempt paid anything.
    Play().Wait(5);
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(Balance("Coins") - coins, 70);
    EXPECT_EQ(context->State(), PurchaseState::Success);
    EXPECT_FALSE(skipper.IsPurchaseRunning());
}

TEST_F(SkipOfferTest, AClosedVideoKeepsItsPurchaseForTheDelayAndOneThatFailsToShowEndsIt) {
    const Ref<IOffer> offer = Offer("Single");
    const Weak<AOfferHandler<>> handler = Offers().TryGetPurchaseHandler(offer.Get());
    const auto& skipper = *Cast<AdvertWithSkipOfferHandler>(handler);
    // The waits further down are chosen around this value: 0.3 seconds falls inside the delay and
    // 0.6 outside it. If the delay changes, they must change too.
    ASSERT_EQ(skipper.OnCloseDispatchDelay(), 0.5f);
    Pocket("SkipIts")->Set(0);
    int purchases = 0;
    Offers().OfferPurchased.AddListener(handler, [&purchases](auto&&...) { ++purchases; });
    // Call this only when no purchase is running. A refused second attempt leaves the first one
    // running, so the result would be true without anything new having started.
    const auto buy = [&] {
        handler->TryPurchaseOffer(offer, New<PurchaseContext>("shelf"),
                                  PurchaseCallback(handler, [](const Ref<PurchaseContext>&) {}));
        return skipper.IsPurchaseRunning();
    };

    ASSERT_TRUE(buy());
    Ads().OnRewardedVideoVisibleChangeSignal.Dispatch("shelf", true);
    Ads().OnRewardedVideoVisibleChangeSignal.Dispatch("elsewhere", false);
    // Closing does not end the purchase at once, because the completion may arrive after the
    // close. The handler holds on to it for the dispatch delay.
    Ads().OnRewardedVideoVisibleChangeSignal.Dispatch("shelf", false);
    EXPECT_TRUE(skipper.IsPurchaseRunning());
    Ads().OnRewardedVideoCompletedSignal.Dispatch("shelf", nullptr);
    EXPECT_EQ(purchases, 1) << "a completion just after the close still pays";
    EXPECT_FALSE(skipper.IsPurchaseRunning());
    // The signals above were dispatched by hand while the network's own video was still playing.
    // It has to finish before the next purchase, or its late signals would reach that one.
    Play().Wait(5);  // The video itself ends, with nothing left to pay.
    EXPECT_EQ(purchases, 1);

    ASSERT_TRUE(buy());
    Ads().OnRewardedVideoVisibleChangeSignal.Dispatch("shelf", false);
    Play().Wait(0.3);
    EXPECT_TRUE(skipper.IsPurchaseRunning());
    Play().Wait(0.3);
    EXPECT_FALSE(skipper.IsPurchaseRunning()) << "cleared once the delay has passed";
    Play().Wait(5);
    EXPECT_EQ(purchases, 1) << "a completion after the delay finds no purchase";

    ASSERT_TRUE(buy());
    // The location is not "shelf", yet the purchase ends: unlike a completion or a close, a
    // failure to display is not matched by location.
    Ads().OnRewardedVideoFailedToDisplaySignal.Dispatch("anywhere", nullptr);
    EXPECT_FALSE(skipper.IsPurchaseRunning());
    Play().Wait(5);
    EXPECT_EQ(purchases, 1);
    TakeErrors();
}

TEST_F(SkipOfferTest, TheHandlersClaimOnlyTheGamesOffers) {
    struct Case {
        PricingType Type;
        bool RaisesFailure;  ///< The simple handlers tell the offer service's listeners; the skip handler does not.
    };
    const Case cases[] = {{PricingType::Free, true},
                          {PricingType::Variable, true},
                          {PricingType::VirtualCurrency, true},
                          {PricingType::AdvertVirtualCurrency, true},
                          {PricingType::Advert, false}};
    // Calls TryClaimReward on the concrete handler, so the type check is reached without a price
    // or a video coming first. FAIL returns from this lambda only; the caller's checks then fail
    // too, since nothing was heard.
    const auto claim = [](AOfferHandler<>& handler, const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context,
                          const PurchaseCallback& done) {
        if (auto* h = dynamic_cast<FreeCurrencyOfferHandler*>(&handler)) return h->TryClaimReward(offer, context, done);
        if (auto* h = dynamic_cast<VariableOfferHandler*>(&handler)) return h->TryClaimReward(offer, context, done);
        if (auto* h = dynamic_cast<VirtualCurrencyOfferHandler*>(&handler))
            return h->TryClaimReward(offer, context, done);
        if (auto* h = dynamic_cast<AdvertOfferHandler*>(&handler)) return h->TryClaimReward(offer, context, done);
        if (auto* h = dynamic_cast<AdvertWithSkipOfferHandler*>(&handler))
            return h->TryClaimReward(offer, context, done);
        FAIL() << "no game handler";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Type));
        // The handler is found by the pricing type, so an offer of a foreign class still reaches
        // it and has to be turned away at the claim.
        const Ref<IBaseOffer> offer = New<PlainOffer>("Plain", PricingData(c.Type));
        const Weak<AOfferHandler<>> handler = Offers().TryGetPurchaseHandler(offer.Get());
        ASSERT_TRUE(handler);
        if (c.Type == PricingType::Advert) EXPECT_TRUE(Cast<AdvertWithSkipOfferHandler>(handler)) << "listed first";
        int failures = 0;
        handler->OfferPurchaseFailed.AddListener(handler, [&failures](auto&&...) { ++failures; });
        const auto context = New<PurchaseContext>("shelf");
        Ref<PurchaseContext> heard;
        claim(*handler, offer, context,
              PurchaseCallback(handler, [&heard](const Ref<PurchaseContext>& c) { heard = c; }));
        // Compares the references: the callback must receive the very context that was passed in,
        // with the failure written to it.
        EXPECT_EQ(heard, context);
        EXPECT_EQ(context->State(), PurchaseState::Failed);
        EXPECT_EQ(context->FailureReason(), InvalidOfferType);
        EXPECT_EQ(failures, c.RaisesFailure ? 1 : 0);
    }
}

}  // namespace
}  // namespace Entities
