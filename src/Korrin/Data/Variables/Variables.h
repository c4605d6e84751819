#pragma once

#include "Korrin/Data/Ranges.h"
#include "Korrin/Data/Variables/ASimpleVariable.h"

namespace Korrin {

/// A shared flag.
class BoolVariable : public ASimpleVariable<bool> {
    REFLECTED(BoolVariable);
};

/// A shared whole number.
class IntVariable : public ASimpleVariable<int> {
    REFLECTED(IntVariable);
};

/// A shared float; shown with two decimals.
class FloatVariable : public ASimpleVariable<float> {
    REFLECTED(FloatVariable);

public:
    std::string ToText(std::string_view format = {}) override;
};

/// A shared double; shown with two decimals.
class DoubleVariable : public ASimpleVariable<double> {
    REFLECTED(DoubleVariable);

public:
    std::string ToText(std::string_view format = {}) override;
};

/// A shared text.
class StringVariable : public ASimpleVariable<std::string> {
    REFLECTED(StringVariable);
};

/// A shared point or size.
class Vector2Variable : public ASimpleVariable<Vector2> {
    REFLECTED(Vector2Variable);

public:
    std::string ToText(std::string_view format = {}) override;
};

/// A shared place or direction.
class Vector3Variable : public ASimpleVariable<Vector3> {
    REFLECTED(Vector3Variable);

public:
    std::string ToText(std::string_view format = {}) override;
};

/// A shared list of texts.
class ListOfStringsVariable : public ASimpleVariable<std::vector<std::string>> {
    REFLECTED(ListOfStringsVariable);
};

/// A shared interval.
class FloatRangeVariable : public ASimpleVariable<FloatRange> {
    REFLECTED(FloatRangeVariable);

public:
    std::string ToText(std::string_view format = {}) override;
};

}  // namespace Korrin
