/*
 * Checks the periodic offer cache from two sides: through the live variable and through the text
 * it leaves in offers.dat. Counts and times follow different rules, so the first test moves the
 * clock between writes to tell which write set the time. The second starts from a prepared file
 * and a restart.
 */
#include "Engine/Time/Clock.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/UniversalOffers/Caches/PeriodicOfferCache.h"
#include "Korrin/UniversalOffers/OfferGlobalData.h"
#include "Korrin/UniversalOffers/OfferTest.h"

namespace Korrin {
namespace {

class PeriodicOfferCacheTest : public OfferTest {
protected:
    // Looked up anew on each call, so a test that restarts the game reads the cache of the new run
    // instead of an old reference.
    static PeriodicOfferCacheVariable& Cache() {
        return *Cast<PeriodicOfferCacheVariable>(OfferGlobalData::Instance()->PeriodicOfferCache().Get());
    }
    /// The list as the data container holds it.
    std::string Stored() {
        // The writes are marked for the end of the frame, so one frame has to pass before the file
        // holds them.
        RunFrames(1);
        return Json::Parse(Written("offers.dat"))["D"]["periodic"].AsString();
    }
};

TEST_F(PeriodicOfferCacheTest, CountsPurchasesSinceEachResetAndTimesOnlyPurchasesAndNewEntries) {
    PeriodicOfferCacheVariable& cache = Cache();
    EXPECT_EQ(cache.GetOfferPurchasedCount("Pack_a"), 0);
    EXPECT_FALSE(cache.IsOfferPurchased("Pack_a"));
    EXPECT_FALSE(cache.TryGetLastOfferPurchasedTimestamp("Pack_a")) << "an offer never seen has no time";

    const DateTime created = TimerUtils::UtcNow();
    // Setting a count of 0 for an unknown offer still creates an entry, and creation stamps the
    // time although nothing was bought.
    cache.SetOfferPurchasedCount("Pack_a", 0, DirtyFlag::OnEndOfFrame);
    EXPECT_FALSE(cache.IsOfferPurchased("Pack_a"));
    ASSERT_TRUE(cache.TryGetLastOfferPurchasedTimestamp("Pack_a"));
    EXPECT_EQ(cache.TryGetLastOfferPurchasedTimestamp("Pack_a")->Ticks(), created.Ticks());

    Clock::Skip(TimeSpan::FromHours(1));
    const DateTime bought = TimerUtils::UtcNow();
    cache.RegisterOfferPurchased("Pack_a", DirtyFlag::OnEndOfFrame);
    cache.RegisterOfferPurchased("Pack_a", DirtyFlag::OnEndOfFrame);
    Clock::Skip(TimeSpan::FromHours(1));
    // The reset comes an hour after the purchases; had it stamped the time, the next check would
    // find bought plus one hour.
    cache.SetOfferPurchasedCount("Pack_a", 0, DirtyFlag::OnEndOfFrame);
    EXPECT_EQ(cache.TryGetLastOfferPurchasedTimestamp("Pack_a")->Ticks(), bought.Ticks()) << "a reset keeps the time";
    cache.RegisterOfferPurchased("Pack_a", DirtyFlag::OnEndOfFrame);
    EXPECT_EQ(cache.GetOfferPurchasedCount("Pack_a"), 1);
    EXPECT_TRUE(cache.IsOfferPurchased("Pack_a"));
    EXPECT_GT(cache.TryGetLastOfferPurchasedTimestamp("Pack_a")->Ticks(), bought.Ticks());

    // The list is kept as JSON text inside a JSON field, so it needs this second parse.
    const Json stored = Json::Parse(Stored());
    ASSERT_EQ(stored["L"].Items().size(), 1u);
    const Json& entry = stored["L"].Items()[0];
    EXPECT_EQ(entry["ID"].AsString(), "Pack_a");
    EXPECT_EQ(entry["Count"].AsInt(), 1);
    EXPECT_TRUE(entry.Find("ts"));

    // Holds because Stored() ran a frame; without a clean start the next write would prove
    // nothing.
    ASSERT_FALSE(cache.IsDirty());
    cache.SetOfferPurchasedCount("Pack_a", 1, DirtyFlag::OnEndOfFrame);
    EXPECT_TRUE(cache.IsDirty()) << "a write that changes nothing is still a write";
}

TEST_F(PeriodicOfferCacheTest, AnEntryStoredWithoutATimeIsTimedAtTheEarliestDate) {
    // The entry has no "ts", and it must be on disk before the restart that loads it.
    PutOnDisk("offers.dat", R"({"D":{"periodic":"{\"L\":[{\"ID\":\"Pack_a\",\"Count\":2}]}"}})");
    RestartGame();
    const std::optional<UDateTime> time = Cache().TryGetLastOfferPurchasedTimestamp("Pack_a");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->Ticks(), DateTime::MIN.Ticks());
    EXPECT_EQ(Cache().GetOfferPurchasedCount("Pack_a"), 2);
}

}  // namespace
}  // namespace Korrin
