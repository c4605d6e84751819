/*
 * Keeps one live instance per attribute, built from a field's value at a level, and answers
 * queries from it. SetAttributeValue builds or replaces an instance, multipliers then change its
 * base value, and modifiers act on top of that. Multipliers have to be applied after the values
 * are set, since a replacement starts again from the field's number. A snapshot copies the current
 * results, and an instance that leaves the set is disposed of.
 */
#include "Korrin/Attributes/RuntimeAttributeSet.h"

#include "Korrin/Attributes/AttributeDefinition.h"
#include "Korrin/Attributes/AttributeFields.h"
#include "Korrin/Attributes/AttributeInstance.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Reflection/TypeExtensions.h"

namespace Korrin {

void RuntimeAttributeSet::SetModifierFiltersList(std::vector<std::string> filters) {
    _modifierFilters = std::move(filters);
    // Each instance has its own copy of the filters, so changing the set's list alone would reach
    // only instances made later.
    for (const auto& [attribute, instance] : _instances) instance->ModifierFiltersList = _modifierFilters;
}

void RuntimeAttributeSet::SetAttributeValue(const IAttributeField* field, int level) {
    if (!field || !field->Definition()) return;
    const Ref<AttributeDefinition>& attribute = field->Definition();
    Ref<IAttributeInstance<>> instance;
    // Matching on the typed base takes in constant and scalable fields alike.
    if (const auto* floats = Cast<AAttributeField<float>>(field)) {
        instance = New<AttributeInstance<float, FloatModifiableVariable>>(attribute, floats->GetTypedValue(level),
                                                                          _modifierFilters);
    } else if (const auto* ints = Cast<AAttributeField<int>>(field)) {
        instance =
            New<AttributeInstance<int, IntModifiableVariable>>(attribute, ints->GetTypedValue(level), _modifierFilters);
    } else {
        // A field of some other kind has no number to start from: the attribute is left without an instance.
        Debug::LogError("Unexpected attribute field type: " + TypeExtensions::GetTypeName(field));
        // The local Ref keeps the instance alive after the erase, until Dispose has run.
        if (const Ref<IAttributeInstance<>> old = _instances.GetOr(attribute.Get())) {
            _instances.erase(attribute.Get());
            old->Dispose();
        }
        return;
    }
    // The new instance takes the old one's place, so the set keeps the order in which its attributes came.
    if (const Ref<IAttributeInstance<>> old = std::exchange(_instances[attribute.Get()], instance)) old->Dispose();
}

void RuntimeAttributeSet::SetAttributeValues(const AttributeFields& fields, int level) {
    // If two fields name the same attribute, the later one wins.
    for (const Ref<IAttributeField>& field : fields) SetAttributeValue(field.Get(), level);
}

void RuntimeAttributeSet::ApplyMultiplier(const AttributeMultiplier& multiplier) {
    if (const auto instance = _instances.GetOr(multiplier.Attribute().Get())) {
        instance->MultiplyBaseValue(multiplier.Multiplier());
    }
}

void RuntimeAttributeSet::ApplyMultipliers(std::span<const AttributeMultiplier> multipliers) {
    // Factors compound, and an int is rounded after each one: 4 times 1.1 gives 4, and 1.1 again
    // still 4, while a single 1.21 would give 5.
    for (const AttributeMultiplier& multiplier : multipliers) ApplyMultiplier(multiplier);
}

AttributeValuesSnapshot RuntimeAttributeSet::GetAttributeValuesSnapshot() const {
    AttributeValuesSnapshot::Values values;
    values.reserve(_instances.size());
    // ObjectValue already includes the modifiers, so later changes to them do not reach the
    // snapshot.
    for (const auto& [attribute, instance] : _instances) values.emplace(attribute, instance->ObjectValue());
    return AttributeValuesSnapshot(std::move(values));
}

void RuntimeAttributeSet::Clear() {
    // The map is emptied first, so whatever Dispose sets off finds the set already empty.
    for (const auto& [attribute, instance] : std::exchange(_instances, {})) instance->Dispose();
}

std::optional<AttributeValue> RuntimeAttributeSet::FindValue(const AttributeDefinition& attribute) const {
    const Ref<IAttributeInstance<>>* instance = _instances.Find(&attribute);
    return instance ? std::optional((*instance)->ObjectValue()) : std::nullopt;
}

void RuntimeAttributeSet::LogWrongType(const AttributeDefinition& attribute, AttributeType wanted) const {
    const Ref<IAttributeInstance<>>* instance = _instances.Find(&attribute);
    Debug::LogError("Attribute instance for " + attribute.UniqueID() + " is not of type IAttributeInstance<" +
                    (wanted == AttributeType::Int ? "int" : "float") + ">, but of type " +
                    TypeExtensions::GetTypeName(instance ? instance->Get() : nullptr) + ".");
}

}  // namespace Korrin
