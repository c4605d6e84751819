#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A data asset that holds one authored value.
template <class T>
class AConstant : public Asset {
    REFLECTED_TEMPLATE(AConstant, Asset) { FIELD(_value).Alias("_Value"); }

    const T& Value() const { return _value; }
    operator const T&() const { return _value; }

private:
    T _value{};  ///< Authored.
};

/// Shares an object template through an asset.
class TemplateReference final : public AConstant<Ref<SceneObject>> {
    REFLECTED(TemplateReference);
};

}  // namespace Korrin
