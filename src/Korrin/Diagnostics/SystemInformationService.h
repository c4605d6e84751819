#pragma once

#include <functional>
#include <variant>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Reflection/Enum.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Debugging::inline Diagnostics {

/// Facts about the device, the build and the display, for debug views and problem reports.
namespace SystemInformationService {

/// An enumerator of one of the engine's enumerations, kept as itself; its name is for whoever shows it.
struct InfoEnum {
    template <class E>
    static InfoEnum Of(E value) {
        return {&EnumOf<E>(), static_cast<int64_t>(value)};
    }
    /// The enumerator, when it is one of E's.
    template <class E>
    std::optional<E> As() const {
        return Enumeration == &EnumOf<E>() ? std::optional(static_cast<E>(Value)) : std::nullopt;
    }
    std::string Name() const { return Enumeration->NameOf(Value); }
    bool operator==(const InfoEnum& other) const = default;

    const EnumInfo* Enumeration = nullptr;
    int64_t Value = 0;
};

/// A row's value, as typed as the engine gives it.
using InfoValue = std::variant<std::string, bool, int, float, InfoEnum>;

/// One row of a report.
class InfoEntry final {
public:
    static InfoEntry Create(std::string title, InfoValue value, bool isPrivate = false);
    /// A row that asks again whenever it is read.
    static InfoEntry Create(std::string title, std::function<InfoValue()> getter, bool isPrivate = false);

    /// Never throws: a failure is the text "Error (its type)".
    InfoValue Value() const;

    std::string Title;
    bool IsPrivate = false;  ///< It holds personal data.

private:
    std::function<InfoValue()> _valueGetter;
};

using Report = OrderedMap<std::string, OrderedMap<std::string, InfoValue>>;

Report CreateReport(bool includePrivate);
/// The rows by the titles of their sections.
OrderedMap<std::string, std::vector<InfoEntry>> CreateDefaultSet();
std::string GetBytesReadable(int64_t bytes);

}  // namespace SystemInformationService

}  // namespace Korrin::inline Debugging::inline Diagnostics
