#pragma once

#include <functional>
#include <span>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Reflection/Type.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Gives a field a column in tables: `FIELD(_Damage).With(TSVColumnNameAttribute("Damage per hit"))`. An empty name
/// is the default one, which names no column.
struct TSVColumnNameAttribute : Attribute {
    explicit TSVColumnNameAttribute(std::string columnName) : ColumnName(std::move(columnName)) {}
    bool operator==(const TSVColumnNameAttribute& other) const { return ColumnName == other.ColumnName; }
    bool IsDefaultAttribute() const { return ColumnName.empty(); }
    size_t GetHashCode() const { return std::hash<std::string>()(ColumnName); }

    std::string ColumnName;
};

/// Lists of described values as tab-separated text, for spreadsheets. T is a struct, or a Ref to a class.
namespace TSVSerializer {

using Mapping = OrderedMap<std::string, const Field*>;

/// The fields by their column names; unless `explicitColumnNamesOnly`, one without a name goes by its own.
Mapping GetColumnNamesMapping(const Type& type, bool explicitColumnNamesOnly);
/// Null for an unknown header. Throws when all are.
std::vector<const Field*> HeadersToFields(std::span<const std::string> headers, const Mapping& mapping);
/// The column that the field's TSVColumnNameAttribute names, unless that is the default one.
std::optional<std::string> TryGetExplicitColumnName(const Field& field);
/// The field's own name, which is its column where it names none.
std::optional<std::string> TryGetFallbackColumnName(const Field& field);

std::string WriteRows(const Type& type, std::span<void* const> rows);
/// Fills the values that `rowAt` gives, and tells how many rows there were.
size_t ReadRows(std::string_view text, const Type& type, const std::function<void*(size_t)>& rowAt);

/// The described value in an element.
template <class T>
auto& RowOf(T& element) {
    if constexpr (AnyHandle<T>) {
        return *element;
    } else {
        return element;
    }
}

template <class T>
using Row = std::remove_reference_t<decltype(RowOf(std::declval<T&>()))>;

/// The columns of T's rows.
template <class T>
Mapping GetColumnNamesMapping(bool explicitColumnNamesOnly) {
    return GetColumnNamesMapping(TypeOf<Row<T>>(), explicitColumnNamesOnly);
}
template <class T>
std::vector<const Field*> HeadersToFields(std::span<const std::string> headers, const Mapping& mapping) {
    return HeadersToFields(headers, mapping);
}

template <class T>
T CreateElement() {
    if constexpr (AnyHandle<T>) {
        return New<Row<T>>();
    } else {
        return T();
    }
}

/// Only the fields that were given a column. Throws for a value with a tab or a line break in it.
template <class T>
std::string Serialize(std::vector<T> elements) {
    std::vector<void*> rows;
    for (T& element : elements) rows.push_back(&RowOf(element));
    return WriteRows(TypeOf<Row<T>>(), rows);
}

/// Refills the elements that are there, and makes the list as long as the table, which ends at its first empty line.
template <class T>
std::vector<T>& Populate(std::string_view text, std::vector<T>& list,
                         const std::type_identity_t<std::function<T()>>& createNewElement = CreateElement<T>) {
    const size_t count = ReadRows(text, TypeOf<Row<T>>(), [&](size_t index) -> void* {
        if (index == list.size()) list.push_back(createNewElement());
        if constexpr (AnyHandle<T>) {
            if (!list[index]) list[index] = createNewElement();
        }
        return &RowOf(list[index]);
    });
    list.erase(list.begin() + count, list.end());
    return list;
}

template <class T>
std::vector<T> Deserialize(std::string_view text, const std::function<T()>& createNewElement = CreateElement<T>) {
    std::vector<T> list;
    return std::move(Populate(text, list, createNewElement));
}

}  // namespace TSVSerializer

}  // namespace Korrin
