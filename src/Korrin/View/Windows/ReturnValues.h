#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace View {
inline namespace Window {
inline namespace ReturnValues {

/// An authored result for a window: ACustomReturnValue<T> holds a T, ACustomReturnValue<> is any of them.
template <class T = void>
class ACustomReturnValue;

template <>
class ACustomReturnValue<void> : public Asset {
    REFLECTED(ACustomReturnValue);

public:
    virtual Ref<Object> GetValue() const = 0;
};

/// A result that is one plain value.
template <class T>
class ACustomReturnValue : public ACustomReturnValue<> {
    REFLECTED_TEMPLATE(ACustomReturnValue, ACustomReturnValue<>) { FIELD(Value); }

    Ref<Object> GetValue() const override { return Boxed(Value); }

    T Value{};
};

/// Yes or no.
class BoolReturnValue final : public ACustomReturnValue<bool> {
    REFLECTED(BoolReturnValue);
};

/// A number.
class IntReturnValue final : public ACustomReturnValue<int> {
    REFLECTED(IntReturnValue);
};

/// A text.
class StringReturnValue final : public ACustomReturnValue<std::string> {
    REFLECTED(StringReturnValue);
};

}  // namespace ReturnValues
}  // namespace Window
}  // namespace View
}  // namespace Korrin
