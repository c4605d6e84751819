/*
 * Turns JSON nodes into built-in values and back, through one macro that pastes a read and a write
 * expression into each codec's functions. The read helpers throw JsonException when a node has the
 * wrong shape, and the target is assigned after its expression has finished, so a failed read
 * leaves the old value in place. Enumerations share one reader at the end, which tries names
 * before numbers.
 */
#include "Engine/Reflection/Codecs.h"

#include "Engine/Format/Strings.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Time/DateTime.h"
#include "Engine/Time/TimeSpan.h"

namespace Engine {
namespace {

// Reads through int64_t and checks the range before narrowing, so 300 for a uint8_t throws instead
// of wrapping to 44. The uint64_t codec bypasses this, as its upper half does not fit in an
// int64_t.
template <class Integer>
Integer ReadInteger(const Json& node) {
    const int64_t value = node.AsInt64();
    if (!std::in_range<Integer>(value)) throw JsonException("the number is out of range");
    return static_cast<Integer>(value);
}

template <class Vector>
Vector ReadVector(const Json& node) {
    using Scalar = typename Vector::value_type;
    const auto read = [](const Json& item) -> Scalar {
        if constexpr (std::is_integral_v<Scalar>)
            return item.AsInt();
        else
            return item.AsFloat();
    };
    if (node.IsNumber()) return Vector(read(node));
    // The count must match exactly, which also keeps the indexing below in range. A lone number
    // has already returned by now, so 2 for a Vector3 gave (2, 2, 2).
    if (!node.IsArray() || node.Items().size() != Vector::length()) {
        throw JsonException("expected a list of {} numbers", Vector::length());
    }
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i) vector[i] = read(node.Items()[i]);
    return vector;
}

template <class Vector>
Json WriteVector(const Vector& vector) {
    Json items = Json::MakeArray();
    for (int i = 0; i < Vector::length(); ++i) items.Append(vector[i]);
    return items;
}

// Both members must be present for the object form. An object with just one of them falls through
// to ReadVector, which throws because it is neither a number nor a list.
Vector2Int ReadCoords(const Json& node) {
    const Json* x = node.Find("x");
    const Json* y = node.Find("y");
    return x && y ? Vector2Int(x->AsInt(), y->AsInt()) : ReadVector<Vector2Int>(node);
}

Json WriteCoords(Vector2Int coords) {
    Json members = Json::MakeObject();
    members.Set("x", coords.x);
    members.Set("y", coords.y);
    return members;
}

// A node that is not a string and a string that does not parse end in the same exception.
template <class T>
T Parsed(const Json& node, std::string_view expected) {
    if (const auto value = node.IsString() ? T::Parse(node.AsString()) : std::nullopt) return *value;
    throw JsonException("expected {}", expected);
}

Color ReadColor(const Json& node) {
    if (!node.IsArray()) return Parsed<Color>(node, "a colour such as \"#ffb83d\"");
    // The length picks the form: ["#ffb83d", 0.5] reads the first item as a colour and then
    // replaces its alpha, [r, g, b] gets alpha 1, and any other length must be four or ReadVector
    // throws.
    const std::vector<Json>& items = node.Items();
    if (items.size() == 2) return ReadColor(items[0]).WithAlpha(items[1].AsFloat());
    const Vector4 channels = items.size() == 3 ? Vector4(ReadVector<Vector3>(node), 1) : ReadVector<Vector4>(node);
    return {channels.x, channels.y, channels.z, channels.w};
}

Rect ReadRect(const Json& node) {
    const auto numbers = ReadVector<Vector4>(node);
    return {numbers.x, numbers.y, numbers.z, numbers.w};
}

TimeSpan ReadTimeSpan(const Json& node) {
    return node.IsNumber() ? TimeSpan::FromSeconds(node.AsDouble())
                           : Parsed<TimeSpan>(node, "seconds or \"d.hh:mm:ss\"");
}

// Null stands for no type, matching what the codec writes for a null pointer; an unknown name is
// an error, not a null.
const Type* ReadType(const Json& node) {
    if (node.IsNull()) return nullptr;
    const Type* type = Type::Find(node.AsString());
    if (!type) throw JsonException("there is no type '{}'", node.AsString());
    return type;
}

}  // namespace

// `read` makes the value from `node`, and `write` makes the JSON from `value`.
#define DEFINE_CODEC(T, read, write)                                        \
    void CodecFor<T>::Read(const Json& node, void* target, Reader&) const { \
        *static_cast<T*>(target) = read;                                    \
    }                                                                       \
    Json CodecFor<T>::Write(const void* source, Writer&) const {            \
        const auto& value = *static_cast<T const*>(source);                 \
        return write;                                                       \
    }                                                                       \
    void CodecFor<T>::Copy(const void* from, void* to, Cloner&) const {     \
        *static_cast<T*>(to) = *static_cast<T const*>(from);                \
    }

// Some forms do not survive a round trip as text: a colour read from "#ffb83d" is written as four
// numbers, and a quaternion goes through Euler angles both ways.
DEFINE_CODEC(bool, node.AsBool(), value)
DEFINE_CODEC(uint8_t, ReadInteger<uint8_t>(node), value)
DEFINE_CODEC(int, node.AsInt(), value)
DEFINE_CODEC(uint32_t, ReadInteger<uint32_t>(node), value)
DEFINE_CODEC(int64_t, node.AsInt64(), value)
DEFINE_CODEC(uint64_t, node.AsUInt64(), value)
DEFINE_CODEC(float, node.AsFloat(), value)
DEFINE_CODEC(double, node.AsDouble(), value)
DEFINE_CODEC(std::string, node.IsNull() ? "" : node.AsString(), value)
DEFINE_CODEC(Json, node, value)
DEFINE_CODEC(Vector2, ReadVector<Vector2>(node), WriteVector(value))
DEFINE_CODEC(Vector2Int, ReadCoords(node), WriteCoords(value))
DEFINE_CODEC(Vector3, ReadVector<Vector3>(node), WriteVector(value))
DEFINE_CODEC(Vector4, ReadVector<Vector4>(node), WriteVector(value))
DEFINE_CODEC(Quaternion, FromEuler(ReadVector<Vector3>(node)), WriteVector(ToEuler(value)))
DEFINE_CODEC(Color, ReadColor(node), WriteVector(Vector4(value.r, value.g, value.b, value.a)))
DEFINE_CODEC(Rect, ReadRect(node), WriteVector(Vector4(value.x, value.y, value.width, value.height)))
DEFINE_CODEC(TimeSpan, ReadTimeSpan(node), value.ToString())
DEFINE_CODEC(DateTime, Parsed<DateTime>(node, "a date such as 2030-01-31T12:00:00"), value.ToIsoString())
DEFINE_CODEC(const Type*, ReadType(node), value ? Json(value->Name()) : Json())

int64_t Detail::ReadEnum(const Json& node, const EnumInfo& info, const Reader& reader) {
    // Items are combined with OR, so names worth 1 and 4 give 5, and an empty list gives 0.
    if (node.IsArray()) {
        int64_t flags = 0;
        for (const Json& flag : node.Items()) flags |= ReadEnum(flag, info, reader);
        return flags;
    }
    const std::string name = node.AsString();
    if (const auto value = info.ValueOf(name, !reader.IsContent())) return *value;
    // Outside content a number is taken without needing a matching enumerator, so several flags
    // written as one number can be read back. Content has to use names, in their exact case.
    if (const auto number = Strings::ParseInt64(name); number && !reader.IsContent()) return *number;
    throw JsonException("{} has no enumerator '{}'", info.Name(), name);
}

}  // namespace Engine
