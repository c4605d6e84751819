/*
 * Checks conditions, requirements and unlockers: the older latching requirements, conditions
 * authored as text, overridable fields and gates, and unlockers that weigh several requirements.
 * Authored subjects are built with LoadText or added as named content, then driven through small
 * fixture types and judged by their answers, their signals and the errors that TakeErrors hands
 * over. The fixture requirements keep a Listening count, raised and lowered by the register calls,
 * which shows who still holds on to them. Content added under a name is one shared object, so a
 * test and several unlockers can meet at the same requirement.
 */
#include "Engine/Core/BuildInfo.h"
#include "Engine/Json/JsonSerializer.h"
#include "Korrin/Conditions/LegacyRequirements.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Unlockables/Unlocker.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using ConditionsTest = KorrinTest;
using RootlessConditionsTest = EngineTest;

/// Met when its level reaches the activation value.
class GaugeRequirement final : public AIntRequirement {
    REFLECTED(GaugeRequirement);

public:
    // A count rather than a flag, so a doubled registration or one left behind shows as a wrong
    // number.
    void RegisterListeners() override { ++Listening; }
    void UnregisterListeners() override {
        // Dispatched before the count drops and before the call returns, so whoever is still
        // subscribed hears it while this requirement counts as listening.
        if (AnnouncesLastState) DispatchStateChanged();
        --Listening;
    }
    // The level changes in either case, but listeners hear of it only while someone is registered.
    // Each such call dispatches, even if the met state stays the same: levels 3 and 4 against an
    // activation value of 3 give two dispatches.
    void Set(int level) {
        _level = level;
        if (Listening > 0) DispatchStateChanged();
    }

    int Listening = 0;
    bool AnnouncesLastState = false;  ///< Tells its listeners once more as it stops listening.

private:
    // The optional is filled from the start, so level 0 is a measured value and not a missing one.
    std::optional<int> TryGetValue() const override { return _level; }

    int _level = 0;
};

// Carries an unlocker through LoadText. The field takes untagged text as well as a tagged derived
// type such as !RememberingUnlocker.
class Gate final : public Asset {
    REFLECTED(Gate);

public:
    Ref<BaseUnlocker> Unlocker;
};

/// Reports whatever state it is given, progress out of range included.
class StakeRequirement final : public ARequirement {
    REFLECTED(StakeRequirement);

public:
    // Met and Progress are independent here: a state can be met with progress 0 or unmet with
    // progress 1, which lets a test tell which of the two an unlocker went by.
    RequirementState EvaluateState() const override { return {Met, Progress}; }
    void RegisterListeners() override { ++Listening; }
    void UnregisterListeners() override { --Listening; }
    // Dispatches even when nobody is registered, unlike GaugeRequirement::Set. A test can
    // therefore send a change after the listeners have gone and see that it is ignored.
    void Set(bool met, float progress) {
        Met = met;
        Progress = progress;
        DispatchStateChanged();
    }

    bool Met = false;
    float Progress = 0;
    int Listening = 0;
};

/// Remembers its unlock in a flag of the test's.
class RememberingUnlocker final : public APersistentUnlocker {
    REFLECTED(RememberingUnlocker);

public:
    // The flag takes the place of storage: a value set before Initialize reads as an unlock from
    // an earlier run, and an unlock during the test shows up in it.
    bool GetSavedState() const override { return Saved; }
    void SetSavedState(bool unlocked) override { Saved = unlocked; }

    bool Saved = false;
};

/// A reward that conditions may change, behind a gate, with a condition that another asset holds.
class Rule final : public Asset {
    REFLECTED(Rule);

public:
    OverridableField<int> Reward;
    // Within this class the name Gate means this field and hides the asset type declared above.
    ConditionEvaluator Gate;
    // Typed as the condition interface, so requirements fit as well; tests cast it back to
    // IRequirement or CompoundRequirement.
    Ref<ICondition> Shared;
};

// A gate takes these functions by address, and the same address removes them again.
bool Refuses() {
    return false;
}
bool Breaks() {
    throw std::runtime_error("a broken test");
}
// Throws something that is not a std::exception, so a handler for that type alone would let it
// escape.
bool BreaksOddly() {
    throw 7;
}

// No fields of its own are listed; the ActivationVal and ActivationRule used in the texts belong
// to the base.
REFLECT(GaugeRequirement, AIntRequirement) {}
REFLECT(Rule, Asset) {
    FIELD(Reward);
    FIELD(Gate);
    FIELD(Shared);
}
REFLECT(Gate, Asset) {
    FIELD(Unlocker);
}
REFLECT(StakeRequirement, Object) {
    // Reflected so that a text can preset the state. Listening is left out and starts at 0 in each
    // loaded object.
    FIELD(Met);
    FIELD(Progress);
}
REFLECT(RememberingUnlocker, BaseUnlocker) {}

/// Reads a flag of the test's.
class LegacySwitch final : public ALegacyBoolRequirement {
public:
    // Holds the address of the flag and not a copy, so the test can change the source afterwards.
    // The flag must outlive the switch.
    LegacySwitch(LegacyBoolActivationRule rule, const bool& source) : ALegacyBoolRequirement(rule), _source(&source) {}

private:
    bool SourceValue() const override { return *_source; }

    const bool* _source;
};

TEST_F(ConditionsTest, ALegacyBoolRequirementStaysMetOnceItsRuleHeld) {
    bool source = false;
    LegacySwitch whenTrue(LegacyBoolActivationRule::IsTrue, source);
    LegacySwitch whenFalse(LegacyBoolActivationRule::IsFalse, source);
    EXPECT_FALSE(whenTrue.CheckUnlocked());
    EXPECT_TRUE(whenFalse.CheckUnlocked());
    // The flip makes IsTrue hold for the first time and IsFalse fail. The second switch has
    // already been met once, so it has to answer from memory.
    source = true;
    EXPECT_TRUE(whenTrue.CheckUnlocked());
    EXPECT_TRUE(whenFalse.CheckUnlocked());
    // IsFalse no longer holds for the source, so the full ratio comes from the remembered unlock.
    EXPECT_EQ(whenFalse.GetUnlockedRatio(), 1);
    EXPECT_EQ(whenFalse.GetCurrentDisplayValue(), "1");

    // The cast makes a rule that the requirement does not know. The constructor accepts it, and
    // the check throws instead of answering unmet.
    LegacySwitch broken(static_cast<LegacyBoolActivationRule>(2), source);
    EXPECT_THROW(broken.CheckUnlocked(), std::out_of_range);
}

/// Reads a number of the test's, counted from a start value.
template <class Base, class T>
class LegacyCounter final : public Base {
public:
    // Base has to accept rule, activation and start in this order. The source is kept by address
    // and read on each SourceValue call, so it must outlive the counter.
    LegacyCounter(ComparisonActivationRule rule, T activation, T start, const T& source)
        : Base(rule, activation, start), _source(&source) {}

private:
    T SourceValue() const override { return *_source; }

    const T* _source;
};

/// The float kind leaves its display to whoever reads it.
class LegacyDistance final : public ALegacyFloatRequirement {
public:
    // The rule is fixed to EqualsTo and no start is passed, so the class serves only the exact
    // float comparison below.
    LegacyDistance(float activation, const float& source)
        : ALegacyFloatRequirement(ComparisonActivationRule::EqualsTo, activation), _source(&source) {}

    std::string GetActivationDisplayValue() const override { return ""; }
    std::string GetCurrentDisplayValue() const override { return ""; }

private:
    float SourceValue() const override { return *_source; }

    const float* _source;
};

TEST_F(ConditionsTest, ALegacyNumericRequirementCountsFromItsStartAndStaysMet) {
    using enum ComparisonActivationRule;
    int kills = 15;
    // The activation counts from the start, so with both at 10 the goal lies at a source of 20. At
    // 15 the progress is 15 - 10 = 5, a ratio of 5 / 10 = 0.5.
    LegacyCounter<ALegacyIntRequirement, int> tenMore(GreaterOrEqualsTo, 10, 10, kills);
    EXPECT_FALSE(tenMore.CheckUnlocked());
    EXPECT_FLOAT_EQ(tenMore.GetUnlockedRatio(), 0.5f) << "5 of the 10 since the start";
    EXPECT_EQ(tenMore.GetCurrentDisplayValue(), "5");
    EXPECT_EQ(tenMore.GetActivationDisplayValue(), "10");
    // 40 - 10 = 30 passes the goal. The display is read before CheckUnlocked sees this value, so
    // its cap at 10 does not depend on the remembered unlock.
    kills = 40;
    EXPECT_EQ(tenMore.GetCurrentDisplayValue(), "10") << "the progress shown stops at the goal";
    EXPECT_TRUE(tenMore.CheckUnlocked());
    // Measured anew this would be 0 - 10 = -10, so the answers that follow can only come from the
    // earlier unlock.
    kills = 0;
    EXPECT_TRUE(tenMore.CheckUnlocked()) << "met once is met for good";
    EXPECT_EQ(tenMore.GetUnlockedRatio(), 1);

    // 5 - 10 = -5 would give a ratio of -0.5; it is held at 0.
    kills = 5;
    LegacyCounter<ALegacyIntRequirement, int> behind(GreaterOrEqualsTo, 10, 10, kills);
    EXPECT_EQ(behind.GetUnlockedRatio(), 0) << "a source below its start counts as no progress";
    // CompareValues knows NotEqualsTo, but the numeric legacy requirement refuses it with an
    // exception, even though 5 does differ from 10.
    LegacyCounter<ALegacyIntRequirement, int> notEqual(NotEqualsTo, 10, 0, kills);
    EXPECT_THROW(notEqual.CheckUnlocked(), std::out_of_range);

    // Of the numeric kinds only the double compares equality with a tolerance.
    double gold = 12499.9995;
    // The gold is 0.0005 short of 12500 and still counts as equal. The float distance below is
    // also about 0.0005 short of its goal of 1 and does not.
    LegacyCounter<ALegacyDoubleRequirement, double> exactGold(EqualsTo, 12500, 0, gold);
    EXPECT_TRUE(exactGold.CheckUnlocked());
    EXPECT_EQ(exactGold.GetActivationDisplayValue(), "12,500");
    float distance = 0.9995f;
    LegacyDistance exactDistance(1, distance);
    EXPECT_FALSE(exactDistance.CheckUnlocked());
    distance = 1;
    EXPECT_TRUE(exactDistance.CheckUnlocked());
}

TEST_F(ConditionsTest, ARuleComparesTheMeasuredValueWithTheActivationValue) {
    using namespace ComparisonActivationRuleExtension;
    using enum ComparisonActivationRule;
    // Equal operands separate the strict rules from the inclusive ones.
    EXPECT_FALSE(CompareValues(GreaterThan, 5, 5));
    EXPECT_TRUE(CompareValues(GreaterOrEqualsTo, 5, 5));
    EXPECT_FALSE(CompareValues(NotEqualsTo, 5, 5));
    EXPECT_TRUE(CompareValues(GreaterThan, 6, 5));
    // A comparer of the caller's own takes the place of the type's order.
    const auto byLength = [](const std::string& a, const std::string& b) { return int(a.size()) - int(b.size()); };
    // The comparer returns a signed difference, with 0 meaning equal. Both strings have length 2,
    // so 2 - 2 = 0 and EqualsTo holds; by the strings' own order they differ.
    EXPECT_TRUE(CompareValues(EqualsTo, std::string("ab"), std::string("xy"), byLength));
    EXPECT_FALSE(CompareValues(EqualsTo, std::string("ab"), std::string("xy")));
    EXPECT_EQ(ToOperatorString(LessOrEqualsTo), "<=");
    // An unknown rule throws in both functions and does not fall back to a default text or answer.
    EXPECT_THROW(ToOperatorString(static_cast<ComparisonActivationRule>(6)), std::out_of_range);
    EXPECT_THROW(CompareValues(static_cast<ComparisonActivationRule>(6), 1, 1), std::out_of_range);
}

/// Gives its answer and counts how often it was asked.
class CountedCondition final : public ICondition {
public:
    explicit CountedCondition(bool answer) : _answer(answer) {}
    // The comma operator counts the call first and then yields the answer. Evaluate is const, so
    // the counter has to be mutable.
    bool Evaluate() const override { return ++Asked, _answer; }

    mutable int Asked = 0;

private:
    bool _answer;
};

TEST_F(ConditionsTest, OptionalConditionsPassOverWhatIsMissingAndStopAtTheAnswer) {
    using namespace ConditionExtensions;
    const Ref<CountedCondition> yes = New<CountedCondition>(true), no = New<CountedCondition>(false);
    // Asked on its own, a missing condition counts as true.
    EXPECT_TRUE(TryEvaluate(nullptr));
    EXPECT_FALSE(TryEvaluate(no));

    struct Case {
        std::vector<Ref<ICondition>> Conditions;
        bool All, Any;
    };
    // Inside a list a null is skipped and counts as neither true nor false. Two nulls therefore
    // act like an empty list, where All is true and Any is false; if a null counted as true, Any
    // would be true there.
    const Case cases[] = {
        {{}, true, false},
        {{nullptr, nullptr}, true, false},
        {{nullptr, yes}, true, true},
        {{no, nullptr}, false, false},
        {{yes, nullptr, no}, false, true},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(TryEvaluateAll(each.Conditions), each.All) << each.Conditions.size();
        EXPECT_EQ(TryEvaluateAny(each.Conditions), each.Any) << each.Conditions.size();
    }

    // The cases above raised the counts too, so they are set back first. Each list then opens with
    // its deciding answer: no settles All and yes settles Any, so both objects are asked exactly
    // once and the second entries not at all.
    yes->Asked = no->Asked = 0;
    const std::vector<Ref<ICondition>> noFirst = {no, yes}, yesFirst = {yes, no};
    EXPECT_FALSE(TryEvaluateAll(noFirst));
    EXPECT_TRUE(TryEvaluateAny(yesFirst));
    EXPECT_EQ(yes->Asked, 1) << "each stops at its first deciding answer";
    EXPECT_EQ(no->Asked, 1);
}

TEST_F(ConditionsTest, AuthoredConditionsEvaluate) {
    AddContent("Five", "!IntVariable {InitialValue: 5}");
    AddContent("Six", "!IntVariable {InitialValue: 6}");
    // The cases reach these two by $Yes and $No. Without a rule the constant answers true, with
    // IsFalse it answers false.
    AddContent("Constants/Answers",
               "{Yes: !ConstantBooleanCondition {}, No: !ConstantBooleanCondition {ActivationRule: IsFalse}}");
    // The activation rule applies to the combined result: Yes and No under the default match give
    // false, which IsFalse turns into true. A list holding only a null does not satisfy Any. An
    // IntVariableCondition without a variable answers false even for NotEqualsTo, so a missing
    // value is not treated as a different one.
    const std::pair<std::string, bool> cases[] = {
        {"!CompoundCondition {}", true},
        {"!CompoundCondition {MatchType: Any, Conditions: [~]}", false},
        {"!CompoundCondition {Conditions: [$Yes, ~, $No]}", false},
        {"!CompoundCondition {Conditions: [$Yes, $No], ActivationRule: IsFalse}", true},
        {"!CompoundCondition {MatchType: Any, Conditions: [$No, $Yes]}", true},
        {"!IntVariableCondition {Variable: Five, ActivationValue: 5}", true},
        {"!IntVariableCondition {Variable: Five, ActivationValue: 5, ActivationRule: GreaterThan}", false},
        {"!IntVariableCondition {Variable: Five, ActivationValue: 6, ActivationRule: LessThan}", true},
        {"!IntVariableCondition {ActivationRule: NotEqualsTo, ActivationValue: 1}", false},
        {"!IntVariablesCondition {Variable: Five, Other: Six, ActivationRule: LessThan}", true},
        {"!IntVariablesCondition {Variable: Six, Other: Five, ActivationRule: LessThan}", false},
        {"!IntVariablesCondition {Variable: Five, Other: Five, ActivationRule: NotEqualsTo}", false},
        {"!GameVersionCondition {Version: {Major: 99}}", false},
        {"!RuntimeDefineCondition {Defines: [NOT_DEFINED]}", false},
        {"!RuntimeDefineCondition {Defines: ['']}", true},
        {"!RuntimeDefineCondition {Defines: ['', NOT_DEFINED], MatchType: Any}", false},
        {"!RuntimeDefineCondition {}", true},
        {"!RuntimeDefineCondition {MatchType: Any}", false},
    };
    for (const auto& [yaml, expected] : cases) {
        EXPECT_EQ(LoadText<SharedConditionSO>("!SharedConditionSO {Condition: " + yaml + "}")->Condition->Evaluate(),
                  expected)
            << yaml;
    }
}

// Without a root the build's own version is compared, as a root would hand it out; the condition does not fail.
TEST_F(RootlessConditionsTest, AGameVersionConditionComparesTheBuildsVersion) {
    // With a game instance present the cases could pass by way of it and say nothing about the
    // fallback, so the test stops here.
    ASSERT_FALSE(AGame::HasInstance());
    // Only for the failure message; the condition finds the version itself.
    const std::string running = BuildInfo::Version();
    // The majors 0 and 9999 sit at the two ends, so the expected answers do not shift with each
    // build.
    const std::pair<std::string, bool> cases[] = {
        {"{Version: {Major: 0}}", true},
        {"{Version: {Major: 9999}}", false},
        {"{Version: {Major: 9999}, ActivationRule: LessThan}", true},
    };
    for (const auto& [fields, expected] : cases) {
        const auto shared =
            LoadText<SharedConditionSO>("!SharedConditionSO {Condition: !GameVersionCondition " + fields + "}");
        EXPECT_EQ(shared->Condition->Evaluate(), expected) << fields << " against " << running;
    }
}

// The first override whose condition holds gives the value; the gate's own tests come before its condition, and a
// failure gives its default.
TEST_F(ConditionsTest, OverridesGatesAndSharedConditionsAnswerByTheirRules) {
    const auto rule = LoadText<Rule>(R"(!Rule
Reward:
  DefaultValue: 1
  ConditionalOverrides:
    - {Condition: !ConstantBooleanCondition {ActivationRule: IsFalse}, Value: 2}
    - {Value: 3}
    - {Condition: !ConstantBooleanCondition {}, Value: 4}
Gate: {defaultValue: true, condition: !ConstantBooleanCondition {}}
Shared: !SharedCondition {})");
    // The first override has a condition that fails. The second has none, so it neither gives its
    // 3 nor counts, and the third holds and gives 4. Three entries are authored, but the override
    // count is 2.
    EXPECT_EQ(rule->Reward.GetValue(), 4);
    EXPECT_EQ(rule->Reward.GetOverrideCount(), 2);
    EXPECT_EQ(OverridableField<int>(7).GetValue(), 7);

    EXPECT_TRUE(rule->Gate.Evaluate());
    // The authored condition is still true, so the refusal can only come from the registered
    // function; the gate needs both to agree.
    rule->Gate.RegisterCondition(&Refuses);
    EXPECT_FALSE(rule->Gate.Evaluate());
    // Removed before the next one is added, so the coming answer depends on Breaks alone. The
    // authored default is true, which tells a failure apart from a refusal.
    rule->Gate.UnregisterCondition(&Refuses);
    rule->Gate.RegisterCondition(&Breaks);
    EXPECT_TRUE(rule->Gate.Evaluate()) << "its default";
    // The general message comes first and the exception's own text second. Taking the errors also
    // removes them, so later checks see only new ones.
    EXPECT_THAT(TakeErrors(), ElementsAre("Evaluation of condition failed, returning default value!",
                                          testing::HasSubstr("a broken test")));
    rule->Gate.UnregisterCondition(&Breaks);
    rule->Gate.RegisterCondition(&BreaksOddly);
    EXPECT_TRUE(rule->Gate.Evaluate()) << "whatever was thrown";
    // A thrown int carries no message, so only the general line is checked.
    EXPECT_THAT(TakeErrors(), testing::Contains("Evaluation of condition failed, returning default value!"));

    // A shared condition that points at nothing answers false and logs it, where a null passed to
    // TryEvaluate counts as true.
    EXPECT_FALSE(rule->Shared->Evaluate());
    EXPECT_THAT(TakeErrors(), ElementsAre("Condition missing!"));
    AddContent("Always", "!SharedConditionSO {Condition: !ConstantBooleanCondition {}}");
    // A reference can be written with its conditionSO field or as the bare name after the tag;
    // both have to reach the same asset.
    EXPECT_TRUE(LoadText<Rule>("!Rule {Shared: !SharedCondition {conditionSO: Always}}")->Shared->Evaluate());
    EXPECT_TRUE(LoadText<Rule>("!Rule {Shared: !SharedCondition Always}")->Shared->Evaluate());
}

TEST_F(ConditionsTest, OlderJsonNamesAreReadAndNeverWritten) {
    const auto serializer = New<JsonSerializer>();
    // Older spellings are accepted for fields and for the type alike: operator, conditions and
    // activationRule as well as SimpleCondition.
    const auto condition = serializer->FromJson<Ref<ICondition>>(Json::Parse(
        R"({"$type":"CompoundCondition","operator":1,"conditions":[{"$type":"SimpleCondition","activationRule":1}]})"));
    // The text is compared whole, so the field order matters too. The outer AtcRl of 0 was not in
    // the input, which shows that default values are written out.
    EXPECT_EQ(
        serializer->ToJson(condition).Dump(),
        R"({"$type":"CompoundCondition","AtcRl":0,"Op":1,"Conds":[{"$type":"ConstantBooleanCondition","AtcRl":1}]})");
}

TEST_F(ConditionsTest, UnlockersFollowASharedRequirementWhileAnyOfThemListens) {
    AddContent("Shared", "!SharedRequirementDefinition {Requirement: !GaugeRequirement {ActivationVal: 3}}");
    // Both unlockers below refer to Shared by name, so this one gauge sits behind the two of them.
    const auto gauge = Cast<GaugeRequirement>(Assets::Load<SharedRequirementDefinition>("Shared")->Requirement());
    const std::string gate = R"(!Gate {Unlocker: {UnlockRequirements: [
        {Requirement: !ConstantBooleanRequirement {}, ProgressWeight: 3}, {},
        {Requirement: !CompoundRequirement {Requirements: [~, !SharedRequirement Shared]}}]}})";
    const Ref<BaseUnlocker> first = LoadText<Gate>(gate)->Unlocker;
    const Ref<BaseUnlocker> second = LoadText<Gate>(gate)->Unlocker;
    int unlocks = 0;
    second->UnlockedSignal.AddListener(Self(), [&] { ++unlocks; });

    // The listener was added beforehand, because Initialize may itself dispatch.
    first->Initialize();
    second->Initialize();
    // Two unlockers listen, but the shared requirement registers with its target only once.
    EXPECT_EQ(gauge->Listening, 1);
    // The constant is met at weight 3 and the gauge at level 0 adds nothing at the default weight
    // 1, so 3 / (3 + 1) = 0.75. The empty entry carries no weight; counted at weight 1 it would
    // change the divisor to 5.
    EXPECT_EQ(second->UnlockProgress(), 0.75f);

    // One listener remains. If this call took the gauge's registration away, Set would dispatch to
    // nobody and the second unlocker would stay locked.
    first->Terminate();
    gauge->Set(3);
    // This dispatches once more with the state still met, and the unlock must not be announced
    // twice.
    gauge->Set(4);
    EXPECT_FALSE(first->IsUnlocked());
    EXPECT_TRUE(second->IsUnlocked());
    EXPECT_EQ(unlocks, 1);

    second->Terminate();
    EXPECT_EQ(gauge->Listening, 0);
}

// Each requirement's progress is held to 0..1 and weighed; without any weight, the state alone gives the progress.
TEST_F(ConditionsTest, AnUnlockerWeighsItsRequirementsAndFallsSilentWhenTerminated) {
    struct Case {
        const char* requirements;
        bool unlocked;
        float progress;
    };
    // Progress is the weighted mean, with weight 1 where none is given: (2 * 1 + 1 * 0) / 3 = 2/3.
    // A progress of 1.5 counts as 1, so (1 + 0.5) / 2 = 0.75, and -0.5 counts as 0, so (0 + 0.5) /
    // 2 = 0.25. When the weights sum to 0, the result is 1 if unlocked and otherwise 0, whatever
    // progress is reported. An entry without a requirement does not hold the unlock back.
    const Case cases[] = {
        {"[]", true, 1},
        {"[{}]", true, 1},
        {"[{Requirement: !StakeRequirement {Met: true, Progress: 1}, ProgressWeight: 2},"
         " {Requirement: !StakeRequirement {}}]",
         false, 2.0f / 3},
        {"[{Requirement: !StakeRequirement {Met: true, Progress: 1}, ProgressWeight: 2},"
         " {Requirement: !StakeRequirement {Met: true, Progress: 1}}]",
         true, 1},
        {"[{Requirement: !StakeRequirement {Met: true, Progress: 1.5}},"
         " {Requirement: !StakeRequirement {Met: true, Progress: 0.5}}]",
         true, 0.75f},
        {"[{Requirement: !StakeRequirement {Progress: -0.5}}, {Requirement: !StakeRequirement {Progress: 0.5}}]", false,
         0.25f},
        {"[{Requirement: !StakeRequirement {Met: true}, ProgressWeight: 0}]", true, 1},
        {"[{Requirement: !StakeRequirement {Met: true}, ProgressWeight: 0},"
         " {Requirement: !StakeRequirement {Progress: 1}, ProgressWeight: 0}]",
         false, 0},
    };
    for (const Case& c : cases) {
        const Ref<BaseUnlocker> unlocker =
            LoadText<Gate>(std::string("!Gate {Unlocker: {UnlockRequirements: ") + c.requirements + "}}")->Unlocker;
        int progressChanges = 0, stateChanges = 0, unlocks = 0;
        // Subscribed before Initialize, since the first evaluation already sends its signals.
        unlocker->UnlockProgressChangedSignal.AddListener(Self(), [&] { ++progressChanges; });
        unlocker->UnlockedStateChangedSignal.AddListener(Self(), [&] { ++stateChanges; });
        unlocker->UnlockedSignal.AddListener(Self(), [&] { ++unlocks; });
        unlocker->Initialize();
        EXPECT_EQ(unlocker->IsUnlocked(), c.unlocked) << c.requirements;
        EXPECT_FLOAT_EQ(unlocker->UnlockProgress(), c.progress) << c.requirements;
        // An unlocker starts locked at progress 0, so only a result that differs from that is
        // announced.
        EXPECT_EQ(progressChanges, c.progress != 0 ? 1 : 0) << c.requirements;
        EXPECT_EQ(stateChanges, c.unlocked ? 1 : 0) << c.requirements;
        EXPECT_EQ(unlocks, stateChanges) << c.requirements;

        unlocker->Terminate();
        EXPECT_FALSE(unlocker->IsUnlocked());
        EXPECT_EQ(unlocker->UnlockProgress(), 0);
        // An unlocked case has sent two signals, the state change and the unlock, and a progress
        // other than 0 adds one. The empty list comes to 3 and the case with -0.5 to 1; Terminate
        // resets the values without raising these sums.
        EXPECT_EQ(stateChanges + progressChanges + unlocks, (c.unlocked ? 2 : 0) + (c.progress != 0 ? 1 : 0))
            << "no signal from Terminate: " << c.requirements;
    }
}

TEST_F(ConditionsTest, APersistentUnlockerRemembersItsUnlockAndStopsListening) {
    AddContent("Stake", "!SharedRequirementDefinition {Requirement: !StakeRequirement {}}");
    const auto stake = Cast<StakeRequirement>(Assets::Load<SharedRequirementDefinition>("Stake")->Requirement());
    const std::string gate =
        "!Gate {Unlocker: !RememberingUnlocker {UnlockRequirements: [{Requirement: !SharedRequirement Stake}]}}";
    const auto unlocker = Cast<RememberingUnlocker>(LoadText<Gate>(gate)->Unlocker);
    int stateChanges = 0, unlocks = 0;
    unlocker->UnlockedStateChangedSignal.AddListener(Self(), [&] { ++stateChanges; });
    unlocker->UnlockedSignal.AddListener(Self(), [&] { ++unlocks; });

    unlocker->Initialize();
    EXPECT_EQ(stake->Listening, 1);
    stake->Set(false, 0.5f);
    EXPECT_FALSE(unlocker->Saved);
    // The whole reaction runs inside this call: the unlocker saves its state, sends its signals
    // and unregisters while the requirement is still dispatching.
    stake->Set(true, 1);
    EXPECT_TRUE(unlocker->Saved);
    EXPECT_EQ(stake->Listening, 0) << "once unlocked, it stays so";
    EXPECT_EQ(stateChanges, 1);
    EXPECT_EQ(unlocks, 1);
    // Sent although nobody is registered any more, and the unlock must survive it.
    stake->Set(false, 0);
    EXPECT_TRUE(unlocker->IsUnlocked());

    // One that was unlocked before starts unlocked and never listens.
    const auto again = Cast<RememberingUnlocker>(LoadText<Gate>(gate)->Unlocker);
    // Has to be set before Initialize, which decides from the saved state whether to listen at
    // all.
    again->Saved = true;
    int againChanges = 0;
    again->UnlockedStateChangedSignal.AddListener(Self(), [&] { ++againChanges; });
    again->Initialize();
    EXPECT_TRUE(again->IsUnlocked());
    // The stake now stands at unmet with progress 0, so the full progress comes from the saved
    // state.
    EXPECT_EQ(again->UnlockProgress(), 1);
    // A restored unlock is still announced once, so listeners need no separate path for it.
    EXPECT_EQ(againChanges, 1);
    EXPECT_EQ(stake->Listening, 0);
}

TEST_F(ConditionsTest, ACompoundRequirementHearsAnElementUntilItHasStoppedListening) {
    AddContent("Shared", "!SharedRequirementDefinition {Requirement: !GaugeRequirement {ActivationVal: 3}}");
    const auto gauge = Cast<GaugeRequirement>(Assets::Load<SharedRequirementDefinition>("Shared")->Requirement());
    // Set on the shared object itself, which the compound reaches through its reference.
    gauge->AnnouncesLastState = true;
    const auto compound = Cast<CompoundRequirement>(
        LoadText<Rule>("!Rule {Shared: !CompoundRequirement {Requirements: [!SharedRequirement Shared]}}")->Shared);
    int changes = 0;
    compound->StateChangedSignal().AddListener(Self(), [&] { ++changes; });
    compound->RegisterListeners();
    gauge->Set(3);
    EXPECT_EQ(changes, 1);
    // The compound has to let its elements unregister before it drops its own subscription to
    // them. In the other order the dispatch made by GaugeRequirement::UnregisterListeners would be
    // lost and the count would stay at 1.
    compound->UnregisterListeners();
    EXPECT_EQ(changes, 2) << "the last word of an element that stops listening";
    EXPECT_EQ(gauge->Listening, 0);
    gauge->Set(4);
    EXPECT_EQ(changes, 2);
}

TEST_F(ConditionsTest, RequirementsReportTheirStateByTheirRules) {
    struct Case {
        const char* yaml;
        bool met;
        float progress;
    };
    // With no elements the default match is met and Any is not. IsFalse turns the progress along
    // with the state, so the empty compound goes from 1 to 0. A gauge with activation 0 at level 0
    // has already reached its goal and reports 1, with no ratio to take; under GreaterThan, 0 > 0
    // fails and it reports 0.
    const Case cases[] = {
        {"!CompoundRequirement {}", true, 1},
        {"!CompoundRequirement {MatchType: Any}", false, 0},
        {"!CompoundRequirement {ActivationRule: IsFalse}", false, 0},
        {"!CompoundRequirement {MatchType: Any, Requirements: [~, !ConstantBooleanRequirement {}]}", true, 1},
        {"!ConstantBooleanRequirement {ActivationRule: IsFalse}", false, 0},
        {"!ConditionAsRequirement {}", true, 1},
        {"!ConditionAsRequirement {Condition: !ConstantBooleanCondition {ActivationRule: IsFalse}}", false, 0},
        {"!CompoundConditionAsRequirement {MatchType: Any}", false, 0},
        {"!GaugeRequirement {ActivationVal: 0}", true, 1},
        {"!GaugeRequirement {ActivationVal: 0, ActivationRule: GreaterThan}", false, 0},
    };
    for (const Case& c : cases) {
        const auto requirement =
            Cast<IRequirement>(LoadText<Rule>(std::string("!Rule {Shared: ") + c.yaml + "}")->Shared);
        // A text that loads as something other than a requirement leaves the cast empty, so the
        // case stops before it is used.
        ASSERT_TRUE(requirement) << c.yaml;
        const RequirementState state = requirement->EvaluateState();
        EXPECT_EQ(state.Met, c.met) << c.yaml;
        EXPECT_EQ(state.Progress, c.progress) << c.yaml;
        // A requirement also serves as a plain condition, and that answer must agree with its
        // state.
        EXPECT_EQ(requirement->Evaluate(), c.met) << c.yaml;
    }
}

TEST_F(ConditionsTest, AMissingSharedRequirementIsLoggedAndUnmet) {
    const auto missing = New<SharedRequirement>();
    // Listening and evaluating both run into the missing target, yet between them a single error
    // is logged.
    missing->StartListening({Self(), [] {}});
    EXPECT_FALSE(missing->Evaluate());
    EXPECT_THAT(TakeErrors(), ElementsAre("Requirement missing!"));
}

}  // namespace
}  // namespace Korrin
