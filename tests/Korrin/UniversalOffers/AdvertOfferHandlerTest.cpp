/*
 * Tests how offers paid for with rewarded videos are bought, granted and refused. A purchase
 * starts with Buy and stays pending until the test sends a signal of the ad service by hand, so
 * each test decides the order in which a video completes, closes or fails. The handler runs one
 * purchase at a time, and many checks ask whether it is free again. Offers of several videos also
 * depend on watched counts, which are kept per offer ID in the preferences and outlast a restart.
 */
#include "Engine/Storage/Preferences.h"
#include "Engine/Time/Time.h"
#include "Korrin/UniversalOffers/Caches/OfferCacheVariables.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"
#include "Korrin/UniversalOffers/OfferTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AdvertOfferHandlerTest : public OfferTest {
public:
    // Prices turn the offer into one that costs both videos and currency; without them the videos
    // alone pay for it.
    static Ref<TestOffer> Video(const std::string& id, int videos = 1, std::vector<CurrencyAmount> prices = {}) {
        PricingData pricing(prices.empty() ? PricingType::Advert : PricingType::AdvertVirtualCurrency, {},
                            std::move(prices));
        pricing.SetAdvertCount(videos);
        return New<TestOffer>(id, std::move(pricing));
    }
    IAds& Ads() const { return *AGame::Service<IAds>(); }
    // The default location is the one Buy uses when none is given, so a plain Complete() or
    // Close() belongs to the running purchase.
    void Complete(const std::string& location = "shop") {
        Ads().OnRewardedVideoCompletedSignal.Dispatch(location, nullptr);
    }
    void Close(const std::string& location = "shop") {
        Ads().OnRewardedVideoVisibleChangeSignal.Dispatch(location, false);
    }
    void WaitRealSeconds(double seconds) { RunSeconds(seconds); }
    // The cache is looked up on each call, so the count is also right after RestartGame.
    static int Watched(const std::string& offerID) {
        return OfferGlobalData::Instance()->OfferAdWatchedCache()->GetWatchedCount(offerID);
    }
};

TEST_F(AdvertOfferHandlerTest, AVideoThatCompletesGrantsOnceAndFreesTheHandler) {
    const Ref<TestOffer> chest = Video("Chest");
    const Ref<PurchaseContext> context = Buy(chest);
    EXPECT_EQ(context->State(), PurchaseState::Pending);
    EXPECT_THAT(videos->Shown, ElementsAre("shop"));
    EXPECT_TRUE(advert->IsPurchaseRunning());
    // The handler is still busy with the first video, so a second offer is refused even at another
    // location.
    EXPECT_EQ(Buy(Video("Other"), "other")->FailureReason(), OfferPurchaseFailureReason::ExistingPurchasePending);

    Complete();
    // The first completion has already ended the purchase, so a repeated signal must not grant
    // again.
    Complete();
    EXPECT_THAT(purchased, ElementsAre("Chest:Pending")) << "a context of an advert stays Pending";
    EXPECT_FALSE(advert->IsPurchaseRunning());
    EXPECT_EQ(Watched("Chest"), 0) << "a one-video offer leaves the cache alone";
}

TEST_F(AdvertOfferHandlerTest, TheHandlerIsIdleAfterEveryOtherEnding) {
    const Ref<TestOffer> chest = Video("Chest");
    const struct {
        const char* Ending;
        std::function<void(AdvertOfferHandlerTest&)> End;
    } endings[] = {
        {"closed", [](AdvertOfferHandlerTest& test) { test.Close(), test.WaitRealSeconds(0.6); }},
        {"failed to display elsewhere",
         [](AdvertOfferHandlerTest& test) {
             // The purchase runs at "shop" and the failure names "revive". Unlike a completion, a
             // failed display ends the purchase whatever its location.
             test.Ads().OnRewardedVideoFailedToDisplaySignal.Dispatch("revive", nullptr);
         }},
        {"refused the claim",
         [](AdvertOfferHandlerTest& test) {
             // Refusal is switched on just for this completion, so that the purchases after it can
             // go through.
             test.advert->Log.Refuse = true;
             test.Complete();
             test.advert->Log.Refuse = false;
         }},
    };
    // Each round buys the same offer again, so a Pending state also shows that the ending before
    // it left nothing behind.
    for (const auto& [ending, end] : endings) {
        EXPECT_EQ(Buy(chest)->State(), PurchaseState::Pending) << ending;
        end(*this);
        EXPECT_FALSE(advert->IsPurchaseRunning()) << ending;
    }
    videos->Loaded = false;
    EXPECT_EQ(Buy(chest)->FailureReason(), OfferPurchaseFailureReason::VideoNotLoaded);
    EXPECT_FALSE(advert->IsPurchaseRunning());
    videos->Loaded = true;
    EXPECT_THAT(purchased, IsEmpty());
    EXPECT_EQ(Buy(chest)->State(), PurchaseState::Pending) << "and it still sells";
}

TEST_F(AdvertOfferHandlerTest, APurchaseWithoutALocationIsRefusedBeforeAnyVideo) {
    EXPECT_EQ(Buy(Video("Chest"), "")->FailureReason(), OfferPurchaseFailureReason::Unknown);
    EXPECT_THAT(videos->Shown, IsEmpty());
    EXPECT_FALSE(advert->IsPurchaseRunning());
}

TEST_F(AdvertOfferHandlerTest, TheCloseDelayIsRealTimeAndClearsOnlyItsOwnPurchase) {
    const Ref<TestOffer> chest = Video("Chest");
    Buy(chest);
    Close();
    Time::SetTimeScale(0);
    // No time passes between the close and this completion, so the close delay is still running
    // and the purchase can still be granted.
    Complete();
    EXPECT_THAT(purchased, ElementsAre("Chest:Pending")) << "a completion just after the close still counts";

    const Ref<PurchaseContext> next = Buy(chest, "second");
    // This close names the location of the first purchase while the second one runs at "second".
    // Waiting past the delay shows that neither this close nor the earlier one ends the wrong
    // purchase.
    Close("shop");
    WaitRealSeconds(0.6);
    EXPECT_TRUE(advert->IsPurchaseRunning()) << "the first video's close must not clear the second purchase";
    Close("second");
    // The delay lies between these two checks: at 0.3 s the purchase still runs, at 0.6 s it is
    // cleared.
    WaitRealSeconds(0.3);
    EXPECT_TRUE(advert->IsPurchaseRunning());
    WaitRealSeconds(0.3);
    EXPECT_FALSE(advert->IsPurchaseRunning()) << "with the game's clock stopped";
    Time::SetTimeScale(1);
}

TEST_F(AdvertOfferHandlerTest, AnOfferOfThreeVideosIsGrantedAtTheThirdAcrossPurchasesAndRestarts) {
    for (int video = 1; video <= 2; ++video) {
        // A new offer object is made for every purchase, so progress can only be carried by the
        // offer ID.
        Buy(Video("Bundle", 3));
        Complete();
        Close();
        WaitRealSeconds(0.6);
        EXPECT_EQ(Watched("Bundle"), video);
        EXPECT_THAT(purchased, IsEmpty());
    }
    // Two of the three videos are stored by now. The third, bought after the restart, reaches the
    // total, grants the offer and sets the count back to 0 for the next round.
    RestartGame();
    Buy(Video("Bundle", 3));
    Complete();
    EXPECT_THAT(purchased, ElementsAre("Bundle:Pending"));
    EXPECT_EQ(Watched("Bundle"), 0);
}

TEST_F(AdvertOfferHandlerTest, WatchedCountsAreOneTextInThePreferencesAndABadOneStartsOver) {
    auto& cache = dynamic_cast<OfferAdWatchedPlayerPrefsVariable&>(*OfferGlobalData::Instance()->OfferAdWatchedCache());
    const std::string key = cache.SaveID();
    OfferGlobalData::Instance()->OfferAdWatchedCache()->IncrementWatchedCount("Bundle");
    OfferGlobalData::Instance()->OfferAdWatchedCache()->IncrementWatchedCount("Bundle");
    EXPECT_EQ(Preferences::GetString(key), R"({"d":[{"id":"Bundle","c":2}]})");
    // Written past the cache, so the 5 can only come from reading the stored text again and not
    // from the 2 held in memory.
    Preferences::SetString(key, R"({"d":[{"id":"Bundle","c":5}]})");
    EXPECT_EQ(cache.LoadValue().GetWatchedCount("Bundle"), 5);
    // Clear drops the value in memory and leaves the stored text, which the next read picks up.
    cache.Clear();
    EXPECT_EQ(Watched("Bundle"), 5) << "read anew after a reset of the asset";
    // "Pair" has no entry, and resetting it must not add one with a count of 0.
    cache.ResetWatchedCount("Pair");
    EXPECT_EQ(Preferences::GetString(key), R"({"d":[{"id":"Bundle","c":5}]})") << "written unchanged";

    // The cache is also a variable of all the counts.
    IVariable<OfferAdWatchedData>& variable = *OfferGlobalData::Instance()->OfferAdWatchedCache();
    int changes = 0;
    variable.OnChangedEvent.Add({Self(), [&] { ++changes; }});
    OfferAdWatchedData counts = variable.GetValue();
    counts.SetWatchedCount("Pair", 1);
    variable.SetValue(counts);
    // The same counts a second time are no change, so the event stays at one call.
    variable.SetValue(counts);
    EXPECT_EQ(changes, 1) << "a change is signalled once";
    EXPECT_EQ(Preferences::GetString(key), R"({"d":[{"id":"Bundle","c":5},{"id":"Pair","c":1}]})");
    cache.IncrementWatchedCount("Pair");
    cache.ResetWatchedCount("Nobody");
    EXPECT_EQ(changes, 2) << "an edit through the cache is told, and one that changes nothing is not";
    EXPECT_EQ(Preferences::GetString(key), R"({"d":[{"id":"Bundle","c":5},{"id":"Pair","c":2}]})");
    // The restart makes the cache read this text afresh; it can't be parsed, so the counts start
    // at zero with a warning instead of failing.
    Preferences::SetString(key, "{not json");
    RestartGame();
    EXPECT_EQ(Watched("Bundle"), 0);
    EXPECT_THAT(TakeWarnings(), testing::Contains(HasSubstr("could not be read")));
    OfferGlobalData::Instance()->OfferAdWatchedCache()->ResetWatchedCount("Nobody");
    EXPECT_EQ(Preferences::GetString(key), R"({"d":[]})")
        << "an edit that changes nothing still writes over a bad text";
}

TEST_F(AdvertOfferHandlerTest, WithNothingStoredTheCountsStartFromTheAuthoredInitialValue) {
    const Ref<OfferAdWatchedPlayerPrefsVariable> counts = LoadText<OfferAdWatchedPlayerPrefsVariable>(
        "!OfferAdWatchedPlayerPrefsVariable {UniqueSaveID: seeded, InitialValue: {Data: [{OfferId: Pair, Count: 1}]}}");
    // Nothing is stored under this ID yet, so the authored count of 1 applies.
    EXPECT_EQ(counts->GetWatchedCount("Pair"), 1);
    // Now a text is stored, and the initial value no longer applies even though that text holds no
    // counts.
    Preferences::SetString(counts->SaveID(), "null");
    counts->Clear();
    EXPECT_EQ(counts->GetWatchedCount("Pair"), 0) << "a stored text that reads as nothing is an empty value";
}

TEST_F(AdvertOfferHandlerTest, CurrencyIsCheckedByTotalsBeforeTheVideoAndAgainBeforeTheGrant) {
    // The wallet holds 100. Each price of 60 could be paid alone, but together they need 120, so
    // the prices have to be added up per currency before they are compared.
    EXPECT_EQ(Buy(Video("Dear", 1, {Of("Coins", 60), Of("Coins", 60)}))->FailureReason(),
              OfferPurchaseFailureReason::InsufficientFunds);
    EXPECT_THAT(videos->Shown, IsEmpty());

    const Ref<TestOffer> pair = Video("Pair", 2, {Of("Coins", 70)});
    const Ref<PurchaseContext> first = Buy(pair);
    Complete();
    Close();
    WaitRealSeconds(0.6);
    EXPECT_EQ(Held("Coins"), 100) << "nothing is taken when the video starts";

    const Ref<PurchaseContext> second = Buy(pair);
    // Spent while the second video is running: 50 coins are left for a price of 70, which only the
    // check at completion can notice.
    Wallet().SpendCurrency(Of("Coins", 50));
    Complete();
    EXPECT_EQ(second->FailureReason(), OfferPurchaseFailureReason::InsufficientFunds);
    EXPECT_EQ(advert->Log.Claims, 0);
    EXPECT_FALSE(advert->IsPurchaseRunning());
    EXPECT_EQ(Watched("Pair"), 2) << "the videos watched are kept";

    // Back at 100 coins. The kept count means one more video is enough, and the grant takes 70 and
    // leaves 30.
    Wallet().AddCurrency(Of("Coins", 50));
    Buy(pair);
    Complete();
    EXPECT_THAT(purchased, ElementsAre("Pair:Pending"));
    EXPECT_EQ(Held("Coins"), 30);
}

TEST_F(AdvertOfferHandlerTest, ACompletionOfAnotherLocationIsLoggedAndGrantsNothing) {
    Buy(Video("Chest"));
    // The purchase runs at "shop", so this completion belongs to some other video. It must not end
    // the purchase either, since the right completion may still come.
    Complete("revive");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Advert location IDs dont match! current shop, received: revive")));
    EXPECT_TRUE(advert->IsPurchaseRunning());
    EXPECT_THAT(purchased, IsEmpty());
}

}  // namespace
}  // namespace Korrin
