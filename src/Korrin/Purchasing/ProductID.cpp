/*
 * Reads and writes a product id as bare text, keeping the spelling as authored and trimming it
 * only when it is asked for.
 */
#include "Korrin/Purchasing/ProductID.h"

#include "Engine/Format/Strings.h"

namespace Korrin {

REFLECT_STRUCT(ProductID) {
    type.Shorthand("ID");
    FIELD(_ID);
}

const ProductID ProductID::UNDEFINED{"Undefined"};

void ProductID::ReadFrom(const Json& node, Reader& reader) {
    if (!reader.IsContent() && node.IsString()) {
        _ID = node.AsString();
        return;
    }
    reader.ReadFields(node, {&TypeOf<ProductID>(), this});
}

// Untrimmed, so surrounding white space survives a save and load.
Json ProductID::WriteTo(Writer&) const {
    return _ID;
}

std::string ProductID::ID() const {
    return std::string(Strings::Trim(_ID));
}

}  // namespace Korrin
