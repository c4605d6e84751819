/*
 * Boots the game with three currency triggers of its own, earns money through the reward claimer
 * and records which triggers fire and in what order. The fixture registers the triggers itself and
 * calls their upload callback by hand, so the waits are tested without a cloud upload.
 */
#include "Entities/Online/CloudSave.h"
#include "Entities/Rewards/RewardTest.h"

namespace Entities {
namespace {

// The order matters: Fired() names a trigger by its place here, and the test reaches the second
// one as triggers[1]. The second leaves the currency list out, the third gives an empty one, and
// the two behave differently.
constexpr const char* TRIGGERS = R"(
assets:
  Triggers: !CloudSaveConfig
    MetadataVariable: Saves/CloudSave/Metadata
    SyncTriggers:
      - !CurrencySyncTrigger {SaveDelay: 2.9, CurrencyDefinitions: [Currencies/Coins]}
      - !CurrencySyncTrigger {SaveDelay: 5}
      - !CurrencySyncTrigger {SaveDelay: 1, CurrencyDefinitions: []}
)";

class Firings final : public Object {
public:
    void OnSyncTriggered(ASyncTrigger& trigger) { Fired.push_back(&trigger); }

    std::vector<ASyncTrigger*> Fired;
};

class CurrencySyncTriggerTest : public RewardTest {
public:
    CurrencySyncTriggerTest() {
        AddContent("Test", TRIGGERS);
        Boot();
        for (const Ref<ASyncTrigger>& each : Assets::Load<CloudSaveConfig>("Test/Triggers")->SyncTriggers()) {
            const auto trigger = Cast<CurrencySyncTrigger>(each);
            trigger->Register();
            trigger->OnSyncTriggered.Add({log.Get(), &Firings::OnSyncTriggered});
            triggers.push_back(trigger);
        }
    }
    ~CurrencySyncTriggerTest() override {
        // Undoes the constructor's Register for each trigger while the fixture still holds it.
        for (const Ref<CurrencySyncTrigger>& trigger : triggers) trigger->Unregister();
    }

    static void Earn(const std::string& currency) { Claimer().TryClaimSilently(*Money(currency, 5)); }

    /// The names of the triggers that fired, in order.
    std::vector<std::string> Fired() const {
        std::vector<std::string> names;
        for (ASyncTrigger* trigger : log->Fired) {
            const auto found = std::ranges::find(triggers, trigger, &Ref<CurrencySyncTrigger>::Get);
            // A firing of the third trigger reads "None", so it would show up in the expectations
            // below instead of passing unseen.
            names.push_back(found == triggers.begin() ? "Coins" : found == triggers.begin() + 1 ? "Any" : "None");
        }
        return names;
    }

    const Ref<Firings> log = New<Firings>();
    std::vector<Ref<CurrencySyncTrigger>> triggers;
};

// Each change of a currency that arms a trigger starts its wait again, of whole seconds; an upload that succeeds in the
// meantime drops the wait.
TEST_F(CurrencySyncTriggerTest, ItFiresOnceItsCurrenciesHaveRestedForTheWholeSecondsOfItsDelay) {
    // Coins change at 0 s and 1 s. At 2.5 s nothing has fired, though 2 s have passed since the
    // first change; the Coins trigger fires at 1 + 2 = 3 s and the Any trigger at 1 + 5 = 6 s,
    // before the check at 6.5 s.
    Earn("Coins");
    Play().Wait(1);
    Earn("Coins");
    Play().Wait(1.5);
    EXPECT_TRUE(Fired().empty());
    Play().Wait(1);
    EXPECT_THAT(Fired(), testing::ElementsAre("Coins")) << "2.9 seconds wait 2, from the second change";
    Play().Wait(3);
    EXPECT_THAT(Fired(), testing::ElementsAre("Coins", "Any")) << "an empty list arms nothing";

    Earn("Gems");
    Play().Wait(1);
    triggers[1]->OnDataSynced();
    // Without the reset the 5 s wait would have ended within these 6 s.
    Play().Wait(6);
    EXPECT_EQ(Fired().size(), 2u) << "gems arm only the trigger of every currency, and the upload dropped its wait";
}

}  // namespace
}  // namespace Entities
