#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

enum class ABTestVariant { NotInTesting, Base, V1, V2, V3, V4, V5, V6, V7, V8, V9, V10 };

/// Reported by name.
enum class TargetUsers { undefined, all_users, new_users, current_users, custom };

/// The variant of an A/B test that this build, and so each of its players, is in.
class AbTestContextConfig final : public Asset {
    REFLECTED(AbTestContextConfig);

public:
    bool IsInTesting() const { return _VariantId != ABTestVariant::NotInTesting; }
    std::string ToString() const override;

    const std::string& TestName() const { return _TestName; }
    ABTestVariant VariantId() const { return _VariantId; }
    const std::string& VariantDesc() const { return _VariantDesc; }
    Entities::TargetUsers TargetUsers() const { return _TargetUsers; }
    /// Reported as it is given, as is the segmentation.
    const std::string& ActivationEvent() const { return _ActivationEvent; }
    const std::string& OtherSegmentation() const { return _OtherSegmentation; }

private:
    std::string _TestName;
    ABTestVariant _VariantId = ABTestVariant::NotInTesting;
    std::string _VariantDesc;
    Entities::TargetUsers _TargetUsers = Entities::TargetUsers::undefined;
    std::string _ActivationEvent;
    std::string _OtherSegmentation;
};

struct ABTestConfigSaveEntry {
    REFLECTED_STRUCT(ABTestConfigSaveEntry);

    bool operator==(const ABTestConfigSaveEntry&) const = default;

    ABTestVariant Variant = ABTestVariant::NotInTesting;
    std::string TestId;
};

/// The test that the player is in, and those that they have been in.
class ABTestContextSO final : public APersistentSaveRoot {
    REFLECTED(ABTestContextSO);

public:
    const std::optional<ABTestConfigSaveEntry>& AssignedTest() const { return _assignedTest; }
    bool HasTestAssigned() const { return _assignedTest.has_value(); }
    /// Empty until the first assignment is left.
    const std::vector<ABTestConfigSaveEntry>& PastTests() const;
    /// The one before it goes into the history, unless it is there already.
    void SetAssignedAbTest(std::optional<ABTestConfigSaveEntry> entry);

private:
    std::optional<std::vector<ABTestConfigSaveEntry>> _pastTests;  ///< Not saved at all before it has an entry.
    std::optional<ABTestConfigSaveEntry> _assignedTest;
};

class AbTestContextVariable final : public APersistentTreeVariable<ABTestContextSO> {
    REFLECTED(AbTestContextVariable);
};

}  // namespace Entities
