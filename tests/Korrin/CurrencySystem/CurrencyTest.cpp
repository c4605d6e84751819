/*
 * Runs the currency system from amounts and prices up to wallets, saves, the purchase ledger and
 * timed refills. The fixture adds four currencies as content, then starts the manager, and a
 * restart repeats that start on what was saved, with the clock moved on if a test asks for it. A
 * balance has two sides, the value that can be spent and the value on display, and silent gains
 * let them differ until they are played. Pockets are looked up through the running service, so the
 * helpers still work after a restart.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Files.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Analytics/AnalyticsEvent.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/CurrencySystem/CurrencyAmountField.h"
#include "Korrin/CurrencySystem/CurrencyAnalytics.h"
#include "Korrin/CurrencySystem/CurrencyPocketRegen.h"
#include "Korrin/CurrencySystem/LevelPricing.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Saving/Storage/SaveWriter.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

/// A price as content writes one.
class PricedThing final : public Asset {
    REFLECTED(PricedThing);

public:
    CurrencyAmountField Price;
};
REFLECT(PricedThing, Asset) {
    FIELD(Price);
}

class CurrencyTest : public KorrinTest {
protected:
    CurrencyTest() {
        AddContent("Settings", "!Settings {}");
        // Energy gains 48 a day in steps of 2, which makes 24 steps, one every 60 minutes. The
        // refill tests count on that hour. Coins alone has an analytics ID, which the last test
        // uses.
        AddContent("Money", R"(
assets:
  Coins: !CurrencyDefinitionInt {StartingAmount: 100, AnalyticsID: coins}
  Gems: !CurrencyDefinitionInt {}
  Dust: !CurrencyDefinitionDouble {}
  Energy: !CurrencyDefinitionRegenInt {StartingAmount: 10, RegenMax: 10, RegenPerDay: 48, RegenIncrement: 2}
)");
        Boot();
    }

    // The data is loaded before the manager is added, and both are needed again after every
    // restart.
    void Boot() {
        LoadGlobalData();
        AddService<BaseCurrencyManager>();
    }
    // The clock moves between shutdown and start, so a refill has to be worked out from the saved
    // time, not from frames.
    void RestartAfter(TimeSpan closed) {
        Restart();
        Clock::Skip(closed);
        Boot();
    }
    // Time passes with the game open here, and the frames let the pockets notice it.
    void SkipMinutes(double minutes) {
        Clock::Skip(TimeSpan::FromMinutes(minutes));
        RunFrames();
    }

    static ICurrencyManager& Manager() { return *AGame::Service<ICurrencyManager>(); }
    static Ref<ABaseCurrencyDefinition> Currency(const std::string& name) {
        return Assets::Load<ABaseCurrencyDefinition>("Money/" + name);
    }
    static CurrencyAmount Of(const std::string& name, double value) { return {Currency(name), value}; }
    // The pocket must exist, as the pointer is dereferenced. Look it up again after a restart
    // instead of keeping the reference.
    static CurrencyPocket& Pocket(const std::string& name) { return *Manager().GetCurrencyPocket(Currency(name)); }
    // The cast is to a reference, so a pocket of another kind throws std::bad_cast.
    static CurrencyPocketRegen& Energy() { return dynamic_cast<CurrencyPocketRegen&>(Pocket("Energy")); }
};

TEST_F(CurrencyTest, AmountsRoundOnlyWhenTheirCurrencyIsWhole) {
    // Halves go to the even neighbour: 2.5 becomes 2, and 3.5 on the next line becomes 4.
    EXPECT_EQ(Of("Coins", 5).Multiply(0.5), Of("Coins", 2));
    EXPECT_EQ(Of("Coins", 7).Multiply(0.5f), Of("Coins", 4));
    EXPECT_EQ(Of("Dust", 5).Multiply(0.5).GetValue<double>(), 2.5);
    // 0.4 of a whole currency rounds to nothing and is free, while 0.4 Dust is still a price.
    EXPECT_TRUE(Of("Coins", 0.4).IsFree());
    EXPECT_FALSE(Of("Dust", 0.4).IsFree());
    // 4e9 does not fit an int. An amount throws in that case, while a balance stops at the
    // maximum.
    EXPECT_THROW((void)Of("Coins", 2e9).Multiply(2), std::overflow_error);
}

TEST_F(CurrencyTest, AFieldIsMultipliedAsWrittenAndOnlyThenRoundedForAWholeCurrency) {
    const CurrencyAmountField coins =
        LoadText<PricedThing>("!PricedThing {Price: {Currency: Money/Coins, Amount: 2.5}}")->Price;
    EXPECT_EQ(coins.Amount(), 2.5);
    EXPECT_EQ(coins.ToCurrencyAmount(3), Of("Coins", 8)) << "7.5 rounds to 8; the amount rounded first would give 6";
    EXPECT_EQ(coins.ToCurrencyAmount().Value(), 2) << "halves to even";
    const CurrencyAmountField dust =
        LoadText<PricedThing>("!PricedThing {Price: {Currency: Money/Dust, Amount: 2.5}}")->Price;
    EXPECT_EQ(dust.ToCurrencyAmount(3).GetValue<double>(), 7.5);
    EXPECT_FALSE(CurrencyAmountField().ToCurrencyAmount(3)) << "no currency, no amount";
    EXPECT_EQ(CurrencyAmountField(Of("Gems", 4)).ToCurrencyAmount(), CurrencyAmountInt(Currency("Gems"), 4));
}

TEST_F(CurrencyTest, AmountsOfDifferentCurrenciesDoNotMix) {
    EXPECT_NE(Of("Coins", 5), Of("Gems", 5));
    EXPECT_EQ(Of("Coins", 5).CompareTo(Of("Gems", 5)), 0);
    // A mismatched subtraction logs an error and returns the left side unchanged.
    EXPECT_EQ(Of("Coins", 5).Subtract(Of("Gems", 1)), Of("Coins", 5));
    // Whole against fractional gives -1 and an error although 5 is more than 1. Coins against
    // Gems, both whole, compares the bare numbers and logs nothing, so just two errors are
    // expected below.
    EXPECT_EQ(Of("Coins", 5).CompareTo(Of("Dust", 1)), -1);
    EXPECT_THAT(TakeErrors(), ElementsAre("Attempted to subtract incompatible currency!",
                                          "Attempted to compare incompatible currencies!"));
}

TEST_F(CurrencyTest, SpendingSeveralAmountsSumsThemAndIsAllOrNothing) {
    const std::vector twice{Of("Coins", 60), Of("Coins", 60)};
    // This check weighs each amount alone, and 60 is within 100. TrySpendCurrency adds them up to
    // 120 and refuses, so a yes here does not promise that the spending succeeds.
    EXPECT_TRUE(Manager().HasEnoughCurrency(twice));
    EXPECT_FALSE(Manager().TrySpendCurrency(twice));
    // The coins could be paid but the gem could not, so neither is taken.
    EXPECT_FALSE(Manager().TrySpendCurrency(std::vector{Of("Coins", 60), Of("Gems", 1)}));
    EXPECT_EQ(Pocket("Coins").Value(), 100);

    // An empty amount in the list is skipped, and 60 + 40 may use up the balance exactly.
    EXPECT_TRUE(Manager().TrySpendCurrency(std::vector{Of("Coins", 60), CurrencyAmount(), Of("Coins", 40)}));
    EXPECT_EQ(Pocket("Coins").Value(), 0);
}

TEST_F(CurrencyTest, ABalanceNeitherGoesNegativeNorWraps) {
    std::vector<double> deltas;
    Manager().SignalOnCurrencyChange().AddListener(
        Self(), [&](CurrencyPocket&, const CurrencyChange& change) { deltas.push_back(change.ChangeDelta); });

    // A negative spend is no hidden gain: it changes nothing and raises no signal.
    Manager().SpendCurrency(Of("Coins", -5));
    // Unlike TrySpendCurrency, this takes what there is: it returns false, yet the balance drops
    // from 100 to 0 and the signal reports -100.
    EXPECT_FALSE(Manager().SpendCurrency(Of("Coins", 150)));
    Manager().AddCurrency(Of("Coins", 2e9));
    // The second 2e9 is cut at INT_MAX, and the signal carries the 147,483,647 really added, not
    // the amount asked for.
    Manager().AddCurrency(Of("Coins", 2e9));
    // Not a number is dropped without a signal, so the list below has three entries.
    Manager().AddCurrency(Of("Dust", std::nan("")));

    EXPECT_THAT(deltas, ElementsAre(-100, 2e9, INT_MAX - 2e9));
    EXPECT_EQ(Pocket("Coins").DisplayValue(), INT_MAX);
}

TEST_F(CurrencyTest, ASilentGainIsShownOnceHoweverOftenItIsPlayed) {
    CurrencyPocket& coins = Pocket("Coins");
    const auto gain = Manager().GlobalWallet().AddCurrencySilent(Of("Coins", 50));
    EXPECT_EQ(coins.Value(), 150);
    EXPECT_EQ(coins.DisplayValue(), 100);

    // The value falls from 150 to 30. With 50 still on its way the display would stand at -20, so
    // it shows 0.
    Manager().SpendCurrency(Of("Coins", 120));
    EXPECT_EQ(coins.DisplayValue(), 0);
    gain->Animate();
    // The gain was used up by Animate, so this adds nothing; counted twice, the display would pass
    // the real balance of 30.
    gain->ApplyToDisplayValue();
    EXPECT_EQ(coins.DisplayValue(), 30);
}

TEST_F(CurrencyTest, SettingABalanceVoidsTheGainsOnTheirWay) {
    const auto gain = Manager().GlobalWallet().AddCurrencySilent(Of("Coins", 50));
    Manager().SetCurrency(Of("Coins", 7));
    // The pending 50 was dropped by the set, otherwise the display would read 57.
    gain->ApplyToDisplayValue();
    EXPECT_EQ(Pocket("Coins").DisplayValue(), 7);
}

TEST_F(CurrencyTest, AFakeGainMovesOnlyTheDisplay) {
    Manager().GlobalWallet().FakeAddCurrency(Of("Coins", 5))->ApplyToDisplayValue();
    EXPECT_EQ(Pocket("Coins").DisplayValue(), 105);
    EXPECT_EQ(Pocket("Coins").Value(), 100);
}

TEST_F(CurrencyTest, WalletsSurviveARestartAndTheStartingAmountIsGivenOnce) {
    // Spent down to 0, so that a starting amount given a second time would show up as 100.
    Manager().SpendCurrency(Of("Coins", 100));
    Manager().AddCurrency(Of("Dust", 0.25));
    Wallet& wall = Manager().GetOrCreateCustomWallet("Wall");
    // A custom wallet takes only currencies it has a pocket for, until AutoCreatePockets is set.
    // The refusal still returns a gain object, which is merely not valid.
    EXPECT_FALSE(wall.AddCurrencySilent(Of("Coins", 3))->IsValid());
    EXPECT_THAT(TakeErrors(), ElementsAre("[Wallet] Currency with ID 'Coins' not available"));
    wall.AutoCreatePockets = true;
    wall.AddCurrency(Of("Coins", 3));

    RestartAfter({});

    // The wall reference belongs to the run before, so the wallet is fetched by name again below.
    EXPECT_EQ(Pocket("Coins").Value(), 0);
    EXPECT_EQ(Pocket("Dust").DisplayCurrencyAmount(), Of("Dust", 0.25));
    EXPECT_EQ(Manager().TryGetCustomWallet("Wall")->GetCurrencyPocket(Currency("Coins"))->Value(), 3);
    EXPECT_FALSE(Manager().TryGetCustomWallet("Other"));
}

TEST_F(CurrencyTest, PocketsFollowASaveThatIsReplacedAndKeepWhatTheyDoNotKnow) {
    // Kept across the replacement on purpose: the same pocket object must go on working with the
    // new data.
    const CurrencyPocket& coins = Pocket("Coins");
    auto& storage = dynamic_cast<AJsonDataStorageDirty&>(*coins.Saving());
    // Retired has no definition in this game. It has to be written back as it came, or its balance
    // would be lost on the next save.
    ASSERT_TRUE(storage.ParseData(R"({"Global": {"Pockets": {"Coins": {"V": 8}, "Retired": {"V": 4}}}})", true));

    Manager().AddCurrency(Of("Coins", 1));

    EXPECT_EQ(coins.DisplayValue(), 9);
    EXPECT_THAT(storage.GetSerializedData(), testing::HasSubstr(R"("Coins":{"V":9)"));
    EXPECT_THAT(storage.GetSerializedData(), testing::HasSubstr(R"("Retired":{"V":4)"));
}

TEST_F(CurrencyTest, ABalanceThatDoesNotReadAndAFileThatDoesNotComeFromTheBackup) {
    Manager().SetCurrency(Of("Coins", 40), DirtyFlag::Immediate);
    Manager().SetCurrency(Of("Gems", 5), DirtyFlag::Immediate);
    RestartAfter({});  // A start that reads the file whole keeps it as the backup.
    // From here on the file holds 50 and the backup 40, so the balance after a restart tells which
    // of them was read.
    Manager().SetCurrency(Of("Coins", 50), DirtyFlag::Immediate);
    // The file is read from disk next, so the pending write has to finish first.
    SaveWriter::Instance().Flush();
    const std::filesystem::path file = SaveDirectory() / "_CRC.dat";
    const std::string saved = Files::Read(file).value();
    ASSERT_THAT(saved, testing::HasSubstr(R"("Coins":{"V":50.0})"));

    // Text, a number out of range or a list reads in part; the rest is not JSON.
    for (const char* coins : {R"("NaN")", R"("-Infinity")", R"("lots")", "[50]", "NaN", "1e999", "lots"}) {
        SCOPED_TRACE(coins);
        // Each round damages the same intact text, not the result of the round before. The ASSERT
        // above makes sure that "50.0" is found.
        std::string damaged = saved;
        damaged.replace(damaged.find("50.0"), 4, coins);
        // After what the last start wrote back.
        RunFrames();
        SaveWriter::Instance().Flush();
        Files::Write(file, damaged);
        RestartAfter({});
        // 40 is the backup's balance; 100 would mean a fresh start. It must hold in every round,
        // so a damaged file may not replace the backup.
        EXPECT_EQ(Pocket("Coins").Value(), 40);
        EXPECT_EQ(Pocket("Gems").Value(), 5);
        EXPECT_EQ(Pocket("Energy").Value(), 10);
        TakeErrors();
        TakeWarnings();
    }
}

// A purchase's record holds what it paid, also what is paid after the record in the same frame (the second half of a
// first purchase), but not what is spent meanwhile or gained a frame later.
TEST_F(CurrencyTest, ThePaidRecordHoldsWhatEachPurchasePaidInItsFrame) {
    auto& manager = dynamic_cast<BaseCurrencyManager&>(Manager());
    manager.BeginPurchasePay("t-1");
    Manager().AddCurrency(Of("Gems", 100));
    Manager().SpendCurrency(Of("Coins", 30));
    manager.RecordPurchasePaid("t-1");
    Manager().AddCurrency(Of("Gems", 100));
    RunFrames();
    Manager().AddCurrency(Of("Gems", 7));
    const auto& grants = manager.SaveData().PaidGrants;
    ASSERT_TRUE(grants.contains("t-1"));
    // One entry, for Gems: the 30 coins spent leave no trace. Its 200 is the 100 before the record
    // plus the 100 after it, and the 7 of the next frame stays out.
    EXPECT_EQ(grants.Find("t-1")->size(), 1u);
    EXPECT_EQ(*grants.Find("t-1")->Find(Currency("Gems")->SaveID()), 200);
}

// Every change of the global wallet lands in the ledger, in the write that holds the balance: a reward's under its key,
// a purchase's under its transaction, the rest under an id of its own that the next upload or start closes.
TEST_F(CurrencyTest, TheLedgerKeysEveryChangeOfTheWallet) {
    auto& manager = dynamic_cast<BaseCurrencyManager&>(Manager());
    const std::string coins = Currency("Coins")->SaveID();
    const std::string gems = Currency("Gems")->SaveID();
    Manager().AddCurrency(Of("Coins", 5));
    Manager().SpendCurrency(Of("Coins", 3));
    Manager().SpendCurrency(Of("Energy", 2));
    {
        // Acts by scope: gains inside the braces go under tier:2, and its end gives the ledger
        // back to the open entry.
        const LedgerKey tier(AGame::Service<ICurrencyManager>(), "tier:2");
        Manager().AddCurrency(Of("Gems", 10));
    }
    manager.BeginPurchasePay("t-1");
    Manager().AddCurrency(Of("Gems", 100));
    // Moves 50 of the 100 gems just paid to a key of their own, which leaves 50 under t-1. The
    // total stays the same.
    manager.MoveToLedgerKey("first:pack", {{gems, 50}});
    manager.RecordPurchasePaid("t-1");
    RunFrames();
    // Comes after the purchase's frame has ended, so it joins the open entry that already holds
    // the coins, ledger[0], and not t-1.
    manager.RecordLedgerRise("loadout:Towers/Frost/Lv", 1);
    // Closes that open entry, so the coin gained next starts a fifth one instead of turning its 2
    // into 3.
    manager.SealLedger();
    Manager().AddCurrency(Of("Coins", 1));

    const std::vector<LedgerEntry>& ledger = manager.SaveData().Ledger;
    ASSERT_EQ(ledger.size(), 5u);
    EXPECT_TRUE(ledger[0].Key.starts_with("~"));
    // 5 gained less 3 spent gives 2 in one entry. The spent Energy does not appear.
    EXPECT_EQ(ledger[0].Balances, (OrderedMap<std::string, double>{{coins, 2}})) << "a refill is no one's to replay";
    EXPECT_EQ(ledger[0].Rises, (OrderedMap<std::string, double>{{"loadout:Towers/Frost/Lv", 1}}));
    EXPECT_EQ(ledger[1].Key, "tier:2");
    EXPECT_EQ(ledger[1].Balances, (OrderedMap<std::string, double>{{gems, 10}}));
    EXPECT_EQ(ledger[2].Key, "t-1");
    EXPECT_EQ(ledger[2].Balances, (OrderedMap<std::string, double>{{gems, 50}}));
    EXPECT_EQ(ledger[3].Key, "first:pack");
    EXPECT_EQ(ledger[3].Balances, (OrderedMap<std::string, double>{{gems, 50}}));
    EXPECT_NE(ledger[4].Key, ledger[0].Key) << "sealed, the open entry gives way to another";
    EXPECT_EQ(ledger[4].Balances, (OrderedMap<std::string, double>{{coins, 1}}));

    RunFrames();
    RestartAfter({});
    Manager().AddCurrency(Of("Coins", 4));
    // The restart replaced the manager, so the ledger is fetched anew. The five saved entries come
    // first, followed by the one for the 4 coins.
    const std::vector<LedgerEntry>& after = dynamic_cast<BaseCurrencyManager&>(Manager()).SaveData().Ledger;
    ASSERT_EQ(after.size(), 6u) << "the ledger is saved, and a start opens another entry";
    EXPECT_EQ(after[5].Balances, (OrderedMap<std::string, double>{{coins, 4}}));
}

// Two copies of the wallets that went apart keep each purchase once: a transaction that only the other holds is taken
// in with what it paid, one that both hold is never paid again, and one recorded before there were grants pays
// nothing more.
TEST(CurrencySaveTest, ACopyTakesInOnlyThePurchasesItLacks) {
    // Builds a save with one gems pocket and a list of paid transactions. Grants are added
    // separately, so a transaction can be listed without one.
    const auto wallets = [](double gems, std::vector<std::string> paid) {
        const auto save = New<CurrencySave>();
        save->WriteDefaults();
        save->Global->Pockets["gems"] = New<PocketSave>();
        save->Global->Pockets["gems"]->Value = gems;
        save->PaidPurchases = std::move(paid);
        return save;
    };
    const auto mine = wallets(90, {"both"});
    const auto theirs = wallets(260, {"both", "theirs", "old"});
    theirs->PaidGrants["both"] = {{"gems", 100}};
    theirs->PaidGrants["theirs"] = {{"gems", 200}, {"coins", 5}};

    // Two are taken in: "theirs" with its grant and "old" without one. Gems become 90 + 200 = 290;
    // neither the other copy's balance of 260 nor the 100 of "both" is added.
    EXPECT_EQ(mine->AdoptPurchasesOf(*theirs), 2);
    EXPECT_EQ(mine->Global->Pockets["gems"]->Value, 290);
    // This copy had no coins pocket, so taking in the grant has to create one.
    EXPECT_EQ(mine->Global->Pockets["coins"]->Value, 5);
    EXPECT_THAT(mine->PaidPurchases, ElementsAre("both", "theirs", "old"));
    EXPECT_EQ(mine->AdoptPurchasesOf(*theirs), 0) << "a purchase is taken in once";
    EXPECT_EQ(mine->Global->Pockets["gems"]->Value, 290);
}

TEST_F(CurrencyTest, EnergyRefillsWhileTheGameIsClosedAndKeepsThePartOfAStep) {
    // Time spent at the maximum must not count towards the next step. If these 50 minutes did, the
    // restart below would find three steps and 7 Energy.
    SkipMinutes(50);
    EXPECT_FALSE(Energy().TimeToNextRegen());
    Manager().SpendCurrency(Of("Energy", 9));

    // 1 is left after the spending. 140 minutes are two steps of 2, which makes 5, and the 20
    // minutes over leave 40 to the next step.
    RestartAfter(TimeSpan::FromMinutes(140));
    EXPECT_EQ(Energy().DisplayValue(), 5);
    EXPECT_NEAR(Energy().TimeToNextRegen()->TotalMinutes(), 40, 0.1);

    // However long the absence, the refill stops at the maximum of 10, and then no timer runs.
    RestartAfter(TimeSpan::FromDays(4000));
    EXPECT_EQ(Energy().Value(), 10);
    EXPECT_FALSE(Energy().TimeToNextRegen());
}

TEST_F(CurrencyTest, AClockSetBackDoesNotFreezeTheRefill) {
    Manager().SpendCurrency(Of("Energy", 9));
    // The last step now lies far in the future. Without a fresh start from the new time, the
    // refill would wait 100,000 minutes; instead, 61 minutes bring one step, from 1 to 3.
    SkipMinutes(-100'000);
    SkipMinutes(61);
    EXPECT_EQ(Energy().Value(), 3);
}

TEST_F(CurrencyTest, TheRefillFollowsTheMaximumAndLeavesGiftsAlone) {
    // A gift may pass the maximum: 10 + 5 = 15. The refill neither adds to it nor cuts it back.
    Manager().AddCurrency(Of("Energy", 5));
    SkipMinutes(200);
    Energy().ForceRegenerate();
    EXPECT_EQ(Energy().Value(), 15);

    const auto definition = Cast<CurrencyDefinitionRegenInt>(Currency("Energy"));
    definition->SetRegenMax(20);
    // With the maximum at 20 there is room again, and the call adds one step of 2 to the 15.
    Energy().ForceRegenerate();
    EXPECT_EQ(Energy().Value(), 17);
    // Puts the maximum back to 10. The 17 is above it and stays.
    definition->ResetBaseValues();
    SkipMinutes(200);
    EXPECT_EQ(Energy().Value(), 17);
}

TEST_F(CurrencyTest, APriceSumsTheIncrementInForceAtEachLevel) {
    // The levels are listed out of order on purpose. The lowest entry also covers the levels below
    // it: level 4 costs 4 * 10 = 40, level 5 adds 100, and level 7 comes to 40 + 3 * 100 = 340.
    const auto pricing = LoadText<ALevelPricingDefinition>(R"(!IncrementLevelPricingDefinition
Currency: Money/Coins
LevelData: [{Level: 5, Increment: 100}, {Level: 3, Increment: 10}])");
    // The highest level would overflow, so its price stops at INT_MAX instead of throwing.
    for (const auto [level, price] : {std::pair{0, 0}, {1, 10}, {4, 40}, {5, 140}, {7, 340}, {INT_MAX, INT_MAX}}) {
        EXPECT_EQ(pricing->GetPrice(level), Of("Coins", price)) << level;
    }
    // 11 is 5 + 5 + 1: with an entry at level 0 that level counts too, while the prices above
    // start from level 1.
    EXPECT_EQ(IncrementLevelPricingDefinition::SumIncrements({{0, 5}, {2, 1}}, 2), 11);
}

TEST_F(CurrencyTest, AnalyticsNameEachAmountAfterItsCurrency) {
    AnalyticsEvent event;
    CurrencyAnalytics::ParamCurrencySpent(event, std::vector{Of("Coins", 3), CurrencyAmount(), Of("Dust", 2)});
    CurrencyAnalytics::ParamCurrencyGained(event, Of("Coins", 1));
    // Coins uses its analytics ID, and Dust, which has none, its own name. The empty amount adds
    // no parameter, and whole currencies are sent as integers.
    EXPECT_EQ(event.Parameters, (AnalyticsParameters{{"coins_spent", 3}, {"Dust_spent", 2.0}, {"coins_gained", 1}}));
}

}  // namespace
}  // namespace Korrin
