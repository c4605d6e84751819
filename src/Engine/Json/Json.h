#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Exception.h"

namespace Engine {

/// Text that is not JSON, or a value of another kind than the reader needs.
class JsonException : public Exception {
public:
    using Exception::Exception;
};

/// Where a value of the content was written.
struct SourceLocation {
    std::string_view File;  ///< Lives as long as the process.
    int Line = 0;
};

/// A JSON value that keeps the order of members and exact 64-bit integers. YAML content is read into the same tree.
class Json {
public:
    enum class Kind { Null, Bool, Integer, Real, String, Array, Object };
    struct Member;

    /// Deeper nesting is refused, so that no text can exhaust the stack.
    static constexpr int MAX_DEPTH = 64;

    /// How much of a text a forgiving parse takes. What lies beyond is left out, and the rest is read.
    struct Limits {
        size_t MaxElements = SIZE_MAX;  ///< Of one list or mapping; those after it are left out.
        int MaxDepth = MAX_DEPTH;       ///< At most MAX_DEPTH.
        bool LeavesOutTooDeep = false;  ///< A list or mapping deeper than MaxDepth reads as null, not as a failure.
    };
    /// What a forgiving parse left out.
    struct LeftOut {
        size_t Elements = 0;  ///< Beyond MaxElements.
        size_t TooDeep = 0;   ///< Lists and mappings that became null.
    };

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    template <std::integral Integer>
    Json(Integer value) : Json(value < Integer{}, static_cast<uint64_t>(value)) {}
    /// A float is written with the fewest digits that read back as the same float.
    Json(float value);
    Json(double value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    Json(const void*) = delete;
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    static Json MakeArray(std::vector<Json> items = {});
    static Json MakeObject();
    /// Throws JsonException, whose message never quotes the text.
    static Json Parse(std::string_view text);
    /// Still throws for text that is not JSON at all.
    static Json Parse(std::string_view text, const Limits& limits, LeftOut& leftOut);
    std::string Dump(bool indented = false) const;

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsBool() const { return _kind == Kind::Bool; }
    bool IsInteger() const { return _kind == Kind::Integer; }
    bool IsNumber() const { return _kind == Kind::Integer || _kind == Kind::Real; }
    bool IsString() const { return _kind == Kind::String; }
    bool IsArray() const { return _kind == Kind::Array; }
    bool IsObject() const { return _kind == Kind::Object; }
    /// "a list", "a number"..., for messages.
    std::string_view KindName() const;

    // Each of these throws JsonException for a value of another kind or out of range. A number may be given as text.
    bool AsBool() const;
    int AsInt() const;
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    /// Text, or a number or bool as it was written.
    std::string AsString() const;
    const std::vector<Json>& Items() const;
    std::vector<Json>& Items();
    const std::vector<Member>& Members() const;
    std::vector<Member>& Members();

    void Append(Json item) { Items().push_back(std::move(item)); }
    /// The member of that name; null when there is none or this is not an object.
    const Json* Find(std::string_view name) const;
    Json* Find(std::string_view name);
    /// The member of that name, or a null value.
    const Json& operator[](std::string_view name) const;
    /// Replaces the member in its place, or adds it last.
    Json& Set(std::string_view name, Json value);
    bool Remove(std::string_view name);

    bool operator==(const Json& other) const;

    /// Content only: the type named with `!Tag`, and where the value stands.
    std::string Tag;
    SourceLocation Source;
    /// Content only: remembers how a number or bool was spelt, so that `1.10` can still be read as text.
    void SetSpelling(std::string spelling) { _text = std::move(spelling); }

private:
    Json(bool negative, uint64_t bits);
    [[noreturn]] void ThrowExpected(std::string_view what) const;
    void Write(std::string& out, int indent) const;

    Kind _kind = Kind::Null;
    bool _negative = false;
    bool _single = false;
    uint64_t _bits = 0;
    double _real = 0;
    std::string _text;
    std::vector<Json> _items;
    std::vector<Member> _members;
};

struct Json::Member {
    std::string Name;
    Json Value;

    bool operator==(const Member&) const = default;
};

}  // namespace Engine
