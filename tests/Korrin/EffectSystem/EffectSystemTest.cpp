/*
 * Checks how effects are held, triggered, expired, copied and saved. A Charm appends its own
 * priority to a boxed vector that is passed as the trigger's target, so the vector shows
 * afterwards which charms ran and in what order. Effects reach the tests through a container, a
 * group of containers, a proxy over a list owned elsewhere, or a bare vector. Expirations count on
 * the effect itself, and one that runs out takes the effect out of its containers, which is
 * observed through their update events.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/EffectSystem/EffectContainers.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

class Charm final : public ATriggerEffect {
    REFLECTED(Charm);

public:
    explicit Charm(int priority = 0, EffectTriggers triggers = {}) {
        _Priority = priority;
        _triggers = std::move(triggers);
    }
    Ref<IEffect> GetCopy() const override {
        // The copy begins with default values, and CopyValuesTo then carries over the priority and
        // triggers, without which it would neither fire on a trigger nor sort in its place.
        const auto copy = New<Charm>();
        CopyValuesTo(*copy);
        return copy;
    }
    void OnEffectTriggered(EffectTriggerDefinition&, Object* target, EffectArguments) override {
        // The throw comes before the append, so a charm with a negative priority leaves nothing in
        // the target.
        if (_Priority < 0) throw std::runtime_error("a broken charm");
        Unbox<std::vector<int>>(target)->push_back(_Priority);
    }
};

/// Where a charm came from.
class Omen final : public AEffectOrigin {
    REFLECTED(Omen);

public:
    // Returns a new object each time, so comparing references tells a shared origin from a copied
    // one.
    Ref<AEffectOrigin> GetCopy() const override { return New<Omen>(); }
};

/// Owns a list of effects, as a saved record would.
class Satchel final : public IEffectDataContainer {
public:
    // Hands out the list itself by reference, so what a proxy adds or removes shows up directly in
    // Effects.
    std::vector<Ref<IEffect>>& EffectsData() override { return Effects; }

    std::vector<Ref<IEffect>> Effects;
};

REFLECT(Charm, ATriggerEffect) {}
REFLECT(Omen, AEffectOrigin) {}

using EffectSystemTest = KorrinTest;

// The first trigger runs 10 and then 5, and the 5 expires on that same trigger. The second finds
// only the 10, which gives 10, 5, 10. The 7 has no triggers and does not run.
TEST_F(EffectSystemTest, ATriggerReachesAGroupByPriorityAndEndsWhatExpiresOnIt) {
    const auto dawn = New<EffectTriggerDefinition>();
    const auto group = New<EffectContainerGroup>();
    const auto brief = New<Charm>(5, EffectTriggers{dawn});
    brief->SetExpirationMods({New<TriggerEffectExpiration>(EffectTriggers{dawn})});
    // Each charm gets a container of its own and they are added out of priority order, so the
    // sorting has to happen across the whole group.
    for (const auto& charm : {brief, New<Charm>(7), New<Charm>(10, EffectTriggers{dawn})}) {
        const auto container = New<EffectContainer>();
        container->AddEffect(*charm->GetCopy());
        group->AddEffectContainer(*container);
    }
    int updates = 0;
    // Listening starts after the containers are filled, so the single update counted is the
    // removal of the expired charm.
    group->OnEffectsUpdatedEvent.Add({Self(), [&](IReadonlyEffectContainer&) { ++updates; }});
    const auto order = Boxed(std::vector<int>());
    TriggerEffectExtensions::TriggerEffects(*dawn, *group, order.Get());
    group->ActivateTriggerEffects<Charm>(*dawn, order.Get());
    EXPECT_THAT(order->Value, testing::ElementsAre(10, 5, 10));
    EXPECT_EQ(updates, 1);
    // The containers were given copies, so the expiration on the original charm has not been
    // touched.
    EXPECT_FALSE(brief->ExpirationMods()[0]->IsExpired());
}

TEST_F(EffectSystemTest, ATriggerThatFailsGivesItsListBackToThePool) {
    const auto dawn = New<EffectTriggerDefinition>();
    const auto container = New<EffectContainer>();
    // The failing charm is added first but has the lower priority, so 3 is recorded before -1
    // throws.
    for (int priority : {-1, 3}) container->AddEffect(*New<Charm>(priority, EffectTriggers{dawn}));
    const auto group = New<EffectContainerGroup>();
    group->AddEffectContainer(*container);
    const auto order = Boxed(std::vector<int>());
    EXPECT_THROW(group->ActivateTriggerEffects<Charm>(*dawn, order.Get()), std::runtime_error);
    EXPECT_THAT(order->Value, testing::ElementsAre(3));
    // The failed call needed room for two charms. A newly borrowed list that already has that much
    // capacity is one that was used before and returned, even though an exception ended its use.
    EXPECT_GE(TempPriorityList<Ref<Charm>>().capacity(), 2u) << "the list that it borrowed is idle again";
}

TEST_F(EffectSystemTest, ASavedEffectGoesOnCountingAndThenLeaves) {
    const auto container = New<EffectContainer>();
    const auto charm = New<Charm>();
    charm->SetExpirationMods({New<UseCountEffectExpiration>(2)});
    // The container holds this very charm and not a copy, so the use counted on the next line is
    // part of what gets saved.
    container->AddEffect(*charm);
    EXPECT_FALSE(charm->OnEffectApplied());
    const auto serializer = New<JsonSerializer>();
    const Json saved = serializer->ToJson(container);
    // Of 2 uses one is spent, so the count is saved as 1. The loaded effect therefore ends on its
    // next use, not after two more.
    EXPECT_THAT(saved.Dump(), testing::HasSubstr(R"({"$type":"EffExpirUse","RT":1})"));
    const auto loaded = serializer->FromJson<Ref<EffectContainer>>(saved);
    EXPECT_TRUE(loaded->Effects().at(0)->OnEffectApplied());
    EXPECT_FALSE(loaded->HasEffects());
}

TEST_F(EffectSystemTest, AnEffectThatEndsLeavesEveryContainerThatHoldsIt) {
    const auto satchel = New<Satchel>();
    const auto held = New<Charm>(1);
    // Put into the list directly, before the proxy exists, to show that the proxy also follows
    // effects that it did not add.
    satchel->Effects.push_back(held);
    const auto proxy = New<EffectContainerProxy>(*satchel);
    const auto container = New<EffectContainer>();
    const auto once = New<Charm>(2);
    once->SetExpirationMods({New<UseCountEffectExpiration>(1)});
    container->AddEffect(*once);
    proxy->AddEffect(*once);
    container->AddEffect(*held, false);
    int containerUpdates = 0, proxyUpdates = 0;
    container->OnEffectsUpdatedEvent.Add({Self(), [&](IReadonlyEffectContainer&) { ++containerUpdates; }});
    proxy->OnEffectsUpdatedEvent.Add({Self(), [&](IReadonlyEffectContainer&) { ++proxyUpdates; }});

    EXPECT_TRUE(once->OnEffectApplied());
    EXPECT_EQ(containerUpdates, 1);
    EXPECT_EQ(proxyUpdates, 1);
    // Removal through the proxy edits the owner's own list and leaves the other effect in it.
    EXPECT_EQ(satchel->Effects, std::vector<Ref<IEffect>>{held});

    // The proxy watches what its list held before it.
    held->Dispose();
    EXPECT_FALSE(container->HasEffects());
    EXPECT_FALSE(proxy->HasEffects());
    EXPECT_EQ(containerUpdates, 2);
    EXPECT_EQ(proxyUpdates, 2);
    held->InvokeEventChanged();
    EXPECT_EQ(containerUpdates + proxyUpdates, 4) << "a disposed effect has no listeners left";
}

// A source without expirations or an origin leaves the target's own in place: the priority goes
// from 9 to 4, while the three turns and the omen stay. A source that has expirations passes on
// separate counters, so two turns end the copy while the source still has 2 remaining.
TEST_F(EffectSystemTest, ACopyTakesItsOwnCountersOnlyFromAnEffectThatExpires) {
    const auto source = New<Charm>(4);
    const auto target = New<Charm>(9);
    const auto omen = New<Omen>();
    target->SetEffectOrigin(omen);
    target->SetExpirationMods({New<TurnsEffectExpiration>(3)});
    source->CopyValuesTo(*target);
    EXPECT_EQ(target->ItemPriority(), 4);
    EXPECT_EQ(target->EffectOrigin(), omen);
    ASSERT_EQ(target->ExpirationMods().size(), 1u);
    EXPECT_EQ(Cast<TurnsEffectExpiration>(target->ExpirationMods()[0])->RemainingTurns, 3);

    source->SetExpirationMods({New<TurnsEffectExpiration>(2)});
    source->SetEffectOrigin(New<Omen>());
    const Ref<IEffect> copy = source->GetCopy();
    EXPECT_FALSE(copy->OnTurnIncrement());
    EXPECT_TRUE(copy->OnTurnIncrement());
    EXPECT_EQ(Cast<TurnsEffectExpiration>(source->ExpirationMods()[0])->RemainingTurns, 2);
    EXPECT_EQ(copy->EffectOrigin(), source->EffectOrigin()) << "the same origin, not a copy of it";
}

TEST_F(EffectSystemTest, AnOwnedListAnswersTheQueriesByPriority) {
    const auto dawn = New<EffectTriggerDefinition>();
    // The null entry must be skipped by the queries, and the 10 stands last so that list order and
    // priority order differ. Only the 5 has the trigger, hence one match in the filtered query.
    const std::vector<Ref<IEffect>> owned{New<Charm>(5, EffectTriggers{dawn}), nullptr, New<Charm>(10)};
    std::vector<int> priorities;
    for (const Ref<IEffect>& effect : EffectContainerExtensionMethods::GetEffects(owned, {})) {
        priorities.push_back(effect->ItemPriority());
    }
    EXPECT_THAT(priorities, testing::ElementsAre(10, 5));
    EXPECT_TRUE(EffectContainerExtensionMethods::ContainsEffect<Charm>(owned));
    EXPECT_EQ(EffectContainerExtensionMethods::GetFilteredTriggerEffects<Charm>(owned, *dawn, {}).size(), 1u);
}

// Setting the first origin is silent. Setting another logs a warning but still takes effect, so
// the lookup returns the second one.
TEST_F(EffectSystemTest, AnOriginThatIsReplacedIsReported) {
    const auto charm = New<Charm>();
    charm->SetEffectOrigin(New<Omen>());
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
    const auto second = New<Omen>();
    charm->SetEffectOrigin(second);
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("Overwriting existing effect origin"));
    EXPECT_EQ(charm->TryGetEffectOrigin<Omen>(), second);
}

}  // namespace
}  // namespace Korrin
