/*
 * Registers the six modifications for JSON under short names and holds the integer arithmetic,
 * which has to round or stay inside the int range. The other operations are short enough to stand
 * in the header.
 */
#include "Korrin/EffectSystem/Modifications.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(IntModificationAdd, Object) {
    type.JsonName("IntModAdd");
    FIELD(Value).Json("V");
}

REFLECT(IntModificationMultiply, Object) {
    type.JsonName("IntModMult");
    FIELD(Value).Json("V");
    FIELD(RoundingMode).Json("RM");
}

REFLECT(IntModificationOverride, Object) {
    type.JsonName("IntModOvrd");
    FIELD(Value).Json("V");
}

REFLECT(FloatModificationAdd, Object) {
    type.JsonName("FloatModAdd");
    FIELD(Value).Json("V");
}

REFLECT(FloatModificationMultiply, Object) {
    type.JsonName("FloatModMult");
    FIELD(Value).Json("V");
}

REFLECT(FloatModificationOverride, Object) {
    type.JsonName("FloatModOvrd");
    FIELD(Value).Json("V");
}

int IntModificationAdd::ApplyToValue(int value) const {
    return Math::SaturatingAdd(value, Value);
}

int IntModificationMultiply::ApplyToValue(int value) const {
    return MathHelper::RoundToInt(Value * static_cast<float>(value), RoundingMode);
}

int IntModificationMultiply::ApplyToBaseValue(int value, int baseValue) const {
    // Adds the share of the base value to the running value: 130 with a base of 100 and a factor
    // of 1.5 gives 130 + 50 = 180, not 195.
    return Math::SaturatingAdd(value, GetValueDiff(baseValue));
}

int IntModificationMultiply::GetValueDiff(int value) const {
    const auto number = static_cast<float>(value);
    return MathHelper::RoundToInt(Value * number - number, RoundingMode);
}

int IntModificationOverride::GetValueDiff(int value) const {
    // Widened to 64 bits before subtracting, since 2000000000 minus -2000000000 does not fit an
    // int and has to be capped afterwards.
    return Math::SaturateToInt(int64_t{Value} - value);
}

}  // namespace Korrin
