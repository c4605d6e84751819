#pragma once

#include <functional>
#include <string>

#include "Engine/Json/Json.h"
#include "Engine/Reflection/Type.h"

namespace Engine {

/// Reads described values from a tree. Content and JSON differ in how they name fields and refer to objects, and in
/// what they do about a mistake; everything else is the codecs' work.
class Reader {
public:
    virtual ~Reader() = default;

    virtual bool IsContent() const = 0;
    /// Fills the fields that `node` names.
    virtual void ReadFields(const Json& node, Instance target) = 0;
    /// The object that `node` refers to or spells out, which is a `declared`. `existing` may be filled in place.
    virtual Ref<Object> ReadObject(const Json& node, const Type& declared, Object* existing) = 0;
    /// Reads one element of a list; false when the element is to be left out.
    virtual bool ReadElement(const Json& node, size_t index, const std::function<void()>& read) = 0;
    /// Reads one entry of a mapping; false when the entry is to be left out.
    virtual bool ReadEntry(const Json& node, const std::string& key, const std::function<void()>& read) {
        read();
        return true;
    }
    /// Notes that `node` holds the key of an asset which is loaded later, and must then be a `declared`.
    virtual void ExpectAsset(const Json& node, const Type& declared) {}

    /// Whether the value being read replaces what is there, or adds to it.
    bool Replacing = false;
    /// Lists and mappings are read whole in place of what they hold, wherever they lie (JsonSerializer's
    /// ReplaceCollections).
    bool ReplacesCollections = false;
};

/// Writes described values to JSON.
class Writer {
public:
    virtual ~Writer() = default;

    virtual Json WriteFields(Instance source) = 0;
    virtual Json WriteObject(Object* object, const Type& declared) = 0;
};

/// Decides what a copied handle points at.
class Cloner {
public:
    virtual ~Cloner() = default;

    virtual Ref<Object> Map(Object& original, bool owning) = 0;
    /// Copies every described field; both instances are of the same type.
    void CopyFields(Instance from, void* to);

protected:
    bool _runsLoadHooks = true;
};

/// Reads, writes and copies the values of one C++ type. Read throws JsonException for a value that does not fit.
class Codec {
public:
    virtual void Read(const Json& node, void* value, Reader& reader) const = 0;
    virtual Json Write(const void* value, Writer& writer) const = 0;
    virtual void Copy(const void* from, void* to, Cloner& cloner) const = 0;

protected:
    ~Codec() = default;
};

/// Says how a T is read, written and copied. Codecs.h covers numbers, text, enumerations, the engine's value types,
/// lists, maps, optionals, handles and described structs. A type whose stored form is irregular gives itself
///     static T FromJson(const Json& node);   // throws JsonException
///     Json ToJson() const;
/// or, if it holds described values, `void ReadFrom(const Json&, Reader&)` and `Json WriteTo(Writer&) const`.
template <class T>
struct CodecFor;

template <class T>
const Codec& CodecOf() {
    static constexpr CodecFor<T> codec{};
    return codec;
}

/// Collects the mistakes that a type finds in its own content; see TypeBuilder::Check.
class ContentCheck {
public:
    /// Reported with the file and line of the value being checked.
    virtual void Report(const std::string& mistake) = 0;

protected:
    ~ContentCheck() = default;
};

}  // namespace Engine
