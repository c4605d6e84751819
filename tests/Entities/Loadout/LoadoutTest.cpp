#include "Entities/GameTest.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Loadout/LoadoutEvents.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/RedadMaterialRewardInstance.h"
#include "Entities/LoggedEvent.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Notifications/NotificationHolders.h"

namespace Entities {
namespace {

class LoadoutTest : public GameTest {
public:
    LoadoutTest() { Boot(); }

    static LoadoutManager& Loadout() { return *AGame::Service<LoadoutManager>(); }
    static ARedadDefinition& Tower(const std::string& name) {
        return *Assets::Load<ARedadDefinition>("Towers/" + name);
    }
    static std::string InSupportSlot(int index) {
        const auto tower = Loadout().GetRedadInCategory(*Tower("Mortar").Category(), index);
        return tower ? tower->UniqueID() : "";
    }
    static int Badge() {
        return Assets::Load<GlobalNotificationHolder>("Badges/TowerUpgrades")->OwnNotificationsCount();
    }

    static void GiveThePriceOf(ARedadDefinition& tower, int materialsShort = 0) {
        const auto [price, materials] = tower.GetNextUpgradePrice();
        tower.SetMaterialCount(materials.Value - materialsShort);
        AGame::Service<ICurrencyManager>()->SetCurrency(price);
    }
};

TEST_F(LoadoutTest, SlotsFillThemselvesAndAnEquippedTowerChangesPlaces) {
    EXPECT_EQ(InSupportSlot(0), "Sparkbow");
    EXPECT_EQ(InSupportSlot(1), "Mortar");
    Loadout().SetRedadEquipped(0, Tower("Mortar"));
    Loadout().SetRedadEquipped(99, Tower("Mortar"));
    Restart();
    EXPECT_EQ(InSupportSlot(0), "Mortar");
    EXPECT_EQ(InSupportSlot(1), "Sparkbow");
    EXPECT_EQ(InSupportSlot(99), "");
}

TEST_F(LoadoutTest, AnUpgradeTakesBothPricesOrNeither) {
    const CurrencyAmount price = Tower("Lantern").GetNextUpgradePrice().Price;
    GiveThePriceOf(Tower("Lantern"), 1);
    Loadout().UpgradeRedad(Tower("Lantern"));
    EXPECT_EQ(Tower("Lantern").CurrentLoadoutLevel(), 1);
    EXPECT_EQ(Badge(), 0);

    const auto missing = New<RedadMaterialRewardInstance>(&Tower("Lantern"), 1);
    EXPECT_TRUE(New<RedadMaterialRewardClaimer>()->TryClaimUnseen(*missing));
    EXPECT_EQ(Badge(), 1);
    Loadout().UpgradeRedad(Tower("Lantern"));
    EXPECT_EQ(Tower("Lantern").CurrentLoadoutLevel(), 2);
    EXPECT_EQ(Tower("Lantern").MaterialCount(), 0);
    EXPECT_FALSE(AGame::Service<ICurrencyManager>()->HasEnoughCurrency(price.CopyWithValue(1)));
    EXPECT_EQ(Badge(), 0);
    EXPECT_THAT(LoggedEvent(Play(), "loadout_redad_upgraded"), testing::HasSubstr(R"("redad_id":"Lantern","level":2)"));
}

TEST_F(LoadoutTest, EveryPerkIsAnnouncedOnceOnTheWayToTheLastLevelWhichIsKept) {
    struct Listener : Object {
        void OnPerk(const EventLoadoutPerkUnlocked&) { ++Perks; }
        size_t Perks = 0;
    };
    const int last = Tower("Lantern").MaxLoadoutLevel();
    {
        const auto listener = New<Listener>();
        AGame::GlobalEventAggregator().Register(listener.Get(), &Listener::OnPerk);
        for (int attempt = 0; attempt < last + 2; ++attempt) {
            GiveThePriceOf(Tower("Lantern"));
            Loadout().UpgradeRedad(Tower("Lantern"));
        }
        EXPECT_EQ(listener->Perks, Tower("Lantern").LoadoutLevelOverrides().size());
    }
    Restart();
    EXPECT_EQ(Tower("Lantern").CurrentLoadoutLevel(), last);
    EXPECT_GT(Tower("Lantern").MaterialCount(), 0) << "nothing is taken at the last level";
    EXPECT_EQ(Badge(), 0);
}

}  // namespace
}  // namespace Entities
