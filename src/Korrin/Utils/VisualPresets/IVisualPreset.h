#pragma once

#include <any>
#include <optional>
#include <typeinfo>

#include "Korrin/Prelude.h"

namespace Engine {
class Json;
class Reader;
}  // namespace Engine

namespace Korrin {

class ABaseVisualID;

template <class TVisualID = void>
class IVisualPreset;

/// A small table that gives visual ids of one kind their values. Of two elements with one id, the first counts.
/// IVisualPreset<> is any preset; IVisualPreset<TVisualID> one whose ids are TVisualID, as a holder of such ids asks.
template <>
class IVisualPreset<void> : public virtual Object {
public:
    virtual std::string_view TypeLabel() const = 0;
    /// Bundles keep their presets in this order, and a later preset wins.
    virtual int SortOrder() const = 0;
    virtual int ElementsCount() const = 0;
    virtual void ClearElements() = 0;
    virtual Ref<IVisualPreset> GetCopy() const = 0;

    /// False, with nothing changed, for an id or a value of another kind, or an empty value.
    virtual bool TrySet(ABaseVisualID& visualID, const std::any& value) = 0;
    /// Empty when no element has the id.
    virtual std::any TryGetValue(const ABaseVisualID& visualID) const = 0;
    virtual std::any TryGetValueByUniqueID(std::string_view uniqueID) const = 0;
    /// The same, when the value is a T.
    template <class T>
    std::optional<T> TryGetValueByUniqueID(std::string_view uniqueID) const {
        const std::any value = TryGetValueByUniqueID(uniqueID);
        const T* typed = std::any_cast<T>(&value);
        return typed ? std::optional<T>(*typed) : std::nullopt;
    }

    /// 0 for this very preset, positive for none; otherwise by SortOrder.
    virtual int CompareTo(const IVisualPreset* other) const {
        if (other == this) return 0;
        if (!other) return 1;
        return (SortOrder() > other->SortOrder()) - (SortOrder() < other->SortOrder());
    }
    /// Two presets of one kind are equal, whatever their elements.
    bool Equals(const IVisualPreset& other) const { return typeid(*this) == typeid(other); }
    size_t HashCode() const { return typeid(*this).hash_code(); }

    /// Sets the value that content gives for an id of this preset's kind.
    virtual void ReadValue(ABaseVisualID& visualID, const Json& node, Reader& reader) = 0;
};

/// A preset whose ids are of one kind, as something that holds ids of that kind asks for it.
template <class TVisualID>
class IVisualPreset : public virtual IVisualPreset<> {
public:
    /// The value of the id's first element; empty when no element has it.
    virtual std::any TryGet(const TVisualID& visualID) const = 0;
};

}  // namespace Korrin
