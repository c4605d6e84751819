#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// An authored result for a window.
class ACustomReturnValue : public Asset {
    REFLECTED(ACustomReturnValue);

public:
    virtual Ref<Object> GetValue() const = 0;
};

/// A result that is one plain value.
template <class T>
class ATypedReturnValue : public ACustomReturnValue {
    REFLECTED_TEMPLATE(ATypedReturnValue, ACustomReturnValue) { FIELD(Value); }

    Ref<Object> GetValue() const override { return Boxed(Value); }

    T Value{};
};

/// Yes or no.
class BoolReturnValue final : public ATypedReturnValue<bool> {
    REFLECTED(BoolReturnValue);
};

/// A number.
class IntReturnValue final : public ATypedReturnValue<int> {
    REFLECTED(IntReturnValue);
};

/// A text.
class StringReturnValue final : public ATypedReturnValue<std::string> {
    REFLECTED(StringReturnValue);
};

}  // namespace Korrin
