#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/TypeName.h"

namespace Engine {

/// The enumerators of one enumeration, in ascending order of their values.
class EnumInfo {
public:
    struct Enumerator {
        std::string Name;
        int64_t Value = 0;
    };

    /// `spellings` is how the compiler spells the list of `values`.
    EnumInfo(std::string_view fullName, std::string_view spellings, std::initializer_list<int64_t> values);

    const std::string& Name() const { return _name; }
    std::span<const Enumerator> Enumerators() const { return _enumerators; }
    /// The enumerator's name, or the number when none has that value.
    std::string NameOf(int64_t value) const;
    std::optional<int64_t> ValueOf(std::string_view name, bool ignoreCase = false) const;

private:
    std::string _name;
    std::vector<Enumerator> _enumerators;
};

/// Enumerators from -4 to 123 and single bits are found by themselves. List any others, outside every namespace:
/// `template <> struct Engine::FarEnumerators<Phase> : Engine::EnumeratorList<Phase::Early, Phase::Late> {};`
template <auto... Values>
struct EnumeratorList {};
template <class E>
struct FarEnumerators : EnumeratorList<> {};

namespace Detail {
template <auto... Values>
EnumInfo SpellEnumerators(std::string_view fullName) {
    return EnumInfo(fullName, __PRETTY_FUNCTION__, {static_cast<int64_t>(Values)...});
}

template <class E, int... Near, int... Bits, auto... Far>
EnumInfo FindEnumerators(std::integer_sequence<int, Near...>, std::integer_sequence<int, Bits...>,
                         EnumeratorList<Far...>) {
    using Number = std::underlying_type_t<E>;
    return SpellEnumerators<E(Number(Near - 4))..., E(Number(128 << Bits))..., Far...>(FullTypeName<E>());
}
}  // namespace Detail

/// The names of an `enum class`, which needs no description: the compiler spells them out.
template <class E>
const EnumInfo& EnumOf() {
    static const EnumInfo info = Detail::FindEnumerators<E>(std::make_integer_sequence<int, 128>(),
                                                            std::make_integer_sequence<int, 24>(), FarEnumerators<E>());
    return info;
}

template <class E>
std::string EnumName(E value) {
    return EnumOf<E>().NameOf(static_cast<int64_t>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
    const auto value = EnumOf<E>().ValueOf(name, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <class E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& enumerator : EnumOf<E>().Enumerators()) values.push_back(static_cast<E>(enumerator.Value));
    return values;
}

}  // namespace Engine
