#include "Entities/Rewards/RewardTest.h"
#include "Entities/Shop/DailyShop.h"

namespace Entities {
namespace {

class DailyShopTest : public RewardTest {
public:
    DailyShopTest() { Boot(); }

    static DailyShopManager& Shop() { return *AGame::Service<DailyShopManager>(); }
};

TEST_F(DailyShopTest, TheDealsChangeWithTheDayThenForAnAdvertThenForGemsAndThenNoMore) {
    int draws = 0;
    Shop().OffersRefreshed.AddListener(&Shop(), [&] { ++draws; });
    const auto first = Shop().CurrentOffers();
    ASSERT_EQ(first.size(), 2u) << "one deal per track";
    EXPECT_TRUE(Shop().IsRefreshForAdAvailable());
    EXPECT_FALSE(Shop().TryGetRefreshForVirtualCurrencyPrice());

    Shop().RefreshForAd();
    EXPECT_NE(Shop().CurrentOffers(), first) << "new instances";
    EXPECT_FALSE(Shop().IsRefreshForAdAvailable());
    ASSERT_TRUE(Shop().TryGetRefreshForVirtualCurrencyPrice());
    EXPECT_EQ(Shop().TryGetRefreshForVirtualCurrencyPrice()->Value(), 20);

    const int gems = Balance("Gems");
    Shop().RefreshForVirtualCurrency();
    EXPECT_EQ(Balance("Gems"), gems - 20);
    EXPECT_EQ(Shop().TryGetRefreshForVirtualCurrencyPrice()->Value(), 40) << "each refresh costs the next price";
    Shop().RefreshForVirtualCurrency();
    EXPECT_EQ(Balance("Gems"), gems - 20) << "too dear: nothing is taken";
    AGame::Service<ICurrencyManager>()->AddCurrency(CurrencyAmount(Currency("Gems"), 100));
    Shop().RefreshForVirtualCurrency();
    EXPECT_EQ(Shop().RefreshRemaining(), 0);
    EXPECT_EQ(draws, 3);

    const auto lastOfTheDay = Shop().CurrentOffers();
    Restart();
    EXPECT_EQ(Shop().CurrentOffers().size(), 2u);
    EXPECT_EQ(Shop().RefreshRemaining(), 0) << "the refreshes used stay used until the day ends";

    Play().SkipTime(24 * 60 * 60);
    Play().RunFrames(20);
    EXPECT_EQ(Shop().RefreshRemaining(), 3) << "a new day gives every refresh back";
    EXPECT_TRUE(Shop().IsRefreshForAdAvailable());
}

TEST_F(DailyShopTest, ANewCycleStartedByHandDrawsOnce) {
    int draws = 0;
    Shop().OffersRefreshed.AddListener(&Shop(), [&] { ++draws; });
    Shop().RefreshOffers(true);
    EXPECT_EQ(draws, 1) << "expiring its own running timer is not also a cycle's end";
}

}  // namespace
}  // namespace Entities
