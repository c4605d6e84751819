/*
 * Makes new quests from definitions by several strategies, and offers conditions that compare a
 * category's counts with limits. The random strategies draw from a bag of available definitions,
 * while the ones that take a whole list go through TryCreate in list order. A context can replace
 * a random strategy's own amount, and for unique draws it also brings the quests to avoid. The
 * conditional strategy picks another one and hands both arguments on. New quests are only
 * returned; storing them is left to the caller.
 */
#include "Entities/Quests/QuestGenerateStrategies.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Quests/QuestCategory.h"
#include "Entities/Quests/QuestInstance.h"
#include "Korrin/Utils/Random/WeightedRandomBag.h"

namespace Entities {

REFLECT(QuestAmountGenerateStrategyContext, Object) {
    type.JsonName("qCtx_amt");
    FIELD(_Amount).Json("amt");
}

REFLECT(UniqueQuestAmountGenerateStrategyContext, QuestAmountGenerateStrategyContext) {
    type.JsonName("qCtx_unique");
    // Only the active list is a reflected field; the archived one is filled by Initialize alone.
    FIELD(_ActiveQuests);
}

REFLECT(AQuestGenerateStrategy, Object) {}

REFLECT(RandomQuestGenerateStrategy, AQuestGenerateStrategy) {
    type.JsonName("qgen_random");
    FIELD(_GenerateAmount).Json("amt");
}

REFLECT(UniqueRandomQuestGenerateStrategy, AQuestGenerateStrategy) {
    type.JsonName("qgen_random_unique");
    FIELD(_GenerateAmount);
    FIELD(_IncludeArchivedQuests);
}

REFLECT(AllQuestGenerateStrategy, AQuestGenerateStrategy) {
    type.JsonName("qgen_all");
}
REFLECT(NoneQuestGenerateStrategy, AQuestGenerateStrategy) {
    type.JsonName("qgen_none");
}

REFLECT(SpecificQuestGenerateStrategy, AQuestGenerateStrategy) {
    type.JsonName("qgen_specific");
    FIELD(_Quests);
}

REFLECT_STRUCT(ConditionalQuestGenerateStrategy::ConditionalStrategy) {
    FIELD(_Condition).Json("cnd");
    FIELD(_Strategy).Json("strategy");
}

REFLECT(ConditionalQuestGenerateStrategy, AQuestGenerateStrategy) {
    type.JsonName("qgen_conditional");
    FIELD(_Strategies).Json("strategies");
    FIELD(_DefaultStrategy).Json("default");
}

REFLECT(CategoryResetsCountCondition, AComparingCondition<int>) {
    FIELD(_Count);
    FIELD(_Category).Required();
}

REFLECT(CurrentQuestsCondition, AComparingCondition<int>) {
    FIELD(_Count);
    FIELD(_Category).Required();
}

REFLECT(QuestAmountLimitCondition, ABoolCondition) {
    FIELD(_LimitActiveCount);
    FIELD(_ActiveCount);
    FIELD(_ActiveActivationRule);
    FIELD(_LimitTotalCount);
    FIELD(_TotalCount);
    FIELD(_CountArchived);
    FIELD(_TotalActivationRule);
    FIELD(_Category).Required();
}

namespace {

using DefinitionBag = WeightedRandomBag<Ref<AQuestDefinition>>;

// Each entry has weight 1, so all available definitions are equally likely. Availability is tested
// here, when the bag is filled, and not again when a definition is drawn.
void FillWithAvailable(DefinitionBag& bag, const QuestDefinitionList& definitions) {
    for (const Ref<AQuestDefinition>& definition : definitions)
        if (definition && definition->EvaluateAvailabilityCondition()) bag.AddEntry(definition, 1);
}

// Compares the definition's id and not the instance, so a different quest made from the same
// definition counts as a match. Quests without a definition match nothing.
bool HasDefinition(const QuestList& quests, const std::string& id) {
    return std::ranges::any_of(quests, [&](const Ref<AQuestInstance<>>& quest) {
        return quest && quest->Definition() && quest->Definition()->UniqueID() == id;
    });
}

}  // namespace

void UniqueQuestAmountGenerateStrategyContext::Initialize(AQuestCategoryDefinition& category) {
    _ActiveQuests = category.GetCurrentQuests();
    _archivedQuests = category.GetArchivedQuests();
}

// Checks availability just before creating, for the strategies that use no bag; those with a bag
// have checked it while filling.
Ref<AQuestInstance<>> AQuestGenerateStrategy::TryCreate(AQuestDefinition* definition) {
    if (!definition || !definition->EvaluateAvailabilityCondition()) return nullptr;
    return definition->CreateInstance();
}

bool RandomQuestGenerateStrategy::SupportsContext(IQuestGenerateStrategyContext* context) const {
    // Any context that states an amount will do, the unique one included. A null context casts to
    // null and is therefore not supported.
    return dynamic_cast<IQuestAmountGenerateStrategyContext*>(context) != nullptr;
}

// A bag is filled anew when it runs empty, so one call may repeat a definition. A whole filling that made nothing
// ends the call: every definition it held yields no quest, and the next filling would hold the same.
QuestList RandomQuestGenerateStrategy::GenerateQuests(const QuestDefinitionList& definitions,
                                                      IQuestGenerateStrategyContext* context) {
    // The strategy's own amount stands if there is no usable context; an amount of 0 or less makes
    // no quests.
    int amount = _GenerateAmount;
    if (SupportsContext(context)) amount = dynamic_cast<IQuestAmountGenerateStrategyContext*>(context)->Amount();
    QuestList quests;
    DefinitionBag bag;
    // Starts as true so that the first filling is allowed.
    bool fillingMadeAQuest = true;
    while (static_cast<int>(quests.size()) < amount) {
        // With two definitions that both make quests and an amount of 5, three fillings give 2, 2
        // and 1 quests.
        if (bag.Count() == 0) {
            if (!fillingMadeAQuest) {
                Log::Error("Not enough quest definitions!");
                break;
            }
            FillWithAvailable(bag, definitions);
            fillingMadeAQuest = false;
        }
        const Ref<AQuestDefinition> drawn = bag.GetRandomAndRemove();
        // Reached when even a fresh filling is empty because no definition is available.
        if (!drawn) {
            Log::Error("Not enough quest definitions!");
            break;
        }
        // A definition that makes nothing is used up for this filling but does not count towards
        // the amount.
        if (Ref<AQuestInstance<>> quest = drawn->CreateInstance()) {
            quests.push_back(std::move(quest));
            fillingMadeAQuest = true;
        }
    }
    return quests;
}

bool UniqueRandomQuestGenerateStrategy::SupportsContext(IQuestGenerateStrategyContext* context) const {
    // Asks for the concrete class, not the amount interface, because GenerateQuests also reads its
    // quest lists.
    return dynamic_cast<UniqueQuestAmountGenerateStrategyContext*>(context) != nullptr;
}

QuestList UniqueRandomQuestGenerateStrategy::GenerateQuests(const QuestDefinitionList& definitions,
                                                            IQuestGenerateStrategyContext* context) {
    int amount = _GenerateAmount;
    static const QuestList NONE;
    // These point at the lists inside the context, so the context must not be initialised again
    // during the call. An archived pointer of null means there is no archive to compare with.
    const QuestList* active = &NONE;
    const QuestList* archived = nullptr;
    if (SupportsContext(context)) {
        const auto* unique = dynamic_cast<UniqueQuestAmountGenerateStrategyContext*>(context);
        amount = unique->Amount();
        active = &unique->ActiveQuests();
        if (unique->ArchivedQuests()) archived = &*unique->ArchivedQuests();
    } else {
        // The call still goes on, with the strategy's own amount and no quests to avoid except
        // those it makes itself.
        Log::Error("UniqueRandomQuestGenerateStrategy does not support context of type {}",
                   context ? context->TypeName() : std::string());
    }
    DefinitionBag bag;
    // Filled once only, unlike in the random strategy, so the loop ends at the latest when the bag
    // is empty. With five definitions, two of them active, and an amount of 4, it returns three
    // quests and logs the shortage.
    FillWithAvailable(bag, definitions);
    QuestList quests;
    while (static_cast<int>(quests.size()) < amount) {
        const Ref<AQuestDefinition> drawn = bag.GetRandomAndRemove();
        if (!drawn) {
            Log::Error("Not enough unique quest definitions!");
            break;
        }
        const std::string& id = drawn->UniqueID();
        // The new quests are checked too, since a list may name the same definition twice and each
        // mention gets its own entry in the bag.
        if (HasDefinition(quests, id) || HasDefinition(*active, id)) continue;
        if (_IncludeArchivedQuests && archived && HasDefinition(*archived, id)) continue;
        if (Ref<AQuestInstance<>> quest = drawn->CreateInstance()) quests.push_back(std::move(quest));
    }
    return quests;
}

QuestList AllQuestGenerateStrategy::GenerateQuests(const QuestDefinitionList& definitions,
                                                   IQuestGenerateStrategyContext*) {
    QuestList quests;
    // The number made depends on the definitions alone; the context's amount is not read.
    for (const Ref<AQuestDefinition>& definition : definitions)
        if (Ref<AQuestInstance<>> quest = TryCreate(definition.Get())) quests.push_back(std::move(quest));
    return quests;
}

QuestList SpecificQuestGenerateStrategy::GenerateQuests(const QuestDefinitionList&, IQuestGenerateStrategyContext*) {
    QuestList quests;
    // The definitions passed in are ignored, but the availability of its own is still tested.
    for (const Ref<AQuestDefinition>& definition : _Quests)
        if (Ref<AQuestInstance<>> quest = TryCreate(definition.Get())) quests.push_back(std::move(quest));
    return quests;
}

IQuestGenerateStrategy* ConditionalQuestGenerateStrategy::GetStrategy() const {
    // Order decides: an entry without a condition matches at once, so entries after it are not
    // reached.
    for (const ConditionalStrategy& entry : _Strategies)
        if (!entry.Condition() || entry.Condition()->Evaluate()) return entry.Strategy().Get();
    return _DefaultStrategy.Get();
}

QuestList ConditionalQuestGenerateStrategy::GenerateQuests(const QuestDefinitionList& definitions,
                                                           IQuestGenerateStrategyContext* context) {
    // Chosen anew on each call, so the strategy can change as the conditions do.
    IQuestGenerateStrategy* strategy = GetStrategy();
    if (!strategy) {
        Log::Warning("[QuestSystem] No conditional quest strategy matches, and there is no default");
        return {};
    }
    return strategy->GenerateQuests(definitions, context);
}

std::optional<int> CategoryResetsCountCondition::TryGetValue() const {
    // Without a category this gives 0, not an empty optional, so the comparison still takes place.
    return _Category ? _Category->ResetsCount() : 0;
}

std::optional<int> CurrentQuestsCondition::TryGetValue() const {
    // Counts every entry in the list, completed quests included, unlike the active count in
    // QuestAmountLimitCondition.
    return _Category ? static_cast<int>(_Category->GetCurrentQuests().size()) : 0;
}

// Both limits must hold if both are switched on. With neither on, the answer is true as long as
// there is a category.
bool QuestAmountLimitCondition::GetValue() const {
    if (!_Category) return false;
    const QuestList& current = _Category->GetCurrentQuests();
    if (_LimitActiveCount) {
        const auto active = std::ranges::count_if(
            current, [](const Ref<AQuestInstance<>>& quest) { return quest && !quest->IsCompleted(); });
        // Under the default LessThan rule and an _ActiveCount of 3, two uncompleted quests pass
        // and three fail.
        if (!ComparisonActivationRuleExtension::Holds(
                _ActiveActivationRule,
                ComparisonActivationRuleExtension::DefaultCompare(static_cast<int>(active), _ActiveCount)))
            return false;
    }
    if (!_LimitTotalCount) return true;
    // Completed quests count here as long as they are current. With 2 current, 3 archived and a
    // LessThan limit of 5, the total is 2 and passes, but with _CountArchived it is 5 and fails.
    int total = static_cast<int>(current.size());
    if (_CountArchived) total += static_cast<int>(_Category->GetArchivedQuests().size());
    return ComparisonActivationRuleExtension::Holds(
        _TotalActivationRule, ComparisonActivationRuleExtension::DefaultCompare(total, _TotalCount));
}

}  // namespace Entities
