#pragma once

#include "Entities/Prelude.h"
#include "Entities/Quests/QuestData.h"
#include "Korrin/Conditions/ConditionBases.h"

namespace Entities {

inline namespace QuestSystem {

class AQuestDefinition;
using QuestDefinitionList = std::vector<Ref<AQuestDefinition>>;

/// Extra input from a category to its strategy. The category initialises it with itself before each use.
class IQuestGenerateStrategyContext : public virtual Object {
public:
    virtual void Initialize(AQuestCategoryDefinition& category) = 0;
};

/// Says how many quests to make.
class IQuestAmountGenerateStrategyContext : public virtual IQuestGenerateStrategyContext {
public:
    virtual int Amount() const = 0;
};

class QuestAmountGenerateStrategyContext : public IQuestAmountGenerateStrategyContext {
    REFLECTED(QuestAmountGenerateStrategyContext);

public:
    explicit QuestAmountGenerateStrategyContext(int amount = 0) : _Amount(amount) {}
    void Initialize(AQuestCategoryDefinition&) override {}
    int Amount() const override { return _Amount; }

private:
    int _Amount = 0;
};

/// Also names the quests that must not be repeated: the category's current and archived ones.
class UniqueQuestAmountGenerateStrategyContext : public QuestAmountGenerateStrategyContext {
    REFLECTED(UniqueQuestAmountGenerateStrategyContext);

public:
    explicit UniqueQuestAmountGenerateStrategyContext(int amount = 0) : QuestAmountGenerateStrategyContext(amount) {}
    /// Copies the category's lists.
    void Initialize(AQuestCategoryDefinition& category) override;
    const QuestList& ActiveQuests() const { return _ActiveQuests; }
    /// Null until initialised.
    const std::optional<QuestList>& ArchivedQuests() const { return _archivedQuests; }

private:
    QuestList _ActiveQuests;
    std::optional<QuestList> _archivedQuests;
};

/// Turns definitions into new quests.
class IQuestGenerateStrategy : public virtual Object {
public:
    /// A new list, which the caller owns. The definitions, the category and the save are left alone.
    virtual QuestList GenerateQuests(const QuestDefinitionList& definitions,
                                     IQuestGenerateStrategyContext* context) = 0;
    virtual bool SupportsContext(IQuestGenerateStrategyContext* context) const = 0;
};

/// A strategy that its category starts and stops. It keeps no state between calls, unless it listens to its quests.
class AQuestGenerateStrategy : public IQuestGenerateStrategy {
    REFLECTED(AQuestGenerateStrategy);

public:
    virtual void Initialize() {}
    virtual void Terminate() {}
    virtual void RegisterStrategyQuestListeners(const Ref<AQuestInstance<>>&) {}
    bool SupportsContext(IQuestGenerateStrategyContext* context) const override { return context == nullptr; }

    /// Asks the category to generate more without clearing.
    Signal<> RequestRegenerationSignal;

protected:
    /// Its instance, when it is available and makes one.
    static Ref<AQuestInstance<>> TryCreate(AQuestDefinition* definition);
};

/// Draws at random, each available definition at most once a filling; the bag fills again when it runs empty.
class RandomQuestGenerateStrategy final : public AQuestGenerateStrategy {
    REFLECTED(RandomQuestGenerateStrategy);

public:
    explicit RandomQuestGenerateStrategy(int amount = 1) : _GenerateAmount(amount) {}
    QuestList GenerateQuests(const QuestDefinitionList& definitions, IQuestGenerateStrategyContext* context) override;
    bool SupportsContext(IQuestGenerateStrategyContext* context) const override;

private:
    int _GenerateAmount = 1;
};

/// Draws at random among definitions that no current quest (and, if asked, no archived one) has.
class UniqueRandomQuestGenerateStrategy final : public AQuestGenerateStrategy {
    REFLECTED(UniqueRandomQuestGenerateStrategy);

public:
    explicit UniqueRandomQuestGenerateStrategy(int amount = 1) : _GenerateAmount(amount) {}
    QuestList GenerateQuests(const QuestDefinitionList& definitions, IQuestGenerateStrategyContext* context) override;
    bool SupportsContext(IQuestGenerateStrategyContext* context) const override;

private:
    int _GenerateAmount = 1;
    bool _IncludeArchivedQuests = false;
};

/// Every available definition, in order.
class AllQuestGenerateStrategy final : public AQuestGenerateStrategy {
    REFLECTED(AllQuestGenerateStrategy);

public:
    QuestList GenerateQuests(const QuestDefinitionList& definitions, IQuestGenerateStrategyContext* context) override;
};

/// Nothing.
class NoneQuestGenerateStrategy final : public AQuestGenerateStrategy {
    REFLECTED(NoneQuestGenerateStrategy);

public:
    QuestList GenerateQuests(const QuestDefinitionList&, IQuestGenerateStrategyContext*) override { return {}; }
    bool SupportsContext(IQuestGenerateStrategyContext*) const override { return true; }
};

/// Every available definition of its own list, whatever the category's.
class SpecificQuestGenerateStrategy final : public AQuestGenerateStrategy {
    REFLECTED(SpecificQuestGenerateStrategy);

public:
    QuestList GenerateQuests(const QuestDefinitionList& definitions, IQuestGenerateStrategyContext* context) override;

private:
    QuestDefinitionList _Quests;
};

/// The strategy of the first entry whose condition holds, else the default.
class ConditionalQuestGenerateStrategy final : public AQuestGenerateStrategy {
    REFLECTED(ConditionalQuestGenerateStrategy);

public:
    struct ConditionalStrategy {
        REFLECTED_STRUCT(ConditionalStrategy);

        /// None: always.
        const Ref<ICondition>& Condition() const { return _Condition; }
        const Ref<IQuestGenerateStrategy>& Strategy() const { return _Strategy; }

    private:
        Ref<ICondition> _Condition;
        Ref<IQuestGenerateStrategy> _Strategy;
    };

    /// Null when nothing matches and there is no default.
    IQuestGenerateStrategy* GetStrategy() const;
    QuestList GenerateQuests(const QuestDefinitionList& definitions, IQuestGenerateStrategyContext* context) override;

private:
    std::vector<ConditionalStrategy> _Strategies;
    Ref<IQuestGenerateStrategy> _DefaultStrategy;
};

/// How often the category has reset.
class CategoryResetsCountCondition final : public AComparingCondition<int> {
    REFLECTED(CategoryResetsCountCondition);

public:
    int ActivationValue() const override { return _Count; }
    std::optional<int> TryGetValue() const override;

private:
    int _Count = 0;
    Ref<AQuestCategoryDefinition> _Category;
};

/// How many current quests the category holds.
class CurrentQuestsCondition final : public AComparingCondition<int> {
    REFLECTED(CurrentQuestsCondition);

public:
    int ActivationValue() const override { return _Count; }
    std::optional<int> TryGetValue() const override;

private:
    int _Count = 0;
    Ref<AQuestCategoryDefinition> _Category;
};

/// Limits the uncompleted current quests, and the total, current plus archived if asked.
class QuestAmountLimitCondition final : public ABoolCondition {
    REFLECTED(QuestAmountLimitCondition);

public:
    bool GetValue() const override;

private:
    bool _LimitActiveCount = false;
    int _ActiveCount = 0;
    ComparisonActivationRule _ActiveActivationRule = ComparisonActivationRule::LessThan;
    bool _LimitTotalCount = false;
    int _TotalCount = 0;
    bool _CountArchived = false;
    ComparisonActivationRule _TotalActivationRule = ComparisonActivationRule::LessThan;
    Ref<AQuestCategoryDefinition> _Category;
};

}  // namespace QuestSystem

}  // namespace Entities
