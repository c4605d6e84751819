/*
 * Checks how two copies of a player's saves, one local and one from the cloud, are merged into
 * one. Progress measures choose the copy that is kept, unless the caller names it, and rules then
 * say what the other copy may still add to it. A ledger rule works differently: it replays this
 * install's recorded changes on top of the cloud's balances, leaving out entries that the cloud or
 * the common base already holds. Saves are written as text in the tests, parsed on the way in, and
 * compared as parsed values.
 */
#include <gtest/gtest.h>

#include "Korrin/GameServices/CloudSave/CloudMerge.h"

namespace Korrin {
namespace {

// Each text goes through CloudMerge::Read, as a stored save would, so "5" becomes the number 5 and
// can be compared as progress.
CloudCopy Copy(std::initializer_list<std::pair<std::string, std::string>> items) {
    CloudCopy copy;
    for (const auto& [key, text] : items) copy.emplace(key, CloudMerge::Read(text));
    return copy;
}

// Compared in order, the later one only when the earlier one ties. The first reads the whole
// "games" save as a number, the second a field inside "profile". With games at 4 on both sides,
// level 3 beats level 2. If everything ties, the cloud's copy is kept, and a copy without "games"
// loses to one that has 1.
const std::vector<CloudProgressMeasure> PROGRESS = {{.Key = "games"}, {.Key = "profile", .Path = "level"}};

// Each case: the two copies, the rules that both give to, which copy has more progress, and what the merge leaves of
// one save.
TEST(CloudMergeTest, KeepsOneWholeCopyWithThePurchasesAndCountsOfTheOther) {
    // For purchases, a transaction listed only in the other copy is added along with its grant.
    // The kept copy has 500 Gems and "a1", the other has "b1" worth 10 Gems and 50 Coins, so the
    // result is 510 Gems and a new Coins pocket of 50. Where the kept copy already lists "b1", its
    // 500 Gems stay as they are. The other copy's own balance of 100 is not used in either case.
    const struct {
        const char* Name;
        CloudCopy Local, Cloud;
        std::vector<CloudMergeRule> Rules;
        bool KeptLocal;
        std::string Key, Expected;
    } cases[] = {
        {"more battles keep the local balances whole",
         Copy({{"games", "5"}, {"wallet", R"({"Coins":100,"Gems":3})"}}),
         Copy({{"games", "4"}, {"wallet", R"({"Coins":900,"Gems":1})"}}),
         {},
         true,
         "wallet",
         R"({"Coins":100,"Gems":3})"},
        {"a tie keeps the cloud's copy",
         Copy({{"games", "4"}, {"wallet", R"({"Coins":100})"}}),
         Copy({{"games", "4"}, {"wallet", R"({"Coins":900})"}}),
         {},
         false,
         "wallet",
         R"({"Coins":900})"},
        {"a tie is broken by the next measure",
         Copy({{"games", "4"}, {"profile", R"({"level":3})"}}),
         Copy({{"games", "4"}, {"profile", R"({"level":2})"}}),
         {},
         true,
         "profile",
         R"({"level":3})"},
        {"a transaction of the other copy pays its grant once",
         Copy({{"wallet", R"({"Pockets":{"Gems":{"V":100}},"Paid":["b1"],"Grants":{"b1":{"Gems":10}}})"}}),
         Copy({{"games", "1"},
               {"wallet",
                R"({"Pockets":{"Gems":{"V":500}},"Paid":["a1","b1"],"Grants":{"a1":{"Gems":300},"b1":{"Gems":10}}})"}}),
         {{.Key = "wallet",
           .Path = "Paid",
           .Take = CloudMergeTake::Purchases,
           .Grants = "Grants",
           .Balances = "Pockets/*/V"}},
         false,
         "wallet",
         R"({"Pockets":{"Gems":{"V":500}},"Paid":["a1","b1"],"Grants":{"a1":{"Gems":300},"b1":{"Gems":10}}})"},
        {"the kept copy takes in the other's purchase and its pay, even into a pocket it lacks",
         Copy({{"games", "1"},
               {"wallet", R"({"Pockets":{"Gems":{"V":500}},"Paid":["a1"],"Grants":{"a1":{"Gems":300}}})"}}),
         Copy({{"wallet", R"({"Pockets":{"Gems":{"V":100}},"Paid":["b1"],"Grants":{"b1":{"Gems":10,"Coins":50}}})"}}),
         {{.Key = "wallet",
           .Path = "Paid",
           .Take = CloudMergeTake::Purchases,
           .Grants = "Grants",
           .Balances = "Pockets/*/V"}},
         true,
         "wallet",
         R"({"Pockets":{"Gems":{"V":510},"Coins":{"V":50}},"Paid":["a1","b1"],"Grants":{"a1":{"Gems":300},"b1":{"Gems":10,"Coins":50}}})"},
        {"a list is joined, the kept copy's first",
         Copy({{"history", R"({"done":["a","b"]})"}}),
         Copy({{"history", R"({"done":["c","a"]})"}}),
         {{.Key = "history", .Path = "done", .Take = CloudMergeTake::Union}},
         false,
         "history",
         R"({"done":["c","a","b"]})"},
        {"levels take the greater, and an entry only the other holds comes in whole",
         Copy({{"games", "9"}, {"talents", R"({"T":{"Might":{"Lv":1},"Haste":{"Lv":4}}})"}}),
         Copy({{"talents", R"({"T":{"Might":{"Lv":3},"Haste":{"Lv":2},"Veil":{"Lv":1}}})"}}),
         {{.Key = "talents", .Path = "T/*/Lv"}},
         true,
         "talents",
         R"({"T":{"Might":{"Lv":3},"Haste":{"Lv":4},"Veil":{"Lv":1}}})"},
        {"a flag set on either copy stays set, element by element",
         Copy({{"pass", R"({"Seasons":[{"id":1,"Tracks":{"Premium":{"owned":false,"claimed":[true]}}}]})"}}),
         Copy({{"games", "1"},
               {"pass",
                R"({"Seasons":[{"id":2},{"id":1,"Tracks":{"Premium":{"owned":true,"claimed":[false,true]}}}]})"}}),
         {{.Key = "pass", .Path = "Seasons[id]/Tracks/*"}},
         false,
         "pass",
         R"({"Seasons":[{"id":2},{"id":1,"Tracks":{"Premium":{"owned":true,"claimed":[true,true]}}}]})"},
        {"a count that travels as text takes the greater, and a date the later",
         Copy({{"games", "9"}, {"removeAds", "false"}, {"vip", R"({"End":{"_dateTime":"2030-01-07T00:00:00Z"}})"}}),
         Copy({{"removeAds", "true"}, {"vip", R"({"End":{"_dateTime":"2030-02-06T12:00:00Z"}})"}}),
         {{.Key = "removeAds"}, {.Key = "vip", .Path = "End", .Take = CloudMergeTake::Later}},
         true,
         "vip",
         R"({"End":{"_dateTime":"2030-02-06T12:00:00Z"}})"},
        {"a weekly record gives nothing to another week's",
         Copy({{"daily", R"({"week":2,"claimed":[false]})"}}),
         Copy({{"daily", R"({"week":1,"claimed":[true]})"}}),
         {{.Key = "daily", .Path = "claimed", .Same = "week"}},
         false,
         "daily",
         R"({"week":1,"claimed":[true]})"},
        {"a building further on is taken whole: a higher level, or the same with the next one under way",
         Copy(
             {{"base",
               R"({"B":{"Hall":{"m":[{"$type":"Up","lvl":3,"busy":false}]},"Mill":{"m":[{"$type":"Up","lvl":2,"busy":true}]},"Well":{"m":[{"$type":"Up","lvl":2,"busy":true}]}}})"}}),
         Copy(
             {{"games", "1"},
              {"base",
               R"({"B":{"Hall":{"m":[{"$type":"Up","lvl":2,"busy":true}]},"Mill":{"m":[{"$type":"Up","lvl":2,"busy":false}]},"Well":{"m":[{"$type":"Up","lvl":3,"busy":false}]}}})"}}),
         {{.Key = "base", .Path = "B/*/m[$type=Up]", .Take = CloudMergeTake::Furthest, .Order = {"lvl", "busy"}}},
         false,
         "base",
         R"({"B":{"Hall":{"m":[{"$type":"Up","lvl":3,"busy":false}]},"Mill":{"m":[{"$type":"Up","lvl":2,"busy":true}]},"Well":{"m":[{"$type":"Up","lvl":3,"busy":false}]}}})"},
        {"a save only one copy holds is taken from it",
         Copy({{"games", "2"}}),
         Copy({{"games", "1"}, {"news", R"({"read":[1]})"}}),
         {},
         true,
         "news",
         R"({"read":[1]})"},
    };
    for (const auto& each : cases) {
        // Furthest compares the Order fields one after another and takes the winning element
        // whole, without mixing fields. Hall at level 3 beats a busy level 2, Mill at level 2 and
        // busy beats an idle level 2, and Well at level 3 and idle beats a busy level 2. Where a
        // rule names a Same field, it applies only if both copies agree on it: weeks 2 and 1
        // differ, so the kept "claimed" stays false to the other's data.
        const CloudMergeResult merged = CloudMerge::Merge(each.Local, each.Cloud, each.Rules, PROGRESS);
        EXPECT_EQ(merged.KeptLocal, each.KeptLocal) << each.Name;
        // Only the save named by the case is looked at. The assertion after this ends the whole
        // test if the save is absent, before the pointer is dereferenced.
        const Json* value = merged.Items.Find(each.Key);
        ASSERT_TRUE(value) << each.Name;
        // Both sides are compared as parsed JSON, so the spacing of the expected text does not
        // matter. The dump shows the actual value on failure.
        EXPECT_EQ(*value, Json::Parse(each.Expected)) << each.Name << ": " << value->Dump();
    }
}

// A rule gives only what the other copy adds: the kept copy's balances are never mixed with the other's.
TEST(CloudMergeTest, NoBalanceComesFromTheCopyThatIsNotKept) {
    // Local has 7 games against 3 and is kept, although the cloud holds far more Coins.
    const CloudCopy local = Copy({{"games", "7"}, {"wallet", R"({"Coins":10,"Paid":[]})"}, {"world", R"({"won":5})"}});
    const CloudCopy cloud =
        Copy({{"games", "3"}, {"wallet", R"({"Coins":9000,"Paid":[]})"}, {"world", R"({"won":9})"}});
    const std::vector<CloudMergeRule> rules = {
        {.Key = "wallet", .Path = "Paid", .Take = CloudMergeTake::Purchases, .Grants = "Grants", .Balances = "*"},
        {.Key = "world", .Path = "won"}};
    CloudMergeResult merged = CloudMerge::Merge(local, cloud, rules, PROGRESS);
    EXPECT_TRUE(merged.KeptLocal);
    // Both Paid lists are empty, so there is no grant to add and the 10 Coins stay. The cloud's
    // 9000 must not leak in through the balance path.
    EXPECT_EQ(merged.Items["wallet"], Json::Parse(R"({"Coins":10,"Paid":[]})"));
    // The greater of 5 and 9, taken from the copy that was not kept, because a rule allows it for
    // this field.
    EXPECT_EQ(merged.Items["world"], Json::Parse(R"({"won":9})"));
    EXPECT_EQ(merged.Items["games"], Json(7));
    // The optional argument overrides the progress measures: false keeps the cloud's copy despite
    // its fewer games.
    EXPECT_FALSE(CloudMerge::Merge(local, cloud, rules, PROGRESS, false).KeptLocal) << "a copy can be named";
}

// The first rule replays the wallet's ledger. In an entry, "k" identifies it, "c" holds changes to
// balances, "n" holds rises addressed as save:path, and "g" is what is paid back if a flag was
// already owned. The other rules cover the fields that "n" points to. A replayed rise is added to
// the cloud's value and not settled by taking the greater: 17 on the cloud plus 3 bought here is
// 20, although this install shows 18.
const std::vector<CloudMergeRule> LEDGER = {
    {.Key = "wallet", .Path = "Ledger", .Take = CloudMergeTake::Ledger, .Balances = "Pockets/*/V"},
    {.Key = "loadout", .Path = "Towers/*/Lv"},
    {.Key = "vip", .Path = "End", .Take = CloudMergeTake::Later},
    {.Key = "daily", .Path = "premium", .Same = "week"},
    {.Key = "pass", .Path = "Seasons[id]/owned"},
};

// Each case: this install's copy, the cloud's and the base, the ledger's rule, and what the merge leaves of one save.
// The cloud's copy has more progress in each, so that nothing of this install's comes but what its ledger replays.
TEST(CloudMergeTest, ThisInstallsLedgerIsReplayedOnTheCloudsCopyOnce) {
    // Spending 460 Coins and 60 Gems turns the cloud's 2430 and 90 into 1970 and 30, and the local
    // balances play no part. A key found in both ledgers is skipped, so a shared reward leaves 700
    // + 5 = 705. An entry in the base is skipped even if the cloud's ledger has dropped it, so 300
    // + 7 = 307. A balance of 20 less 60 stops at 0, and the entry is still recorded.
    const struct {
        const char* Name;
        CloudCopy Local, Cloud, Base;
        std::string Key, Expected;
    } cases[] = {
        {"what was spent here is spent from the cloud's balances, and the levels it bought rise on the cloud's",
         Copy(
             {{"wallet",
               R"({"Pockets":{"Coins":{"V":40},"Gems":{"V":30}},"Ledger":[{"k":"~b","c":{"Coins":-460,"Gems":-60},"n":{"loadout:Towers/Frost/Lv":3}}]})"},
              {"loadout", R"({"Towers":{"Frost":{"Lv":18}}})"}}),
         Copy({{"games", "9"},
               {"wallet",
                R"({"Pockets":{"Coins":{"V":2430},"Gems":{"V":90}},"Ledger":[{"k":"~a","c":{"Coins":1930}}]})"},
               {"loadout", R"({"Towers":{"Frost":{"Lv":16}}})"}}),
         Copy({}), "wallet",
         R"({"Pockets":{"Coins":{"V":1970},"Gems":{"V":30}},"Ledger":[{"k":"~a","c":{"Coins":1930}},{"k":"~b","c":{"Coins":-460,"Gems":-60},"n":{"loadout:Towers/Frost/Lv":3}}]})"},
        {"a level bought on both installs counts both",
         Copy({{"wallet", R"({"Ledger":[{"k":"~b","c":{"Coins":-460},"n":{"loadout:Towers/Frost/Lv":3}}]})"},
               {"loadout", R"({"Towers":{"Frost":{"Lv":18}}})"}}),
         Copy({{"games", "9"}, {"wallet", R"({"Ledger":[]})"}, {"loadout", R"({"Towers":{"Frost":{"Lv":17}}})"}}),
         Copy({}), "loadout", R"({"Towers":{"Frost":{"Lv":20}}})"},
        {"a reward claimed on both installs is paid once",
         Copy(
             {{"wallet",
               R"({"Pockets":{"Coins":{"V":600}},"Ledger":[{"k":"tier:Frost/2","c":{"Coins":100}},{"k":"~b","c":{"Coins":5}}]})"}}),
         Copy({{"games", "9"},
               {"wallet", R"({"Pockets":{"Coins":{"V":700}},"Ledger":[{"k":"tier:Frost/2","c":{"Coins":100}}]})"}}),
         Copy({}), "wallet",
         R"({"Pockets":{"Coins":{"V":705}},"Ledger":[{"k":"tier:Frost/2","c":{"Coins":100}},{"k":"~b","c":{"Coins":5}}]})"},
        {"what the base holds went up before, and is not replayed again though the cloud's ledger let it go",
         Copy(
             {{"wallet",
               R"({"Pockets":{"Coins":{"V":150}},"Ledger":[{"k":"~old","c":{"Coins":50}},{"k":"~new","c":{"Coins":7}}]})"}}),
         Copy(
             {{"games", "9"}, {"wallet", R"({"Pockets":{"Coins":{"V":300}},"Ledger":[{"k":"~a","c":{"Coins":10}}]})"}}),
         Copy({{"wallet", R"({"Ledger":[{"k":"~old","c":{"Coins":50}}]})"}}), "wallet",
         R"({"Pockets":{"Coins":{"V":307}},"Ledger":[{"k":"~a","c":{"Coins":10}},{"k":"~new","c":{"Coins":7}}]})"},
        {"a balance never goes below zero",
         Copy({{"wallet", R"({"Pockets":{"Gems":{"V":0}},"Ledger":[{"k":"~b","c":{"Gems":-60}}]})"}}),
         Copy({{"games", "9"}, {"wallet", R"({"Pockets":{"Gems":{"V":20}},"Ledger":[]})"}}), Copy({}), "wallet",
         R"({"Pockets":{"Gems":{"V":0}},"Ledger":[{"k":"~b","c":{"Gems":-60}}]})"},
        {"a membership bought here runs on from the end of the one bought on the other install",
         Copy({{"wallet", R"({"Ledger":[{"k":"t2","n":{"vip:End":2592000}}]})"},
               {"vip", R"({"End":{"_dateTime":"2030-01-31T00:00:00Z"}})"}}),
         Copy({{"games", "9"},
               {"wallet", R"({"Ledger":[{"k":"t1"}]})"},
               {"vip", R"({"End":{"_dateTime":"2030-01-31T00:00:00Z"}})"}}),
         Copy({}), "vip", R"({"End":{"_dateTime":"2030-03-02T00:00:00Z"}})"},
        {"a flag bought here alone is set on the cloud's copy, of the week that it was bought for",
         Copy({{"wallet", R"({"Ledger":[{"k":"t2","n":{"daily:[week=W2]/premium":1},"g":{"Gems":330}}]})"},
               {"daily", R"({"week":"W2","premium":true})"}}),
         Copy({{"games", "9"}, {"wallet", R"({"Ledger":[]})"}, {"daily", R"({"week":"W2","premium":false})"}}),
         Copy({}), "daily", R"({"week":"W2","premium":true})"},
        {"nor on another week's",
         Copy({{"wallet", R"({"Ledger":[{"k":"t2","n":{"daily:[week=W1]/premium":1},"g":{"Gems":330}}]})"},
               {"daily", R"({"week":"W1","premium":true})"}}),
         Copy({{"games", "9"}, {"wallet", R"({"Ledger":[]})"}, {"daily", R"({"week":"W2","premium":false})"}}),
         Copy({}), "daily", R"({"week":"W2","premium":false})"},
        {"a flag that the other install bought too is had once, and this payment is made good",
         Copy(
             {{"wallet",
               R"({"Pockets":{"Gems":{"V":5}},"Ledger":[{"k":"t2","n":{"pass:Seasons[id={\"id\":\"F\"}]/owned":1},"g":{"Gems":550}}]})"},
              {"pass", R"({"Seasons":[{"id":{"id":"F"},"owned":true}]})"}}),
         Copy(
             {{"games", "9"},
              {"wallet",
               R"({"Pockets":{"Gems":{"V":20}},"Ledger":[{"k":"t1","n":{"pass:Seasons[id={\"id\":\"F\"}]/owned":1},"g":{"Gems":550}}]})"},
              {"pass", R"({"Seasons":[{"id":{"id":"F"},"owned":true}]})"}}),
         Copy({}), "wallet",
         R"({"Pockets":{"Gems":{"V":570}},"Ledger":[{"k":"t1","n":{"pass:Seasons[id={\"id\":\"F\"}]/owned":1},"g":{"Gems":550}},{"k":"t2","n":{"pass:Seasons[id={\"id\":\"F\"}]/owned":1},"g":{"Gems":550}}]})"},
        {"a copy without a ledger, of an older build, is merged by the other rules alone",
         Copy({{"wallet", R"({"Pockets":{"Coins":{"V":40}}})"}}),
         Copy({{"games", "9"}, {"wallet", R"({"Pockets":{"Coins":{"V":2430}},"Ledger":[]})"}}), Copy({}), "wallet",
         R"({"Pockets":{"Coins":{"V":2430}},"Ledger":[]})"},
    };
    // A rise on a date is in seconds: 2592000 is 30 days, which moves 2030-01-31 to 2030-03-02. A
    // selector such as "[week=W2]" must match the cloud's save, so a flag bought for W1 is not set
    // on W2. If both installs bought the same flag under different keys, it cannot be granted
    // twice, so the entry's "g" is paid instead: 20 + 550 = 570 Gems.
    for (const auto& each : cases) {
        // The empty argument leaves the choice of copy to the progress measures. The base is the
        // last state that both sides shared, and its ledger marks what has already been counted.
        const CloudMergeResult merged = CloudMerge::Merge(each.Local, each.Cloud, LEDGER, PROGRESS, {}, each.Base);
        EXPECT_FALSE(merged.KeptLocal) << each.Name;
        const Json* value = merged.Items.Find(each.Key);
        ASSERT_TRUE(value) << each.Name;
        EXPECT_EQ(*value, Json::Parse(each.Expected)) << each.Name << ": " << value->Dump();
    }
}

// The balances are the cloud's and this install's changes whichever copy is kept, and what the other install's
// entries since the base moved is what the player is told of.
TEST(CloudMergeTest, TheBalancesDoNotDependOnTheCopyKeptAndTheOtherInstallsShareIsTold) {
    // "~seen" is in the base and in both ledgers, so it must not count again. Beyond it, each side
    // has one entry of its own: 2830 Coins and one level here, 1200 Coins and two levels on the
    // other install.
    const CloudCopy local = Copy(
        {{"games", "12"},
         {"wallet",
          R"({"Pockets":{"Coins":{"V":2880}},"Ledger":[{"k":"~seen","c":{"Coins":50}},{"k":"~week","c":{"Coins":2830},"n":{"loadout:Towers/Frost/Lv":1}}]})"},
         {"loadout", R"({"Towers":{"Frost":{"Lv":5}}})"}});
    const CloudCopy cloud = Copy(
        {{"games", "10"},
         {"wallet",
          R"({"Pockets":{"Coins":{"V":1250}},"Ledger":[{"k":"~seen","c":{"Coins":50}},{"k":"~other","c":{"Coins":1200},"n":{"loadout:Towers/Frost/Lv":2}}]})"},
         {"loadout", R"({"Towers":{"Frost":{"Lv":6}}})"}});
    const CloudCopy base = Copy({{"wallet", R"({"Ledger":[{"k":"~seen","c":{"Coins":50}}]})"}});
    // Both choices are forced in turn, since the outcome must be the same either way.
    for (const bool keepLocal : {true, false}) {
        CloudMergeResult merged = CloudMerge::Merge(local, cloud, LEDGER, PROGRESS, keepLocal, base);
        // The cloud's 1250 plus the 2830 earned here is 4080. Counting from the other side gives
        // the same: 2880 here plus 1200 there.
        EXPECT_EQ(merged.Items["wallet"]["Pockets"]["Coins"]["V"], Json(1250 + 2830)) << keepLocal;
        // Adding up balances must leave a whole number and not turn it into a floating-point
        // value.
        EXPECT_TRUE(merged.Items["wallet"]["Pockets"]["Coins"]["V"].IsInteger());
        // The cloud's 6 plus the one level bought here, which equals the local 5 plus the two
        // bought there.
        EXPECT_EQ(merged.Items["loadout"]["Towers"]["Frost"]["Lv"], Json(7)) << keepLocal;
        EXPECT_EQ(merged.FromOther.size(), 1u);
        // Only "~other" counts as news for the player. "~seen" was known before, and the 2830 is
        // this install's own doing.
        EXPECT_EQ(merged.FromOther["Coins"], 1200);
        EXPECT_EQ(merged.RisesFromOther, 2);
    }
}

TEST(CloudMergeTest, ASavesTextIsReadAndWrittenAsItTravels) {
    EXPECT_EQ(CloudMerge::Read("7"), Json(7));
    EXPECT_EQ(CloudMerge::Read("true"), Json(true));
    // The slashes make this invalid as JSON, so the text is kept as a plain string and not
    // rejected.
    EXPECT_EQ(CloudMerge::Read("01/07/2030 12:00:00"), Json("01/07/2030 12:00:00"));
    // A string is written bare, without JSON quotes, so that reading it back gives the same value.
    EXPECT_EQ(CloudMerge::Write(Json("01/07/2030 12:00:00")), "01/07/2030 12:00:00");
    // Objects are written as compact JSON, with numbers and flags keeping their types.
    EXPECT_EQ(CloudMerge::Write(Json::Parse(R"({"a":[1,true]})")), R"({"a":[1,true]})");
}

}  // namespace
}  // namespace Korrin
