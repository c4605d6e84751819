#pragma once

#include <string>
#include <string_view>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Names a store product wherever content refers to one. Content writes the id alone: `Product: gems_100`.
struct ProductID {
    REFLECTED_STRUCT(ProductID);

    static const ProductID UNDEFINED;

    ProductID() = default;
    /// Keeps the text as it stands; `ID()` trims it.
    ProductID(std::string id) : _ID(std::move(id)) {}  // NOLINT: text converts to an id freely.
    ProductID(const char* id) : _ID(id ? id : "") {}   // NOLINT

    /// The authored id without surrounding white space.
    std::string ID() const;
    operator std::string() const { return ID(); }  // NOLINT
    bool IsEmpty() const { return ID().empty(); }
    bool operator==(const ProductID& other) const { return ID() == other.ID(); }

    /// JSON keeps the id as text too, whatever name a field gives it; an older `{}` reads as no product.
    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

    std::string _ID;
};

}  // namespace Korrin
