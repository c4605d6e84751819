/*
 * Holds one JSON value as a kind plus a few plain fields, and converts it on request to the C++
 * type that a reader asks for. Constructors fill the fields that their kind uses and leave the
 * rest at their defaults, which equality relies on. The As methods try a matching kind and text
 * that spells such a value, and throw JsonException when nothing fits. An object is a list of
 * members in order, so a lookup by name walks it from the front.
 */
#include "Engine/Json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "Engine/Format/Strings.h"
#include "Engine/Math/Math.h"

namespace Engine {
namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();

// True only if the number takes up the whole text: "12" passes, while "12px", " 12" and a number
// too large for the type fail.
template <class Number>
bool ParseWhole(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(bool value) : _kind(Kind::Bool), _bits(value) {}
// A negative number keeps its two's complement bits: -1 is stored as 2^64 - 1, and the flag tells
// it from the unsigned number with the same bits.
Json::Json(bool negative, uint64_t bits) : _kind(Kind::Integer), _negative(negative), _bits(bits) {}
// _real holds the float exactly, and _single makes equality compare at float precision.
Json::Json(float value) : _kind(Kind::Real), _single(true), _real(value) {}
Json::Json(double value) : _kind(Kind::Real), _real(value) {}
Json::Json(std::string value) : _kind(Kind::String), _text(std::move(value)) {}
Json::Json(std::string_view value) : Json(std::string(value)) {}
Json::Json(const char* value) : Json(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

// Through a copy, because the other value may be one of this one's own members.
Json& Json::operator=(const Json& other) {
    return *this = Json(other);
}

Json Json::MakeArray(std::vector<Json> items) {
    Json array;
    array._kind = Kind::Array;
    array._items = std::move(items);
    return array;
}

Json Json::MakeObject() {
    Json object;
    object._kind = Kind::Object;
    return object;
}

std::string_view Json::KindName() const {
    // Indexed by Kind, so the order must follow the enum's.
    constexpr std::string_view NAMES[] = {"nothing", "true or false", "a whole number", "a fraction",
                                          "text",    "a list",        "a mapping"};
    return NAMES[static_cast<size_t>(_kind)];
}

void Json::ThrowExpected(std::string_view what) const {
    throw JsonException("expected {}, found {}", what, KindName());
}

bool Json::AsBool() const {
    if (IsBool()) return _bits != 0;
    // Only text gets this second chance: a number, even 0 or 1, is refused.
    if (const auto value = IsString() ? Strings::ParseBool(_text) : std::nullopt) return *value;
    ThrowExpected("true or false");
}

int Json::AsInt() const {
    const int64_t value = AsInt64();
    if (!std::in_range<int>(value)) throw JsonException("the number does not fit in 32 bits");
    return static_cast<int>(value);
}

int64_t Json::AsInt64() const {
    if (IsInteger()) {
        // A non-negative number from 2^63 up would turn negative in the cast. For a negative one
        // the cast restores the sign from the bits.
        if (!_negative && !std::in_range<int64_t>(_bits)) throw JsonException("the number does not fit in 64 bits");
        return static_cast<int64_t>(_bits);
    }
    // A real passes if it has no fraction: 3.0 gives 3, 3.5 throws. NaN fails the comparison with
    // itself, and infinity fails the bound.
    if (_kind == Kind::Real && _real == std::trunc(_real) && std::abs(_real) < 0x1p63)
        return Math::TruncateTo<int64_t>(_real);
    if (int64_t value = 0; IsString() && ParseWhole(_text, value)) return value;
    ThrowExpected("a whole number");
}

uint64_t Json::AsUInt64() const {
    if (IsInteger() && !_negative) return _bits;
    // Tried as unsigned first, so that text above 2^63 - 1 still reads. "-5" fails here, reads as
    // -5 below and gets the message about negative numbers.
    if (uint64_t value = 0; IsString() && ParseWhole(_text, value)) return value;
    const int64_t value = AsInt64();
    if (value < 0) throw JsonException("the number may not be negative");
    return static_cast<uint64_t>(value);
}

float Json::AsFloat() const {
    // From the digits where they are known: going by way of a double could round twice.
    if (float value = 0; _kind == Kind::Real && ParseWhole(_text, value)) return value;
    const double value = AsDouble();
    // Casting a finite double beyond the float range is undefined in C++, so 1e39 is turned into
    // infinity here, with its sign kept.
    if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) {
        return static_cast<float>(std::copysign(INFINITE, value));
    }
    return static_cast<float>(value);
}

double Json::AsDouble() const {
    if (_kind == Kind::Real) return _real;
    if (IsInteger()) return _negative ? static_cast<double>(static_cast<int64_t>(_bits)) : static_cast<double>(_bits);
    if (double value = 0; IsString() && ParseWhole(_text, value)) return value;
    ThrowExpected("a number");
}

std::string Json::AsString() const {
    if (IsNull() || IsArray() || IsObject()) ThrowExpected("text");
    // A number or bool gives the spelling that SetSpelling kept, if there is one, or else what
    // Dump writes.
    return IsString() || !_text.empty() ? _text : Dump();
}

const std::vector<Json>& Json::Items() const {
    if (!IsArray()) ThrowExpected("a list");
    return _items;
}

std::vector<Json>& Json::Items() {
    return const_cast<std::vector<Json>&>(std::as_const(*this).Items());
}

const std::vector<Json::Member>& Json::Members() const {
    if (!IsObject()) ThrowExpected("a mapping");
    return _members;
}

std::vector<Json::Member>& Json::Members() {
    return const_cast<std::vector<Member>&>(std::as_const(*this).Members());
}

const Json* Json::Find(std::string_view name) const {
    // Takes the first of several members with one name. Other kinds hold no members, so they give
    // null without a check.
    const auto member = std::ranges::find(_members, name, &Member::Name);
    return member == _members.end() ? nullptr : &member->Value;
}

Json* Json::Find(std::string_view name) {
    return const_cast<Json*>(std::as_const(*this).Find(name));
}

const Json& Json::operator[](std::string_view name) const {
    static const Json nothing;
    const Json* member = Find(name);
    return member ? *member : nothing;
}

Json& Json::Set(std::string_view name, Json value) {
    if (Json* member = Find(name)) return *member = std::move(value);
    // Members() throws here for a value that is not an object. Adding may move the other members,
    // so earlier references and pointers to them no longer hold.
    Members().push_back({std::string(name), std::move(value)});
    return _members.back().Value;
}

bool Json::Remove(std::string_view name) {
    return std::erase_if(_members, [&](const Member& member) { return member.Name == name; }) > 0;
}

bool Json::operator==(const Json& other) const {
    // Of two different kinds only a whole number and a real can be equal, compared as doubles: 1
    // equals 1.0, but true does not equal 1.
    if (_kind != other._kind) return IsNumber() && other.IsNumber() && AsDouble() == other.AsDouble();
    if (IsString()) return _text == other._text;
    // If either side came from a float, both are compared as floats: 0.1f equals 0.1, though their
    // doubles differ.
    if (_kind == Kind::Real) return _single || other._single ? AsFloat() == other.AsFloat() : _real == other._real;
    // Members are compared in order, so the same ones in another order are unequal. Spelling, tag
    // and source do not count.
    return _negative == other._negative && _bits == other._bits && _items == other._items && _members == other._members;
}

}  // namespace Engine
