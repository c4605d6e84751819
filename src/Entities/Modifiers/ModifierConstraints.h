#pragma once

#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Korrin/Modifiers/AModifierApplyConstraint.h"

// A hit modifier is no attachment, so of these only SpecificPlayerRedadModifierConstraint can accept one.

namespace Entities {

class RedadInstance;

/// A constraint that names one kind of tower.
class IRedadModifierConstraint : public virtual Object {
public:
    virtual const Ref<ARedadDefinition<>>& RedadDefinition() const = 0;
};

/// Accepts enemies and their weapons.
class EnemyModifierApplyConstraint final : public AModifierApplyConstraint {
    REFLECTED(EnemyModifierApplyConstraint);

public:
    bool CanApplyTo(IModifierReceiver& receiver) const override;
    std::string UniqueID() const override { return "Enemy"; }
};

/// Accepts the base and the attachments of its towers.
class PlayerModifierApplyConstraint final : public AModifierApplyConstraint {
    REFLECTED(PlayerModifierApplyConstraint);

public:
    bool CanApplyTo(IModifierReceiver& receiver) const override;
    std::string UniqueID() const override { return "Player"; }
};

/// Accepts the attachments of the towers that code picks.
class DynamicRedadModifierConstraint final : public AModifierApplyConstraint {
public:
    using Predicate = Delegate<bool(RedadInstance&)>;

    explicit DynamicRedadModifierConstraint(Predicate predicate) : _redadPredicate(std::move(predicate)) {}

    bool CanApplyTo(IModifierReceiver& receiver) const override;
    std::string UniqueID() const override { return "Dynamic Redad"; }
    bool Equals(const AModifierApplyConstraint& other) const override;
    size_t GetHashCode() const override;

private:
    Predicate _redadPredicate;
};

/// Accepts the towers' weapons, or all their other attachments.
class PlayerRedadTypeModifierConstraint final : public AModifierApplyConstraint {
    REFLECTED(PlayerRedadTypeModifierConstraint);

public:
    bool CanApplyTo(IModifierReceiver& receiver) const override;
    std::string UniqueID() const override { return "RedadType"; }
    bool Equals(const AModifierApplyConstraint& other) const override;
    size_t GetHashCode() const override;

private:
    RedadType _RedadType = RedadType::Offensive;
};

/// Accepts the attachment and the hit modifiers of one kind of tower.
class SpecificPlayerRedadModifierConstraint final : public AModifierApplyConstraint, public IRedadModifierConstraint {
    REFLECTED(SpecificPlayerRedadModifierConstraint);

public:
    SpecificPlayerRedadModifierConstraint() = default;
    explicit SpecificPlayerRedadModifierConstraint(Ref<ARedadDefinition<>> redad)
        : _RedadDefinition(std::move(redad)) {}

    const Ref<ARedadDefinition<>>& RedadDefinition() const override { return _RedadDefinition; }
    bool CanApplyTo(IModifierReceiver& receiver) const override;
    std::string UniqueID() const override { return "RedadType"; }
    bool Equals(const AModifierApplyConstraint& other) const override;
    size_t GetHashCode() const override;

private:
    Ref<ARedadDefinition<>> _RedadDefinition;
};

/// Accepts the attachments of the towers of some categories.
class RedadCategoryModifierConstraint final : public AModifierApplyConstraint {
    REFLECTED(RedadCategoryModifierConstraint);

public:
    bool CanApplyTo(IModifierReceiver& receiver) const override;
    std::string UniqueID() const override { return "RedadCategory"; }
    /// By the list itself, not by what it holds.
    bool Equals(const AModifierApplyConstraint& other) const override { return this == &other; }
    size_t GetHashCode() const override { return std::hash<const void*>()(&_Categories); }

private:
    std::vector<Ref<RedadCategoryDefinition>> _Categories;
};

/// Accepts the attachment of one kind of tower, without its hit modifiers.
class RedadDefinitionModifierConstraint final : public AModifierApplyConstraint, public IRedadModifierConstraint {
    REFLECTED(RedadDefinitionModifierConstraint);

public:
    const Ref<ARedadDefinition<>>& RedadDefinition() const override { return _RedadDefinition; }
    bool CanApplyTo(IModifierReceiver& receiver) const override;
    std::string UniqueID() const override { return "RedadDefinition"; }
    bool Equals(const AModifierApplyConstraint& other) const override;
    size_t GetHashCode() const override;

private:
    Ref<ARedadDefinition<>> _RedadDefinition;
};

/// Accepts the attachments of the towers that deal one type of damage.
class TowersByDamageTypeModifierConstraint final : public AModifierApplyConstraint {
    REFLECTED(TowersByDamageTypeModifierConstraint);

public:
    const Ref<DamageTypeDefinition>& DamageType() const { return _DamageType; }
    bool CanApplyTo(IModifierReceiver& receiver) const override;
    std::string UniqueID() const override { return "TowersByDamageType"; }
    bool Equals(const AModifierApplyConstraint& other) const override;
    size_t GetHashCode() const override;

private:
    Ref<DamageTypeDefinition> _DamageType;
};

}  // namespace Entities
