#pragma once

#include <vector>

#include "Engine/Assets/Asset.h"
#include "Entities/Prelude.h"
#include "Entities/Skills/Generation/SkillGenerationContext.h"

namespace Entities {

/// Decides what a choice offers.
class ASkillGenerationStrategy : public Asset {
    REFLECTED(ASkillGenerationStrategy);

public:
    /// Fewer than were asked for when the skills have run out.
    virtual SkillList GenerateSkills(SkillGenerationContext& context) const = 0;
};

/// The skills that some columns of an offer draw from.
struct ColumnRecord {
    REFLECTED_STRUCT(ColumnRecord);

    const std::vector<int>& ColumnIndexes() const { return _ColumnIndexes; }
    const std::vector<Ref<ASkillDefinition>>& Skills() const { return _Skills; }

    std::vector<int> _ColumnIndexes;
    std::vector<Ref<ASkillDefinition>> _Skills;
};

/// Fills each column with a forced skill that is due, or else draws from the column's record, or else from the others.
class RollTableSkillGenerationStrategy final : public ASkillGenerationStrategy {
    REFLECTED(RollTableSkillGenerationStrategy);

public:
    SkillList GenerateSkills(SkillGenerationContext& context) const override;
    /// The first that names the column, or else the last; null when there are none.
    const ColumnRecord* GetRecordForColumn(int column) const;

private:
    Ref<ASkillInstance> DrawSkill(const SkillGenerationContext& context, int column) const;

    std::vector<ColumnRecord> _Records;
    /// Records kept beside the others for content that still lists them; an offer never draws from them.
    std::vector<ColumnRecord> _unlockedRecords;
};

}  // namespace Entities
