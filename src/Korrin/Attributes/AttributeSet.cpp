/*
 * Reads and writes a list of attribute fields and answers look-ups in it. Content names each
 * attribute, and ReadFrom passes each member to ReadField, which finds the definition and picks a
 * constant, a scalable or a tagged field. Outside content the list goes through its reflected
 * fields, as it does in WriteTo.
 */
#include "Korrin/Attributes/AttributeSet.h"

#include "Korrin/Attributes/AttributeFields.h"

namespace Korrin::inline Attributes {

REFLECT_STRUCT(AttributeSet) {
    FIELD(_Attributes).Json("Attributes");
}

namespace {

constexpr std::string_view ATTRIBUTE_FOLDER = "Attributes/";

template <class T>
T ReadValue(const Json& node, Reader& reader) {
    T value{};
    CodecOf<T>().Read(node, &value, reader);
    return value;
}

// A value outside the attribute's limits leaves the field out, so the owner keeps its default for it.
template <class T>
T ReadNumber(const AttributeDefinition& attribute, const Json& node, Reader& reader) {
    const T value = ReadValue<T>(node, reader);
    attribute.CheckLimits(value);
    return value;
}

template <class T, class Constant, class Scalable>
Ref<IAttributeField> ReadShortField(const Ref<AttributeDefinition>& attribute, const Json& node, Reader& reader) {
    // Anything but a list counts as a constant: 6 becomes a constant 6, while [12,
    // Scalings/TowerDamage] becomes a scalable field with base 12. In a pair the limits apply to
    // the base value, not to what it grows to.
    if (!node.IsArray()) return New<Constant>(attribute, ReadNumber<T>(*attribute, node, reader));
    const std::vector<Json>& pair = node.Items();
    if (pair.size() != 2) throw JsonException("expected a number, or [base value, scaling]");
    return New<Scalable>(attribute, LevelScaling<T>{ReadNumber<T>(*attribute, pair[0], reader),
                                                    ReadValue<Ref<ValueScalingDefinition>>(pair[1], reader)});
}

Ref<IAttributeField> ReadField(const std::string& name, const Json& node, Reader& reader) {
    // Range turns into Attributes/Range, and the key takes over the value's Source so that it
    // counts as read from the same place.
    Json key(std::string(ATTRIBUTE_FOLDER) + name);
    key.Source = node.Source;
    if (!node.Tag.empty()) {
        Json whole = node;
        // The tag decides the field's class, so the node is read as a whole field. The attribute
        // is added to a copy, since the caller's node is const.
        whole.Set("Definition", key);
        return ReadValue<Ref<IAttributeField>>(whole, reader);
    }
    const auto attribute = ReadValue<Ref<AttributeDefinition>>(key, reader);
    if (attribute->GetType() == AttributeType::Int) {
        return ReadShortField<int, IntConstantAttributeField, IntScalableAttributeField>(attribute, node, reader);
    }
    return ReadShortField<float, FloatConstantAttributeField, FloatScalableAttributeField>(attribute, node, reader);
}

}  // namespace

const IAttributeField* AttributeSet::FindField(const AttributeDefinition* attribute) const {
    for (const Ref<IAttributeField>& field : _Attributes) {
        if (field && field->Definition().Get() == attribute) return field.Get();
    }
    return nullptr;
}

std::vector<Ref<AttributeDefinition>> AttributeSet::GetAttributes() const {
    std::vector<Ref<AttributeDefinition>> attributes;
    // An empty entry gives a null here, so index i still matches entry i of Attributes().
    for (const Ref<IAttributeField>& field : _Attributes) attributes.push_back(field ? field->Definition() : nullptr);
    return attributes;
}

bool AttributeSet::IsAttributeScalable(const AttributeDefinition* attribute) const {
    return Cast<IScalableAttributeField<>>(FindField(attribute)) != nullptr;
}

void AttributeSet::ReadFrom(const Json& node, Reader& reader) {
    if (!reader.IsContent()) return reader.ReadFields(node, {&TypeOf<AttributeSet>(), this});
    if (!node.IsObject()) return CodecOf<AttributeFields>().Read(node, &_Attributes, reader);
    _Attributes.clear();
    for (const auto& [name, value] : node.Members()) {
        // A bare null gives no field. With a tag, the null still names a kind of field and goes on
        // to ReadField.
        if (value.IsNull() && value.Tag.empty()) continue;
        // The push comes after ReadField has returned, so a value that throws adds no entry, not
        // even an empty one.
        reader.ReadElement(value, 0, [&] { _Attributes.push_back(ReadField(name, value, reader)); });
    }
}

Json AttributeSet::WriteTo(Writer& writer) const {
    return writer.WriteFields({&TypeOf<AttributeSet>(), const_cast<AttributeSet*>(this)});
}

}  // namespace Korrin::inline Attributes
