#include "Entities/Economy/LocalOfferManager.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/OfferHandlers.h"
#include "Entities/Rewards/RewardTest.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"

namespace Entities {
namespace {

using enum OfferPurchaseFailureReason;

constexpr const char* OFFERS = R"(assets:
  Chest: !OfferDefinitionProvider
    PricingData: {PricingType: Advert, AdvertCount: 3}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 70}]}
  Broken: !OfferDefinitionProvider
    PricingData: {PricingType: Advert, AdvertCount: 3}
    RewardGenerator: !BundleDefinition {Records: [!AvatarRewardPreset {}]}
)";

/// The game's advert offers that need three videos, bought through the handler that the offer service finds.
class SkipOfferTest : public RewardTest {
public:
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
};

TEST_F(SkipOfferTest, EveryWayAMultiAdvertSkipCanEnd) {
    struct Case {
        const char* Name;
        std::string Offer = "Chest";
        int WatchedBefore = 0;
        AdSkipOverride Choice = AdSkipOverride::NoOverride;
        bool AdsRemoved = true;  // Then the skip-it service offers only the skip.
        int Tickets = 1;
        PurchaseState State = PurchaseState::Success;
        std::optional<OfferPurchaseFailureReason> Reason;
        int TicketsAfter = 0;
        int WatchedAfter = 1;
        bool Paid = false;
        bool Running = false;
    };
    const Case cases[] = {
        {.Name = "an early skip counts one video and ends its purchase"},
        {.Name = "the last skip pays and starts the count again", .WatchedBefore = 2, .WatchedAfter = 0, .Paid = true},
        {.Name = "a last skip whose reward cannot be paid spends nothing",
         .Offer = "Broken",
         .WatchedBefore = 2,
         .State = PurchaseState::Failed,
         .Reason = ClaimingRewardFailed,
         .TicketsAfter = 1,
         .WatchedAfter = 2},
        {.Name = "without a ticket the video plays, even with adverts removed",
         .Tickets = 0,
         .State = PurchaseState::Pending,
         .WatchedAfter = 0,
         .Running = true},
        {.Name = "a player who chose the skip pays with it unasked",
         .Choice = AdSkipOverride::Skip,
         .AdsRemoved = false},
        {.Name = "a chosen skip without a ticket fails",
         .Choice = AdSkipOverride::Skip,
         .AdsRemoved = false,
         .Tickets = 0,
         .State = PurchaseState::Failed,
         .Reason = InsufficientFunds,
         .WatchedAfter = 0},
        {.Name = "a player who chose the video watches it and keeps the ticket",
         .Choice = AdSkipOverride::Video,
         .State = PurchaseState::Pending,
         .TicketsAfter = 1,
         .WatchedAfter = 0,
         .Running = true},
    };
    const Weak<AOfferHandler> handler = Offers().TryGetPurchaseHandler(Offer("Chest").Get());
    ASSERT_TRUE(Cast<AdvertWithSkipOfferHandler>(handler));
    const auto& skipper = *Cast<AdvertWithSkipOfferHandler>(handler);
    int changes = 0, purchases = 0;
    handler->StateChangedSignal.AddListener(handler, [&changes] { ++changes; });
    Offers().OfferPurchased.AddListener(handler, [&purchases](auto&&...) { ++purchases; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<IOffer> offer = Offer(c.Offer);
        Ads().SetForceRemoveAds(c.AdsRemoved);
        Pocket("SkipIts")->Set(c.Tickets);
        Watched().ResetWatchedCount(offer->OfferID());
        for (int i = 0; i < c.WatchedBefore; ++i) Watched().IncrementWatchedCount(offer->OfferID());
        offer->SetAdSkipOverride(c.Choice);
        const int coins = Balance("Coins");

        ASSERT_EQ(Offers().TryGetPurchaseHandler(offer.Get()), handler);
        changes = purchases = 0;
        const auto context = New<PurchaseContext>("shelf");
        handler->TryPurchaseOffer(offer, context, PurchaseCallback(handler, [](const Ref<PurchaseContext>&) {}));

        EXPECT_EQ(context->State(), c.State);
        if (c.Reason) EXPECT_EQ(context->FailureReason(), *c.Reason);
        EXPECT_EQ(Balance("SkipIts"), c.TicketsAfter);
        EXPECT_EQ(Watched().GetWatchedCount(offer->OfferID()), c.WatchedAfter);
        EXPECT_EQ(Balance("Coins") - coins, c.Paid ? 70 : 0);
        EXPECT_EQ(purchases, c.Paid ? 1 : 0);
        EXPECT_EQ(skipper.IsPurchaseRunning(), c.Running);
        if (!c.Running) EXPECT_GE(changes, 1) << "the views hear that the purchase has ended";

        if (c.Running) {
            Play().Wait(5);  // The video plays to its end and counts.
            EXPECT_EQ(Watched().GetWatchedCount(offer->OfferID()), c.WatchedAfter + 1);
            EXPECT_FALSE(skipper.IsPurchaseRunning());
        }
        offer->SetAdSkipOverride(AdSkipOverride::NoOverride);
    }
    TakeErrors();
}

}  // namespace
}  // namespace Entities
