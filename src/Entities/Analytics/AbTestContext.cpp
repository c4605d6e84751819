/*
 * Describes a build's A/B test as content and keeps the player's tests as saved data. Assigning a
 * test moves the previous one into the history, replaces it and marks the save dirty; an empty
 * entry leaves the player in no test.
 */
#include "Entities/Analytics/AbTestContext.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(AbTestContextConfig, Asset) {
    FIELD(_TestName).Json("name");
    FIELD(_VariantId).Json("var");
    FIELD(_VariantDesc).Json("desc");
    FIELD(_TargetUsers).Json("target_users");
    FIELD(_ActivationEvent).Json("activation_event");
    FIELD(_OtherSegmentation).Json("other_segmentation");
}

REFLECT_STRUCT(ABTestConfigSaveEntry) {
    FIELD(Variant).Json("testVar");
    FIELD(TestId).Json("testId");
}

REFLECT(ABTestContextSO, APersistentSaveRoot) {
    FIELD(_pastTests).Json("pastTests").OmitDefault();
    FIELD(_assignedTest).Json("assignedTest").OmitDefault();
}

REFLECT(AbTestContextVariable, APersistentTreeVariable) {}

std::string AbTestContextConfig::ToString() const {
    if (!IsInTesting()) return "Not a part of AB test";
    return fmt::format("Is in ab test: {0}\n Variant: {1} \n Desc: {2}", _TestName, EnumName(_VariantId), _VariantDesc);
}

const std::vector<ABTestConfigSaveEntry>& ABTestContextSO::PastTests() const {
    // Shared by all calls, so that a reference can be returned while there is no history.
    static const std::vector<ABTestConfigSaveEntry> none;
    return _pastTests ? *_pastTests : none;
}

void ABTestContextSO::SetAssignedAbTest(std::optional<ABTestConfigSaveEntry> entry) {
    if (_assignedTest) {
        if (!_pastTests) _pastTests.emplace();
        // Variant and test id are compared together, so leaving V1 and later V2 of one test stores
        // two entries.
        if (std::ranges::count(*_pastTests, *_assignedTest) == 0) _pastTests->push_back(*_assignedTest);
    }
    _assignedTest = std::move(entry);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

}  // namespace Entities
