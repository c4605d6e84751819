#pragma once

#include <bit>
#include <concepts>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Codecs.h"
#include "Engine/Reflection/Type.h"
#include "Engine/Time/TimeSpan.h"

namespace Engine {

namespace Detail {
Field& AddField(TypeDetails& details, std::string_view memberName, const Codec& codec, std::ptrdiff_t offset);

template <class Number>
bool ClampNumber(Number& number, double least, double most) {
    const auto value = static_cast<double>(number);
    if (value >= least && value <= most) return false;
    const double limit = value != value ? (least > -std::numeric_limits<double>::infinity() ? least : most)
                                        : (value > most ? most : least);
    number = Math::ConvertTo<Number>(limit);
    return true;
}

template <class Value>
concept NumberVector = requires(Value vector) {
    Value::length();
    { vector[0] } -> std::convertible_to<double>;
};

/// Numbers, durations (whose limits are in seconds) and vectors of numbers, such as a range of seconds.
template <class Value>
concept Limited = (std::is_arithmetic_v<Value> && !std::is_same_v<Value, bool>) || std::is_base_of_v<TimeSpan, Value> ||
                  NumberVector<Value>;

/// Brings each part of the value within [least, most], and tells whether one was outside.
template <Limited Value>
bool ClampValue(Value& value, double least, double most) {
    if constexpr (std::is_arithmetic_v<Value>) {
        return ClampNumber(value, least, most);
    } else if constexpr (std::is_base_of_v<TimeSpan, Value>) {
        const double seconds = value.TotalSeconds();
        if (seconds >= least && seconds <= most) return false;
        value = Value(TimeSpan::FromSeconds(seconds > most ? most : least));
        return true;
    } else {
        bool clamped = false;
        for (int part = 0; part < Value::length(); ++part) clamped |= ClampNumber(value[part], least, most);
        return clamped;
    }
}

/// Lets Field::Min and Max work on numbers, durations and vectors of numbers.
template <class Value>
void DescribeLimits(Field& field) {
    if constexpr (Limited<Value>) {
        field.IsNumber = std::is_arithmetic_v<Value>;
        field.ClampNumbers = [](void* value, double least, double most) {
            return ClampValue(*static_cast<Value*>(value), least, most);
        };
        field.ReadWithinLimits = [](void* value, double least, double most, const std::function<void(void*)>& read) {
            Value candidate = *static_cast<Value*>(value);
            read(&candidate);
            if (ClampValue(candidate, least, most)) return false;
            *static_cast<Value*>(value) = candidate;
            return true;
        };
    } else if constexpr (requires(const Value& container) {
                             { container.empty() } -> std::convertible_to<bool>;
                         }) {
        field.IsEmpty = [](const void* value) { return static_cast<const Value*>(value)->empty(); };
    }
}
}  // namespace Detail

/// The `type` inside a REFLECT block. One description serves content, cloning, saves and the content checker:
///
///     REFLECT(ReviveConfig, EnhancedDataAsset) {
///         type.JsonName("Revive").Check(&ReviveConfig::Validate);
///         FIELD(_MaxRevivesCount).Json("MaxRevivesCount");
///         FIELD(_Icon).Required();
///         FIELD(_Waves).NonEmpty();
///         FIELD(_Speed).Min(0.5).Max(100);
///     }
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDetails& details) : _details(details) {}

    template <class Base>
    TypeBuilder& Extends() {
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            // Classes in between that describe nothing are passed over.
            if constexpr (requires { typename Base::DescribedType; }) {
                using DescribedBase = typename Base::DescribedType;
                _details.Base = &TypeOf<DescribedBase>();
                _details.ToBase = [](void* self) -> void* {
                    return static_cast<DescribedBase*>(static_cast<T*>(self));
                };
            }
        }
        return *this;
    }

    template <class Value, class Owner>
    Field& AddField(std::string_view memberName, Value Owner::* member) {
        const Value T::* own = member;
        Field& field = Detail::AddField(_details, memberName, CodecOf<Value>(), std::bit_cast<std::ptrdiff_t>(own));
        Detail::DescribeLimits<Value>(field);
        return field;
    }

    /// A member function that authored events may call by its name; see METHOD.
    template <class Result, class Owner, class... Arguments>
    Method& AddMethod(std::string_view name, Result (Owner::*method)(Arguments...)) {
        return AddMethodOf<Owner, sizeof...(Arguments)>(name, method);
    }
    template <class Result, class Owner, class... Arguments>
    Method& AddMethod(std::string_view name, Result (Owner::*method)(Arguments...) const) {
        return AddMethodOf<Owner, sizeof...(Arguments)>(name, method);
    }
    template <class Result, class... Arguments>
    Method& AddMethod(std::string_view name, Result (*function)(Arguments...)) {
        Method& described = _details.Methods.emplace_back();
        described.Name = name;
        described.IsStatic = true;
        described.ParameterCount = sizeof...(Arguments);
        if constexpr (sizeof...(Arguments) == 0) described.Invoke = [function](void*) { function(); };
        return described;
    }

    /// Attaches an attribute to the class itself.
    template <class A>
    TypeBuilder& With(A attribute) {
        return _details.Attributes.Add(std::move(attribute)), *this;
    }

    /// A JSON member that is computed when written and handed to `set`, if there is one, when read.
    template <class Getter, class Setter = std::nullptr_t>
    Field& Property(std::string jsonName, Getter get, Setter set = nullptr) {
        using Value = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
        Field& field = _details.Fields.emplace_back().Json(std::move(jsonName));
        field.WriteProperty = [get](void* self, Writer& writer) {
            const Value value = std::invoke(get, *static_cast<T*>(self));
            return CodecOf<Value>().Write(&value, writer);
        };
        if constexpr (!std::is_null_pointer_v<Setter>) {
            field.ReadProperty = [set](void* self, const Json& node, Reader& reader) {
                Value value{};
                CodecOf<Value>().Read(node, &value, reader);
                std::invoke(set, *static_cast<T*>(self), std::move(value));
            };
        }
        return field;
    }

    /// What "$type" calls this class; without one, its plain name.
    TypeBuilder& JsonName(std::string name) { return _details.JsonName = std::move(name), *this; }
    /// An older name of the class, which content's tags and "$type" both still read.
    TypeBuilder& FormerName(std::string name) { return _details.FormerNames.push_back(std::move(name)), *this; }
    /// Lets content write the value of this one field in place of the whole mapping: `Damage: 5`.
    TypeBuilder& Shorthand(std::string fieldName) { return _details.Shorthand = std::move(fieldName), *this; }
    /// A label for other code to find with Type::HasMark. Subclasses do not inherit it.
    TypeBuilder& Mark(std::string mark) { return _details.Marks.push_back(std::move(mark)), *this; }

    /// Called when content or cloning has filled the fields. Objects that they refer to may not be filled yet.
    TypeBuilder& AfterLoad(void (T::*hook)()) { return _details.AfterLoad = Bind(hook), *this; }
    TypeBuilder& AfterRead(void (T::*hook)()) { return _details.AfterRead = Bind(hook), *this; }
    TypeBuilder& BeforeWrite(void (T::*hook)()) { return _details.BeforeWrite = Bind(hook), *this; }
    /// Looks for mistakes in an authored object (not a struct), once it and all that it refers to have loaded.
    TypeBuilder& Check(void (T::*check)(ContentCheck&) const) {
        _details.Check = [check](void* self, ContentCheck& report) { (static_cast<T*>(self)->*check)(report); };
        return *this;
    }

private:
    template <class Owner, size_t ARGUMENTS, class Pointer>
    Method& AddMethodOf(std::string_view name, Pointer method) {
        static_assert(std::is_base_of_v<Owner, T>);
        Method& described = _details.Methods.emplace_back();
        described.Name = name;
        described.ParameterCount = static_cast<int>(ARGUMENTS);
        if constexpr (ARGUMENTS == 0) {
            described.Invoke = [method](void* self) { (static_cast<T*>(self)->*method)(); };
        }
        return described;
    }

    static auto Bind(void (T::*hook)()) {
        return [hook](void* self) { (static_cast<T*>(self)->*hook)(); };
    }

    TypeDetails& _details;
};

namespace Detail {
template <class T, class Base = void>
void Describe(TypeDetails& details) {
    T::DescribeFields(TypeBuilder<T>(details).template Extends<Base>());
}
}  // namespace Detail

}  // namespace Engine

#define ENGINE_JOIN_EXPANDED(a, b) a##b
#define ENGINE_JOIN(a, b) ENGINE_JOIN_EXPANDED(a, b)

/// Makes one instance of a class template known to content and saves, under a name such as `Range<int>`.
#define REGISTER_TYPE(...)                                                    \
    [[maybe_unused]] static const bool ENGINE_JOIN(registered, __COUNTER__) = \
        ::Engine::Type::Register(&::Engine::TypeOf<__VA_ARGS__>)

/// Describes a class declared with REFLECTED. Name its base, or Object, and list its fields in the braces that follow.
#define REFLECT(Class, ...)                                            \
    REGISTER_TYPE(Class);                                              \
    ::Engine::Instance Class::Reflect() const {                        \
        return {&::Engine::TypeOf<Class>(), const_cast<Class*>(this)}; \
    }                                                                  \
    REFLECT_STRUCT(Class, __VA_ARGS__)

/// Describes a struct declared with REFLECTED_STRUCT; a base is optional.
#define REFLECT_STRUCT(Struct, ...)                                             \
    void Struct::DescribeType(::Engine::TypeDetails& details) {                 \
        ::Engine::Detail::Describe<Struct __VA_OPT__(, ) __VA_ARGS__>(details); \
    }                                                                           \
    void Struct::DescribeFields([[maybe_unused]] ::Engine::TypeBuilder<Struct> type)

/// Declares and describes a class template in its own body: `REFLECTED_TEMPLATE(Range, Base<T>) { FIELD(_Min); }`.
/// What follows it is public.
#define REFLECTED_TEMPLATE(Class, ...)                                 \
public:                                                                \
    ::Engine::Instance Reflect() const override {                      \
        return {&::Engine::TypeOf<Class>(), const_cast<Class*>(this)}; \
    }                                                                  \
    REFLECTED_STRUCT_TEMPLATE(Class, __VA_ARGS__)

#define REFLECTED_STRUCT_TEMPLATE(Struct, ...)                                  \
    using DescribedType = Struct;                                               \
    static void DescribeType(::Engine::TypeDetails& details) {                  \
        ::Engine::Detail::Describe<Struct __VA_OPT__(, ) __VA_ARGS__>(details); \
    }                                                                           \
    static void DescribeFields([[maybe_unused]] ::Engine::TypeBuilder<Struct> type)

#define FIELD(member) type.AddField(#member, &DescribedType::member)
/// Describes a member function, or a static one, of the class: `METHOD(Increment)`. Name one overload only.
#define METHOD(member) type.AddMethod(#member, &DescribedType::member)
