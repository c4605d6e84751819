#include "Korrin/Purchasing/ProductID.h"

#include "Engine/Format/Strings.h"

namespace Korrin {

REFLECT_STRUCT(ProductID) {
    type.Shorthand("ID");
    FIELD(_ID);
}

const ProductID ProductID::UNDEFINED{"Undefined"};

std::string ProductID::ID() const {
    return std::string(Strings::Trim(_ID));
}

}  // namespace Korrin
