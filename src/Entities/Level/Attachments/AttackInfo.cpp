/*
 * Builds and copies the value that travels from a weapon or projectile to what it hits, and the
 * list of layer masks that goes with it. The list is held through a shared pointer to constant
 * data, so copying an attack copies a pointer and no holder can change the masks under another.
 * The Copy methods change one member of a full copy and leave the original as it was.
 */
#include "Entities/Level/Attachments/AttackInfo.h"

#include <algorithm>

#include "Engine/Json/Json.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"

namespace Entities {

LayerMaskList::LayerMaskList(std::vector<LayerMask> masks)
    : _masks(std::make_shared<const std::vector<LayerMask>>(std::move(masks))) {}

std::span<const LayerMask> LayerMaskList::Masks() const {
    // A default list holds no vector at all and reads as an empty span, so Contains, Combined, the
    // comparison and ToJson need no null check.
    return _masks ? std::span<const LayerMask>(*_masks) : std::span<const LayerMask>();
}

bool LayerMaskList::Contains(int layer) const {
    return std::ranges::any_of(Masks(), [layer](LayerMask mask) { return mask.Contains(layer); });
}

LayerMask LayerMaskList::Combined() const {
    LayerMask combined;
    for (LayerMask mask : Masks()) combined = combined | mask;
    return combined;
}

bool LayerMaskList::operator==(const LayerMaskList& other) const {
    return std::ranges::equal(Masks(), other.Masks());
}

LayerMaskList LayerMaskList::FromJson(const Json& node) {
    if (node.IsNull()) return {};
    if (!node.IsArray()) return {LayerMask::FromJson(node)};
    std::vector<LayerMask> masks;
    for (const Json& item : node.Items()) masks.push_back(LayerMask::FromJson(item));
    return LayerMaskList(std::move(masks));
}

Json LayerMaskList::ToJson() const {
    Json list = Json::MakeArray();
    for (LayerMask mask : Masks()) list.Append(mask.ToJson());
    return list;
}

REFLECT_STRUCT(AttackInfo) {
    // Content that embeds an attack may name its four values as their backing fields were named.
    FIELD(BaseDamage).Json("BD").Alias("_BaseDamage");
    FIELD(DamageVariability).Json("DV").Alias("_DamageVariability");
    FIELD(_DamageType).Json("DT").Alias("_DamageType");
    FIELD(CollisionMask).Json("CM").Alias("_CollisionMask");
}

AttackInfo::AttackInfo(float baseDamage, float damageVariability, IDamageSource* source, LayerMaskList collisionMask,
                       int attackIndex, Ref<DamageTypeDefinition> damageType)
    : Source(source),
      BaseDamage(baseDamage),
      DamageVariability(damageVariability),
      CollisionMask(std::move(collisionMask)),
      _attackIndex(attackIndex),
      _DamageType(std::move(damageType)) {}

float AttackInfo::GetVariableDamage() const {
    // A base of 20 with a variability of 0.1 rolls between 18 and 22.
    return BaseDamage * (1 + Engine::Random::Range(-DamageVariability, DamageVariability));
}

AttackInfo AttackInfo::CopyWithSource(IDamageSource* source) const {
    AttackInfo copy = *this;
    copy.Source = source;
    return copy;
}

AttackInfo AttackInfo::CopyWithDamageOverridden(float damage) const {
    AttackInfo copy = *this;
    // Only the base is replaced: the variability stays, so 50 with 0.1 still rolls between 45 and
    // 55.
    copy.BaseDamage = damage;
    return copy;
}

}  // namespace Entities
