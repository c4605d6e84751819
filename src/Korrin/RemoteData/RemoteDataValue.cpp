#include "Korrin/RemoteData/RemoteDataValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <regex>

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {

REFLECT_STRUCT(RemoteDataValue) {
    FIELD(_StringValue).Json("_StringValue");
}

namespace {

/// A number as the invariant culture writes it, taken apart.
struct NumberParts {
    bool Negative = false;
    std::string Digits;  ///< Without separators or a point; the point stands at PointAt.
    int PointAt = 0;     ///< Digits before the point, after the exponent has moved it.
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

/// The invariant culture's currency sign, which may stand before or after the number.
constexpr std::string_view CURRENCY_SIGN = "\u00a4";

bool StripCurrency(std::string_view& text) {
    if (text.starts_with(CURRENCY_SIGN)) {
        text = Trimmed(text.substr(CURRENCY_SIGN.size()));
        return true;
    }
    if (text.ends_with(CURRENCY_SIGN)) {
        text = Trimmed(text.substr(0, text.size() - CURRENCY_SIGN.size()));
        return true;
    }
    return false;
}

std::optional<NumberParts> SplitNumber(std::string_view text) {
    NumberParts parts;
    text = Trimmed(text);
    bool currency = StripCurrency(text);
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        parts.Negative = true;
        text = Trimmed(text.substr(1, text.size() - 2));
    } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        parts.Negative = text.front() == '-';
        text = Trimmed(text.substr(1));
    } else if (!text.empty() && (text.back() == '-' || text.back() == '+')) {
        parts.Negative = text.back() == '-';
        text = Trimmed(text.substr(0, text.size() - 1));
    }
    if (!currency) StripCurrency(text);
    size_t at = 0;
    bool anyDigit = false;
    // The integer part may carry thousands separators anywhere after its first digit.
    while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || (anyDigit && text[at] == ','))) {
        if (text[at] != ',') {
            parts.Digits += text[at];
            anyDigit = true;
        }
        ++at;
    }
    parts.PointAt = static_cast<int>(parts.Digits.size());
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            parts.Digits += text[at++];
            anyDigit = true;
        }
    }
    if (!anyDigit) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) negativeExponent = text[at++] == '-';
        int exponent = 0;
        const char* begin = text.data() + at;
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), exponent);
        if (error != std::errc() || end == begin) return std::nullopt;
        at += static_cast<size_t>(end - begin);
        parts.PointAt += negativeExponent ? -exponent : exponent;
    }
    if (at != text.size()) return std::nullopt;
    return parts;
}

[[noreturn]] void ThrowNotA(std::string_view kind, const std::string& text) {
    throw RemoteValueFormatException(fmt::format("ConfigValue '{}' is not {}", text, kind));
}

std::optional<double> ParseReal(const std::string& text) {
    const std::optional<NumberParts> parts = SplitNumber(text);
    if (!parts) return std::nullopt;
    const std::string plain = fmt::format("{}0.{}e{}", parts->Negative ? "-" : "", parts->Digits, parts->PointAt);
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

/// A whole number in range; a fraction that is not zero does not parse.
std::optional<int64_t> ParseInteger(const std::string& text, int64_t min, int64_t max) {
    const std::optional<NumberParts> parts = SplitNumber(text);
    if (!parts) return std::nullopt;
    std::string whole;
    for (int i = 0; i < std::max(parts->PointAt, 0); ++i)
        whole += i < static_cast<int>(parts->Digits.size()) ? parts->Digits[static_cast<size_t>(i)] : '0';
    for (size_t i = static_cast<size_t>(std::max(parts->PointAt, 0)); i < parts->Digits.size(); ++i) {
        if (parts->Digits[i] != '0') return std::nullopt;
    }
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty()) return 0;
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), magnitude);
    if (error != std::errc() || end != whole.data() + whole.size()) return std::nullopt;
    if (parts->Negative) {
        if (magnitude > static_cast<uint64_t>(max) + 1 || -static_cast<int64_t>(magnitude - 1) - 1 < min)
            return std::nullopt;
        return -static_cast<int64_t>(magnitude - 1) - 1;
    }
    if (magnitude > static_cast<uint64_t>(max)) return std::nullopt;
    return static_cast<int64_t>(magnitude);
}

/// Follows `a.b[2].c` through objects and lists.
const Json* Select(const Json& root, std::string_view path) {
    const Json* at = &root;
    size_t i = 0;
    while (i < path.size() && at) {
        if (path[i] == '.') {
            ++i;
            continue;
        }
        if (path[i] == '[') {
            const size_t close = path.find(']', i);
            if (close == std::string_view::npos || !at->IsArray()) return nullptr;
            size_t index = 0;
            const auto [end, error] = std::from_chars(path.data() + i + 1, path.data() + close, index);
            if (error != std::errc() || end != path.data() + close || index >= at->Items().size()) return nullptr;
            at = &at->Items()[index];
            i = close + 1;
            continue;
        }
        const size_t stop = path.find_first_of(".[", i);
        const std::string_view name = path.substr(i, stop == std::string_view::npos ? path.size() - i : stop - i);
        at = at->IsObject() ? at->Find(name) : nullptr;
        i += name.size();
    }
    return at;
}

}  // namespace

RemoteDataValue RemoteDataValue::FromToken(Json token) {
    RemoteDataValue value;
    value._StringValue = token.Dump();
    value._token = std::move(token);
    value._tokenTried = true;
    return value;
}

RemoteDataValue RemoteDataValue::FromText(std::string text) {
    RemoteDataValue value;
    value._StringValue = std::move(text);
    return value;
}

bool RemoteDataValue::BooleanValue() const {
    static const std::regex truePattern(BOOLEAN_TRUE_PATTERN, std::regex::icase);
    static const std::regex falsePattern(BOOLEAN_FALSE_PATTERN, std::regex::icase);
    if (std::regex_match(_StringValue, truePattern)) return true;
    if (std::regex_match(_StringValue, falsePattern)) return false;
    ThrowNotA("a boolean value", _StringValue);
}

int RemoteDataValue::IntValue() const {
    const auto value = ParseInteger(_StringValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!value) ThrowNotA("a 32-bit integer", _StringValue);
    return static_cast<int>(*value);
}

int64_t RemoteDataValue::LongValue() const {
    const auto value =
        ParseInteger(_StringValue, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    if (!value) ThrowNotA("a 64-bit integer", _StringValue);
    return *value;
}

float RemoteDataValue::FloatValue() const {
    const std::optional<double> value = ParseReal(_StringValue);
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) ThrowNotA("a number", _StringValue);
    return static_cast<float>(*value);
}

double RemoteDataValue::DoubleValue() const {
    const std::optional<double> value = ParseReal(_StringValue);
    if (!value || !std::isfinite(*value)) ThrowNotA("a number", _StringValue);
    return *value;
}

const Json* RemoteDataValue::JsonTokenValue() const {
    if (!_tokenTried && !_StringValue.empty()) {
        _tokenTried = true;
        try {
            _token = Json::Parse(_StringValue);
        } catch (const JsonException&) {
        }
    }
    return _token ? &*_token : nullptr;
}

Vector2 RemoteDataValue::Vector2Value() const {
    const Json* token = JsonTokenValue();
    if (!token || !token->IsArray() || token->Items().size() < 2) return {0, 0};
    const auto component = [](const Json& item) {
        if (item.IsNumber()) return item.AsFloat();
        return RemoteDataValue::FromText(item.IsString() ? item.AsString() : item.Dump()).FloatValue();
    };
    return {component(token->Items()[0]), component(token->Items()[1])};
}

Ref<Object> RemoteDataValue::TryGetTypedValue(const Type& type) const {
    Ref<Object> value;
    TryRead([&](JsonSerializer& serializer, const Json& node) { value = serializer.ReadObject(node, type); },
            type.Name());
    return value;
}

bool RemoteDataValue::TryRead(const std::function<void(JsonSerializer&, const Json&)>& read,
                              const std::string& typeName) const {
    try {
        read(JsonDataStorageUtils::GetJsonSerializer(), Json::Parse(_StringValue));
        return true;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        Log::Error("Failed to deserialize to string to type {}.\nRead previous exception.\nString value: {}", typeName,
                   _StringValue);
        return false;
    }
}

std::optional<RemoteDataValue> RemoteDataValue::TryGetChildValue(std::string_view path, bool) const {
    if (Trimmed(path).empty()) return *this;
    const Json* token = JsonTokenValue();
    if (!token) return std::nullopt;
    const Json* child = Select(*token, path);
    if (!child) return std::nullopt;
    return FromToken(*child);
}

std::optional<RemoteDataValue> RemoteDataValue::TryGetChildValue(const std::vector<std::string>& segments) const {
    return TryGetChildValue(Strings::Join(segments, "."));
}

}  // namespace Korrin
