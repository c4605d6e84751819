/*
 * Decides which receivers a modifier may be applied to. Most constraints first trace the receiver
 * back to its owner: UnitOf finds the unit, AsPlayerAttachment narrows that to attachments of the
 * player, and RedadOf goes on to the tower. Each step returns null when it does not apply, so an
 * unsuitable receiver is simply refused. Constraints that compare a single member share SameMember
 * for equality, and their hashes are built from that same member.
 */
#include "Entities/Modifiers/ModifierConstraints.h"

#include "Engine/Core/HashOf.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Attachments/AAttachmentController.h"
#include "Entities/Level/Attachments/AttachmentConfig.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Level/Units/IUnit.h"

namespace Entities {

REFLECT(EnemyModifierApplyConstraint, AModifierApplyConstraint) {}
REFLECT(PlayerModifierApplyConstraint, AModifierApplyConstraint) {}

// DynamicRedadModifierConstraint has no entry among these, because its predicate is a delegate
// passed to the constructor in code.
REFLECT(PlayerRedadTypeModifierConstraint, AModifierApplyConstraint) {
    FIELD(_RedadType);
}

REFLECT(SpecificPlayerRedadModifierConstraint, AModifierApplyConstraint) {
    type.JsonName("SpecificPlayerRedadModifierConstraint");
    FIELD(_RedadDefinition);
}

REFLECT(RedadCategoryModifierConstraint, AModifierApplyConstraint) {
    FIELD(_Categories);
}

REFLECT(RedadDefinitionModifierConstraint, AModifierApplyConstraint) {
    FIELD(_RedadDefinition);
}

REFLECT(TowersByDamageTypeModifierConstraint, AModifierApplyConstraint) {
    FIELD(_DamageType);
}

namespace {

// Null both for a receiver that is no unit component and for a component without an owner.
IUnit* UnitOf(IModifierReceiver& receiver) {
    auto* component = Cast<IUnitComponent>(&receiver);
    return component ? component->OwnerUnit() : nullptr;
}

AAttachmentController<>* AsPlayerAttachment(IModifierReceiver& receiver) {
    auto* attachment = Cast<AAttachmentController<>>(&receiver);
    IUnit* unit = attachment ? attachment->OwnerUnit() : nullptr;
    // Attachments of enemies end here, so the tower constraints built on this never match them.
    return unit && unit->AsPlayer() ? attachment : nullptr;
}

/// The tower of the player's whose attachment the receiver is, or null.
RedadController* RedadOf(IModifierReceiver& receiver) {
    AAttachmentController<>* attachment = AsPlayerAttachment(receiver);
    return attachment ? attachment->ParentRedad() : nullptr;
}

// A constraint of another type fails the cast and counts as unequal, so callers need no type check
// of their own.
template <class Constraint, class Member>
bool SameMember(const Constraint& self, const AModifierApplyConstraint& other, Member Constraint::* member) {
    const auto* typed = Cast<Constraint>(&other);
    return typed && typed->*member == self.*member;
}

/// A missing definition hashes as 0.
template <class T>
size_t HashOfRef(const Ref<T>& value) {
    // Hashes the address, not the contents: two separate definitions with identical data are
    // expected to hash differently.
    return value ? std::hash<const T*>()(value.Get()) : 0;
}

}  // namespace

bool EnemyModifierApplyConstraint::CanApplyTo(IModifierReceiver& receiver) const {
    IUnit* unit = UnitOf(receiver);
    return unit && unit->AsEnemy();
}

bool PlayerModifierApplyConstraint::CanApplyTo(IModifierReceiver& receiver) const {
    IUnit* unit = UnitOf(receiver);
    // The second test lets in receivers that do not lead to the player's unit but own player
    // variables.
    return (unit && unit->AsPlayer()) || Cast<IPlayerVariableOwner>(&receiver);
}

bool DynamicRedadModifierConstraint::CanApplyTo(IModifierReceiver& receiver) const {
    RedadController* redad = RedadOf(receiver);
    // The predicate runs only once a tower is found, so it can rely on getting a real instance.
    return redad && _redadPredicate(redad->GetRedadInstance());
}

bool DynamicRedadModifierConstraint::Equals(const AModifierApplyConstraint& other) const {
    return SameMember(*this, other, &DynamicRedadModifierConstraint::_redadPredicate);
}

// Only the receiver is hashed, so different predicates on one receiver may share a hash; Equals
// then tells them apart.
size_t DynamicRedadModifierConstraint::GetHashCode() const {
    // Equal delegates call the same receiver.
    return _redadPredicate.IsSet() ? HashOf(_redadPredicate.Receiver().Slot, _redadPredicate.Receiver().Generation) : 0;
}

bool PlayerRedadTypeModifierConstraint::CanApplyTo(IModifierReceiver& receiver) const {
    AAttachmentController<>* attachment = AsPlayerAttachment(receiver);
    if (!attachment) return false;
    const bool isWeapon = Cast<WeaponConfig>(attachment->BaseConfig()) != nullptr;
    // The test names the type to refuse. For a weapon that is Defensive, so Offensive passes; for
    // any other attachment it is the reverse. A type that is neither of the two would accept both.
    // No parent tower is needed here, unlike in the constraints that use RedadOf.
    return _RedadType != (isWeapon ? RedadType::Defensive : RedadType::Offensive);
}

bool PlayerRedadTypeModifierConstraint::Equals(const AModifierApplyConstraint& other) const {
    return SameMember(*this, other, &PlayerRedadTypeModifierConstraint::_RedadType);
}

size_t PlayerRedadTypeModifierConstraint::GetHashCode() const {
    return std::hash<int>()(static_cast<int>(_RedadType));
}

bool SpecificPlayerRedadModifierConstraint::CanApplyTo(IModifierReceiver& receiver) const {
    // Checked first because the definition's ID is read below. An unset definition is logged and
    // refuses every receiver.
    if (!_RedadDefinition) {
        Log::Error("SpecificPlayerRedadModifierConstraint: RedadDefinition is null");
        return false;
    }
    const auto* filtered = Cast<IModifierReceiverFilter>(&receiver);
    // Asks the receiver itself instead of tracing it to a tower, which is how something that is no
    // attachment can still match.
    return filtered && filtered->HasModifierFilter(_RedadDefinition->UniqueID());
}

bool SpecificPlayerRedadModifierConstraint::Equals(const AModifierApplyConstraint& other) const {
    return SameMember(*this, other, &SpecificPlayerRedadModifierConstraint::_RedadDefinition);
}

size_t SpecificPlayerRedadModifierConstraint::GetHashCode() const {
    return HashOfRef(_RedadDefinition);
}

bool RedadCategoryModifierConstraint::CanApplyTo(IModifierReceiver& receiver) const {
    RedadController* redad = RedadOf(receiver);
    // One matching category is enough, and an empty list accepts nothing.
    return redad && std::ranges::find(_Categories, redad->Definition().Category()) != _Categories.end();
}

bool RedadDefinitionModifierConstraint::CanApplyTo(IModifierReceiver& receiver) const {
    RedadController* redad = RedadOf(receiver);
    // Compares by address, so an unset definition matches no tower.
    return redad && _RedadDefinition == &redad->Definition();
}

bool RedadDefinitionModifierConstraint::Equals(const AModifierApplyConstraint& other) const {
    return SameMember(*this, other, &RedadDefinitionModifierConstraint::_RedadDefinition);
}

size_t RedadDefinitionModifierConstraint::GetHashCode() const {
    return HashOfRef(_RedadDefinition);
}

bool TowersByDamageTypeModifierConstraint::CanApplyTo(IModifierReceiver& receiver) const {
    RedadController* redad = RedadOf(receiver);
    // The damage type is read from the tower's definition, so what counts is the kind of tower,
    // not the particular attachment.
    return redad && _DamageType == redad->Definition().DamageType();
}

bool TowersByDamageTypeModifierConstraint::Equals(const AModifierApplyConstraint& other) const {
    return SameMember(*this, other, &TowersByDamageTypeModifierConstraint::_DamageType);
}

size_t TowersByDamageTypeModifierConstraint::GetHashCode() const {
    return HashOfRef(_DamageType);
}

}  // namespace Entities
