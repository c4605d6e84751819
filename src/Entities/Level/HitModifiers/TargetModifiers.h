#pragma once

#include "Entities/Level/Attachments/AttackInfo.h"

namespace Entities {

/// Picks the units that a hit concerns.
class ATargetModifier : public virtual Object {
    REFLECTED(ATargetModifier);

public:
    virtual std::vector<IDamageable*> GetTargets(IDamageable& target, const AttackInfo& attack) const = 0;
};

/// Those within a radius of the one that was hit.
class RangeTargetModifier final : public ATargetModifier {
    REFLECTED(RangeTargetModifier);

public:
    std::vector<IDamageable*> GetTargets(IDamageable& target, const AttackInfo& attack) const override;

private:
    float _Radius = 0;
};

}  // namespace Entities
