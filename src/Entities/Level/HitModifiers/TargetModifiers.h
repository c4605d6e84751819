#pragma once

#include "Entities/Level/Attachments/AttackInfo.h"

namespace Entities {

/// Picks the units that a hit concerns.
class ITargetModifier : public virtual Object {
    REFLECTED(ITargetModifier);

public:
    virtual std::vector<IDamageable*> GetTargets(IDamageable& target, const AttackInfo& attack) const = 0;
};

/// The authored kinds, which compare by their settings.
class ATargetModifier : public ITargetModifier {
    REFLECTED(ATargetModifier);

public:
    /// Of the same kind with the same settings; by default only itself.
    virtual bool Equals(const ATargetModifier& other) const { return this == &other; }
    virtual size_t GetHashCode() const { return 0; }
};

/// Those within a radius of the one that was hit.
class RangeTargetModifier final : public ATargetModifier {
    REFLECTED(RangeTargetModifier);

public:
    std::vector<IDamageable*> GetTargets(IDamageable& target, const AttackInfo& attack) const override;
    bool Equals(const ATargetModifier& other) const override;
    size_t GetHashCode() const override { return std::hash<float>()(_Radius); }

private:
    float _Radius = 0;
};

}  // namespace Entities
