#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Reflection/Codecs.h"

namespace Engine {

class JsonSerializer;

/// Where a value lies in a document, a step a level: a member's or a mapping entry's name, or a list element's index.
using JsonPath = std::vector<std::variant<std::string, size_t>>;

/// A "$type" that names no subclass of the declared type.
class JsonTypeException : public JsonException {
public:
    using JsonException::JsonException;
};

/// A member that the type does not have, when the serializer is told to mind.
class JsonMissingMemberException : public JsonException {
public:
    using JsonException::JsonException;
};

/// Stores the objects of some types in a form of its own, such as a definition by its id.
class IJsonConverter : public virtual Object {
public:
    /// Asked with the object's class when writing, and with the declared type when reading.
    virtual bool CanConvert(const Type& type) const = 0;
    virtual Json WriteJson(Object& value, JsonSerializer& serializer) = 0;
    /// Asked once the converter has been chosen for a value: false leaves that one value to the serializer's own way.
    virtual bool CanWrite() { return true; }
    virtual bool CanRead() { return true; }
    /// Never given a null.
    virtual Ref<Object> ReadJson(const Json& node, const Type& declared, Object* existing,
                                 JsonSerializer& serializer) = 0;
};

/// Chooses the names that "$type" uses. Without one, types go by the JSON names in their descriptions.
class IJsonTypeBinder : public virtual Object {
public:
    virtual std::string BindToName(const Type& type) const = 0;
    /// Null for an unknown name.
    virtual const Type* BindToType(std::string_view name) const = 0;
};

/// Turns described values into JSON and back. Only fields with a JSON name take part, and "$type" is written only where
/// an object's class differs from the declared one. Reading throws JsonException, naming the path of the bad value.
class JsonSerializer : public virtual Object {
public:
    template <class T>
    Json ToJson(const T& value) {
        return Write(CodecOf<T>(), &value);
    }
    template <class T>
    T FromJson(const Json& node) {
        T value{};
        ReadInto(node, value);
        return value;
    }
    /// Reads into an existing value: members that the JSON lacks stay, and lists append unless marked to replace or
    /// ReplaceCollections is set.
    template <class T>
    void ReadInto(const Json& node, T& value) {
        Read(node, CodecOf<T>(), &value);
    }

    /// The object's own fields, past any converter; with "$type" if `declared` is given and is another class.
    Json WriteBody(const Object& object, const Type* declared = nullptr);
    /// Fills the object's own fields, past any converter.
    void Populate(const Json& node, Object& object);
    /// A new, empty object of the class that "$type" names, or else of the declared one.
    Ref<Object> CreateFor(const Json& node, const Type& declared) const;

    /// For a value whose type is known only at run time; converters apply.
    Json WriteObject(Object* object, const Type& declared);
    Ref<Object> ReadObject(const Json& node, const Type& declared);

    static std::string DefaultTypeName(const Type& type);
    /// By JSON name, former JSON name or plain name, in that order.
    static const Type* FindDefaultType(std::string_view name);

    std::vector<Ref<IJsonConverter>> Converters;  ///< The first that can convert a type does.
    Ref<IJsonTypeBinder> Binder;
    bool FailOnMissingMember = false;
    /// Every list and mapping that the JSON holds replaces the one there instead of adding to it, for text that is to
    /// stand in place of what an existing object holds. Objects inside are still filled in place.
    bool ReplaceCollections = false;
    /// A value outside its field's Min and Max is refused with a warning, and the field keeps what it held: for text
    /// from outside the build, such as remote data, which must not give a number that the game cannot play.
    bool KeepsWithinLimits = false;
    /// A value that cannot be read is logged and takes its default, and the read goes on: an element of a list or
    /// mapping is left out whole, and a member outside any is left as it was.
    bool SkipBadMembers = false;
    size_t SkippedCount = 0;  ///< How many values SkipBadMembers has left out so far.
    /// Hears where each value lay that SkipBadMembers leaves out, from the root of the read that began it.
    std::function<void(const JsonPath& path)> OnSkipped;
    /// Hears of a list element with an unknown "$type", and answers whether to leave it out and read on.
    std::function<bool(const std::string& path, const std::string& message)> OnUnknownElementType;

private:
    class Reading;
    class Writing;

    Json Write(const Codec& codec, const void* value);
    void Read(const Json& node, const Codec& codec, void* value);
    IJsonConverter* FindConverter(const Type& type, bool reading) const;
    const Type* FindNamedType(const Json& node, const Type& declared) const;

    int _writeDepth = 0;  ///< Counts across converters, so that a cycle of objects ends in an exception.
    int _readDepth = 0;   ///< Reads that a converter begins inside another have paths of their own.
};

}  // namespace Engine
