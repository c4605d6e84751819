#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/TypeName.h"
#include "Engine/Json/Json.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Math/Vector.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A remote text that is not of the kind its reader asked for.
class RemoteValueFormatException : public Exception {
public:
    using Exception::Exception;
};

/// One remote value: a JSON text, such as `3`, `"tower"` (with its quotes) or `{"a": 1}`.
class RemoteDataValue {
public:
    REFLECTED_STRUCT(RemoteDataValue);

    /// Matched without regard to letter case; the false pattern also takes the empty text.
    static constexpr const char* BOOLEAN_TRUE_PATTERN = "^(1|true|t|yes|y|on)$";
    static constexpr const char* BOOLEAN_FALSE_PATTERN = "^(0|false|f|no|n|off|)$";

    RemoteDataValue() = default;
    /// The text is the token written compactly, so that a JSON string keeps its quotes.
    static RemoteDataValue FromToken(Json token);
    /// The token is the text read as JSON, or none when it is not JSON.
    static RemoteDataValue FromText(std::string text);

    const std::string& StringValue() const { return _StringValue; }
    bool HasValue() const { return !_StringValue.empty(); }

    /// These throw RemoteValueFormatException for a text that is not of their kind. Numbers allow blanks around them,
    /// a sign before or after, parentheses for a negative, thousands separators, a decimal point, an exponent and the
    /// neutral currency sign, as the invariant culture writes them.
    bool BooleanValue() const;
    int IntValue() const;
    int64_t LongValue() const;
    float FloatValue() const;
    double DoubleValue() const;

    /// Null when the text is not JSON.
    const Json* JsonTokenValue() const;
    /// The first two elements as floats; (0, 0) with fewer.
    Vector2 Vector2Value() const;

    /// The text read with the storage serializer; none, with the reason logged, when it does not convert.
    template <class T>
    std::optional<T> TryGetTypedValue() const {
        T value{};
        if (!TryRead([&](JsonSerializer& serializer, const Json& node) { serializer.ReadInto(node, value); },
                     ShortTypeName<T>()))
            return std::nullopt;
        return value;
    }
    /// The same for a type known only at run time, made and filled by the serializer: a described object, or a boxed
    /// plain value where a converter makes one; null, with the reason logged, when it does not convert.
    Ref<Object> TryGetTypedValue(const Type& type) const;
    template <class T>
    T TypedValue() const {
        return TryGetTypedValue<T>().value_or(T{});
    }

    /// The value at a path such as `a.b[2]` inside this one; an empty path gives this value itself. A path that
    /// matches nothing is an answer, not a mistake: nothing is logged, whatever `logErrors` asks.
    std::optional<RemoteDataValue> TryGetChildValue(std::string_view path, bool logErrors = false) const;
    std::optional<RemoteDataValue> TryGetChildValue(const std::vector<std::string>& segments) const;

private:
    bool TryRead(const std::function<void(JsonSerializer&, const Json&)>& read, const std::string& typeName) const;

    std::string _StringValue;
    mutable std::optional<Json> _token;  ///< Read from the text on first use.
    mutable bool _tokenTried = false;
};

}  // namespace Korrin
