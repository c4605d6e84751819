#include "Korrin/Data/Variables/Variables.h"

namespace Korrin {

REFLECT(BoolVariable, ASimpleVariable<bool>) {}
REFLECT(IntVariable, ASimpleVariable<int>) {}
REFLECT(FloatVariable, ASimpleVariable<float>) {}
REFLECT(DoubleVariable, ASimpleVariable<double>) {}
REFLECT(StringVariable, ASimpleVariable<std::string>) {}
REFLECT(Vector2Variable, ASimpleVariable<Vector2>) {}
REFLECT(Vector3Variable, ASimpleVariable<Vector3>) {}
REFLECT(ListOfStringsVariable, ASimpleVariable<std::vector<std::string>>) {}
REFLECT(FloatRangeVariable, ASimpleVariable<FloatRange>) {}

std::string FloatVariable::ToText(std::string_view format) {
    return ValueText(GetValue(), format.empty() ? "0.00" : format);
}

std::string DoubleVariable::ToText(std::string_view format) {
    return ValueText(GetValue(), format.empty() ? "0.00" : format);
}

std::string Vector2Variable::ToText(std::string_view) {
    return Format("({0:0.00}, {1:0.00})", _value.x, _value.y);
}

std::string Vector3Variable::ToText(std::string_view) {
    return Format("({0:0.00}, {1:0.00}, {2:0.00})", _value.x, _value.y, _value.z);
}

std::string FloatRangeVariable::ToText(std::string_view format) {
    return Format("[L: {0} ] [U: {1} ]", ValueText(_value.LowerLimit, format), ValueText(_value.UpperLimit, format));
}

}  // namespace Korrin
