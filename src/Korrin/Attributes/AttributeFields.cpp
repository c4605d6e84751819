/*
 * Implements the fields that give an attribute its value, either constant or scaled by level, for
 * int and float. The reflection blocks tie each concrete class to a JSON name and check that the
 * definition's type matches the number the field holds. In scalable fields the increment and the
 * formatted texts all derive from GetTypedValue, so a change there reaches each of them. A factory
 * at the end makes a constant field to suit a definition.
 */
#include "Korrin/Attributes/AttributeFields.h"

#include "Engine/Format/Format.h"
#include "Korrin/Utils/NumericUtils/Operator.h"

namespace Korrin::inline Attributes {

REFLECT(ABaseAttributeField, Object) {
    type.Check(&ABaseAttributeField::CheckValueType);
    FIELD(_Definition).Json("Definition");
}

// The former names are kept beside the JSON name so that content written under them still finds
// this type.
REFLECT(IntConstantAttributeField, ConstantAttributeField<int>) {
    type.JsonName("IntConstAttrFld")
        .FormerName("IntConstantAttributeField")
        .FormerName("Entities.Level.Attributes.IntConstantAttributeField");
}

REFLECT(FloatConstantAttributeField, ConstantAttributeField<float>) {
    type.JsonName("FloatConstAttrFld")
        .FormerName("FloatConstantAttributeField")
        .FormerName("Entities.Level.Attributes.FloatConstantAttributeField");
}

REFLECT(IntScalableAttributeField, AScalableAttributeField<int>) {
    type.JsonName("IntScAttrFld").FormerName("Entities.Level.Attributes.IntScalableAttributeField");
}

REFLECT(FloatScalableAttributeField, AScalableAttributeField<float>) {
    type.JsonName("FloatScAttrFld").FormerName("Entities.Level.Attributes.FloatScalableAttributeField");
}

bool ABaseAttributeField::Equals(const ABaseAttributeField& other) const {
    // Definitions are compared by identity, not by content. The exact type has to match too, which
    // the cast in the scalable override relies on.
    return typeid(*this) == typeid(other) && _Definition == other._Definition;
}

size_t ABaseAttributeField::GetHashCode() const {
    // The scaling of a scalable field is not passed in, although Equals compares it. Unequal
    // fields may therefore share a hash, and Equals has to tell them apart.
    return HashOf(_Definition.Get(), ScalingType(), ValueType());
}

void ABaseAttributeField::CheckValueType(ContentCheck& check) const {
    // A field without a definition passes this check; a float definition in an int field is
    // reported.
    if (!_Definition || _Definition->GetType() == ValueType()) return;
    check.Report(fmt::format("{} is an attribute of type {}, which {} does not hold", _Definition->UniqueID(),
                             EnumName(_Definition->GetType()), TypeName()));
}

template <AttributeNumber T>
AScalableAttributeField<T>::AScalableAttributeField(Ref<AttributeDefinition> definition, LevelScaling scaling)
    : _Scaling(std::move(scaling)) {
    this->SetDefinition(std::move(definition));
}

template <AttributeNumber T>
T AScalableAttributeField<T>::GetTypedValue(int level) const {
    const Ref<ValueScalingDefinition>& scaling = _Scaling.ScalingDefinition();
    // Without a scaling definition the base value holds at every level.
    return scaling ? scaling->ScaleValue(_Scaling.BaseValue(), level) : _Scaling.BaseValue();
}

template <AttributeNumber T>
T AScalableAttributeField<T>::GetLevelIncrementValue(int level) const {
    // Widening before the addition keeps the largest int level from overflowing; it saturates to
    // itself, so its increment is 0. The subtraction is done in double, so two distant int values,
    // such as -2000000000 and 2000000000, do not overflow either before FromDouble converts the
    // result.
    const double next = GetTypedValue(Math::SaturateToInt(int64_t{level} + 1));
    return Operator::FromDouble<T>(next - GetTypedValue(level));
}

template <AttributeNumber T>
auto AScalableAttributeField<T>::DefaultFormatter() const -> const Formatter* {
    return this->Definition() ? this->Definition()->DefaultFormatter() : nullptr;
}

template <AttributeNumber T>
std::string AScalableAttributeField<T>::GetFormatedValue(int level, const Formatter* formatter) const {
    return Formated(GetTypedValue(level), formatter);
}

template <AttributeNumber T>
std::string AScalableAttributeField<T>::GetFormatedIncrementValue(int level, const Formatter* formatter) const {
    return Formated(GetLevelIncrementValue(level), formatter);
}

template <AttributeNumber T>
std::string AScalableAttributeField<T>::Formated(T value, const Formatter* formatter) const {
    // The caller's formatter wins, then the definition's default. With neither, the invariant
    // culture keeps the text independent of the device's language.
    if (!formatter) formatter = DefaultFormatter();
    return formatter ? formatter->FormatValue(value) : FormatNumber(value, {}, Culture::Invariant());
}

template <AttributeNumber T>
bool AScalableAttributeField<T>::Equals(const ABaseAttributeField& other) const {
    // The base comparison must come first: it proves that the other field has the same type before
    // the cast reads its scaling.
    return ABaseAttributeField::Equals(other) &&
           _Scaling == static_cast<const AScalableAttributeField&>(other)._Scaling;
}

// The template bodies live in this source file, so other sources can link only against the types
// instantiated here. Another number type needs its own line.
template class AScalableAttributeField<int>;
template class AScalableAttributeField<float>;

// The new field starts at zero and holds the given definition. A type other than Int or Float
// gives null, which the caller has to expect.
Ref<IAttributeField> ConstantAttributeFieldExtensions::GetConstantTypeOfAttributeField(
    AttributeDefinition& definition) {
    if (definition.GetType() == AttributeType::Int) return New<IntConstantAttributeField>(&definition, 0);
    if (definition.GetType() == AttributeType::Float) return New<FloatConstantAttributeField>(&definition, 0.0f);
    return nullptr;
}

}  // namespace Korrin::inline Attributes
