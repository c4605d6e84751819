#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflected.h"

namespace Engine {

class Codec;
class ContentCheck;
class Json;
class Reader;
class Writer;

/// A small object attached to a type, a field or a method in its description, for other code to find:
/// `FIELD(_Speed).With(Tooltip{"Metres a second"})`. Derive one struct for each kind.
class Attribute {
public:
    virtual ~Attribute() = default;
};

/// Words for whoever authors the field, method or type, as an authoring tool shows them beside it:
/// `FIELD(_Padding).With(Tooltip("Padding as a share of the object's size"))`. `check-content --fields` prints them;
/// the running game reads none.
struct Tooltip : Attribute {
    explicit Tooltip(std::string text) : Text(std::move(text)) {}
    std::string Text;
};

/// Where an authoring tool offers to make a new asset of the type, the file name it starts with, and its place in that
/// menu: `TYPE(...).With(AssetMenu("Audio/Transition Parameters Preset", "New Transition Parameters Preset"))`.
struct AssetMenu : Attribute {
    explicit AssetMenu(std::string path, std::string fileName = {}, int order = 0)
        : Path(std::move(path)), FileName(std::move(fileName)), Order(order) {}
    std::string Path;
    std::string FileName;
    int Order;
};

/// A field, method or type kept for older content and callers, with what to use instead.
struct Obsolete : Attribute {
    explicit Obsolete(std::string note) : Note(std::move(note)) {}
    std::string Note;
};

/// The attributes of one described thing, in the order of its description.
struct AttributeList {
    std::vector<std::shared_ptr<const Attribute>> Items;

    template <class A>
    const A* Find() const {
        for (const auto& item : Items) {
            if (const auto* found = dynamic_cast<const A*>(item.get())) return found;
        }
        return nullptr;
    }
    template <class A>
    std::vector<const A*> FindAll() const {
        std::vector<const A*> found;
        for (const auto& item : Items) {
            if (const auto* one = dynamic_cast<const A*>(item.get())) found.push_back(one);
        }
        return found;
    }
    template <class A>
    void Add(A attribute) {
        static_assert(std::is_base_of_v<Attribute, A>);
        Items.push_back(std::make_shared<const A>(std::move(attribute)));
    }
};

/// One described member function. Content and authored events call it by name.
struct Method {
    /// Not to be called from outside the class, as for a hook that only an authored event should reach.
    Method& NonPublic() { return IsPublic = false, *this; }
    template <class A>
    Method& With(A attribute) {
        return Attributes.Add(std::move(attribute)), *this;
    }

    std::string Name;
    bool IsPublic = true;
    bool IsStatic = false;
    int ParameterCount = 0;
    AttributeList Attributes;
    /// Calls it on the object at that address (as the class that declares it; null for a static one). Null for a
    /// method that takes arguments.
    std::function<void(void* self)> Invoke;
};

/// One described member of a type.
class Field {
public:
    /// Stores the field in saves and lets remote data override it, under this name.
    Field& Json(std::string name);
    /// An older name of the field, which content and JSON both still read and neither writes:
    /// `FIELD(_Cooldown).Alias("_FireCooldown")`. Content also takes it without its leading underscore, as it takes
    /// every field's name.
    Field& Alias(std::string name);
    /// Whether content names it so: by its name, or by an older one.
    bool IsNamed(std::string_view name) const;
    /// Whether JSON names it so: by its JSON name, or by an older one. Never for a field that JSON does not hold.
    bool IsJsonNamed(std::string_view name) const;
    /// Reading JSON replaces the list, map or object. Otherwise lists append, and the rest is filled in place.
    Field& Replace();
    /// Left out of JSON while it is zero, false, empty text or null.
    Field& OmitDefault();
    /// Read from JSON and never written, as for a value that only old saves hold.
    Field& ReadOnly();
    /// Content must give it.
    Field& Required();
    /// Content must give a number no smaller than this; for a vector, each of its components; for a duration, in
    /// seconds. A serializer that keeps values within limits refuses a smaller one.
    Field& Min(double least);
    /// Content must give a number no larger than this, in the same way.
    Field& Max(double most);
    /// Content must give a list, map or text with something in it.
    Field& NonEmpty();
    /// Written to JSON only while its owner says so, as for a member that one mode of the owner alone reads.
    template <class Owner>
    Field& WriteWhen(bool (Owner::*condition)() const) {
        ShouldWrite = [condition](const void* owner) { return (static_cast<const Owner*>(owner)->*condition)(); };
        return *this;
    }
    template <class A>
    Field& With(A attribute) {
        return Attributes.Add(std::move(attribute)), *this;
    }

    std::string Name;  ///< The key in content: the member's name without its underscore. Empty for a property.
    std::string JsonName;
    std::vector<std::string> Aliases;  ///< Older names, as given; see Alias.
    bool Replaces = false;
    bool OmitsDefault = false;
    bool IsReadOnly = false;
    bool IsRequired = false;
    std::optional<double> Least;
    std::optional<double> Most;
    bool MustHaveContent = false;
    AttributeList Attributes;

    const Codec* ValueCodec = nullptr;  ///< Null for a property.
    std::ptrdiff_t Offset = 0;
    std::function<Engine::Json(void* owner, Writer& writer)> WriteProperty;
    std::function<void(void* owner, const Engine::Json& value, Reader& reader)> ReadProperty;
    std::function<bool(const void* owner)> ShouldWrite;  ///< Null: always.

    /// For a number, a duration or a vector of numbers: brings each part within [least, most], and tells whether one
    /// was outside. A part that is not a number counts as outside, and becomes the least, or without one the most.
    bool (*ClampNumbers)(void* value, double least, double most) = nullptr;
    /// For the same: `read` fills a copy of the value, which is taken only when it lies within [least, most]. False,
    /// with the value as it was, otherwise.
    bool (*ReadWithinLimits)(void* value, double least, double most,
                             const std::function<void(void* candidate)>& read) = nullptr;
    /// For a list, a map or text.
    bool (*IsEmpty)(const void* value) = nullptr;
    /// A plain number, which a reader that keeps within limits takes only as a JSON number, never as text.
    bool IsNumber = false;

    void* AddressIn(void* owner) const { return static_cast<char*>(owner) + Offset; }
};

/// What a mistake says of a number outside its limits: "be at least 0", "be from 1 to 2000". Either may be missing.
std::string LimitRule(std::optional<double> least, std::optional<double> most);
/// False also for NaN, which no limit admits.
bool IsWithinLimits(double value, std::optional<double> least, std::optional<double> most);

/// What one class says about itself; see TypeBuilder.
struct TypeDetails {
    const Type* Base = nullptr;
    void* (*ToBase)(void*) = nullptr;
    /// Lists, since a field or a method stays where it was made, and most types have none of one or the other: an
    /// empty deque would take 576 bytes, a thousand types' worth of them over a megabyte.
    std::list<Field> Fields;
    std::list<Method> Methods;
    AttributeList Attributes;
    std::string JsonName;
    std::vector<std::string> FormerNames;
    std::string Shorthand;
    std::vector<std::string> Marks;
    std::function<void(void*)> AfterLoad;
    std::function<void(void*)> AfterRead;
    std::function<void(void*)> BeforeWrite;
    std::function<void(void*, ContentCheck&)> Check;
};

/// What the program knows about one of its types. Every type has one, through TypeOf<T>(); those that describe
/// themselves also have fields, and can be found by name.
class Type {
public:
    /// What only a template can find out.
    struct Traits {
        std::string_view FullName;
        const std::type_info* Info = nullptr;
        void (*Describe)(TypeDetails&) = nullptr;
        Ref<Object> (*Create)() = nullptr;
        void* (*FromObject)(Object*) = nullptr;
        void (*ThrowPointer)() = nullptr;
        bool (*CatchesPointer)(void (*)()) = nullptr;
    };

    explicit Type(const Traits& traits);
    Type(const Type&) = delete;

    /// Without namespaces; the name that content uses in a `!Tag`.
    const std::string& Name() const { return _name; }
    std::string_view FullName() const { return _traits.FullName; }
    bool IsDescribed() const { return _traits.Describe != nullptr; }
    /// The described base class, or null.
    const Type* Base() const { return Own().Base; }
    /// What this very class declares, without its bases.
    const TypeDetails& Own() const;
    bool HasMark(std::string_view mark) const;

    /// Whether this is `other`, or derives from it, or implements it.
    bool IsA(const Type& other) const;
    bool IsInstance(Object* object) const { return AddressOf(object) != nullptr; }
    /// The object's address as this type, or null when it is not one.
    void* AddressOf(Object* object) const { return _traits.FromObject ? _traits.FromObject(object) : nullptr; }
    bool IsExactTypeOf(const Object& object) const { return typeid(object) == *_traits.Info; }
    bool CanCreate() const { return _traits.Create != nullptr; }
    /// A default-made object. Throws for a type that is abstract, or not a described object.
    Ref<Object> Create() const;

    /// Visits the class and its described bases, the furthest base first, with the instance's address as that class.
    void ForEachClass(void* address, const std::function<void(const TypeDetails&, void*)>& visit) const;
    /// Visits every field in the same order, with the address of the class that declares it.
    void ForEachField(void* address, const std::function<void(const Field&, void*)>& visit) const;

    bool operator==(const Type& other) const { return this == &other; }

    /// The described type of that short or full name, or else of that JSON or older name; null for none.
    static const Type* Find(std::string_view name);
    /// Every described type, by name.
    static std::span<const Type* const> All();
    /// Makes a type known by name; REFLECT does it.
    static bool Register(const Type& (*type)());

private:
    Traits _traits;
    std::string _name;
    mutable TypeDetails _details;
    mutable bool _detailsKnown = false;
    mutable std::vector<std::pair<const Type*, bool>> _knownRelations;
};

/// A type with a description of its own; one inherited from a base does not count.
template <class T>
concept Described = std::is_same_v<typename T::DescribedType, T>;

namespace Detail {
template <class T>
Type::Traits TraitsOf() {
    Type::Traits traits{FullTypeName<T>(), &typeid(T)};
    if constexpr (Described<T>) traits.Describe = &T::DescribeType;
    if constexpr (std::is_class_v<T>) {
        // The language tells how two classes are related, interfaces included, in one way only: by what catches what.
        traits.ThrowPointer = [] { throw static_cast<T*>(nullptr); };
        traits.CatchesPointer = [](void (*thrower)()) {
            try {
                thrower();
            } catch (T*) {
                return true;
            } catch (...) {
            }
            return false;
        };
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        traits.FromObject = [](Object* object) -> void* { return Detail::CachedCast<T>(object); };
        if constexpr (Described<T> && std::is_default_constructible_v<T>) {
            traits.Create = []() -> Ref<Object> { return New<T>(); };
        }
    }
    return traits;
}
}  // namespace Detail

template <class T>
const Type& TypeOf() {
    static Type type(Detail::TraitsOf<T>());
    return type;
}

/// The nearest described class of the object, or null.
inline const Type* DescribedTypeOf(const Object& object) {
    return object.Reflect().Description;
}

}  // namespace Engine
