/*
 * Registers the concrete variable assets with their menu entries and defines the text of those
 * that need their own number format. The other kinds use the ToText of ASimpleVariable, which
 * passes the value and format to ValueText.
 */
#include "Korrin/Data/Variables/Variables.h"

namespace Korrin {

REFLECT(BoolVariable, ASimpleVariable<bool>) {
    type.With(AssetMenu("Korrin/Variables/Bool", "BoolVar"));
}
REFLECT(IntVariable, ASimpleVariable<int>) {
    type.With(AssetMenu("Korrin/Variables/Int", "IntVar"));
}
REFLECT(FloatVariable, ASimpleVariable<float>) {
    type.With(AssetMenu("Korrin/Variables/Float", "FloatVar"));
}
REFLECT(DoubleVariable, ASimpleVariable<double>) {
    type.With(AssetMenu("Korrin/Variables/Double", "DoubleVar"));
}
REFLECT(StringVariable, ASimpleVariable<std::string>) {
    type.With(AssetMenu("Korrin/Variables/String", "StringVar"));
}
REFLECT(Vector2Variable, ASimpleVariable<Vector2>) {
    type.With(AssetMenu("Korrin/Variables/Vector2", "Vector2Var"));
}
REFLECT(Vector3Variable, ASimpleVariable<Vector3>) {
    type.With(AssetMenu("Korrin/Variables/Vector3", "Vector3Var"));
}
REFLECT(ListOfStringsVariable, ASimpleVariable<std::vector<std::string>>) {
    type.With(AssetMenu("Korrin/Variables/List<string>", "ListOfStringsVar"));
}
REFLECT(FloatRangeVariable, ASimpleVariable<FloatRange>) {
    type.With(AssetMenu("Korrin/Variables/FloatRange", "FloatRangeVar"));
}

std::string FloatVariable::ToText(std::string_view format) {
    // Two decimals are only the default: 2.5 shows as "2.50", while a format from the caller
    // replaces "0.00".
    return ValueText(GetValue(), format.empty() ? "0.00" : format);
}

std::string DoubleVariable::ToText(std::string_view format) {
    return ValueText(GetValue(), format.empty() ? "0.00" : format);
}

std::string Vector2Variable::ToText(std::string_view) {
    // The caller's format is ignored here: x = 1 and y = 2.5 always give "(1.00, 2.50)".
    return Format("({0:0.00}, {1:0.00})", _value.x, _value.y);
}

std::string Vector3Variable::ToText(std::string_view) {
    return Format("({0:0.00}, {1:0.00}, {2:0.00})", _value.x, _value.y, _value.z);
}

std::string FloatRangeVariable::ToText(std::string_view format) {
    // The format applies to each limit separately, so "0.00" turns limits 1 and 3 into "[L: 1.00 ]
    // [U: 3.00 ]". Without one, the limits do not get the two-decimal default of FloatVariable.
    return Format("[L: {0} ] [U: {1} ]", ValueText(_value.LowerLimit, format), ValueText(_value.UpperLimit, format));
}

}  // namespace Korrin
