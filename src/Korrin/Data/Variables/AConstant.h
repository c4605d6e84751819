#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Korrin {

template <class T = void>
class AConstant;

/// A data asset that holds one authored value. AConstant<> is any of them, AConstant<T> one that holds a T.
template <>
class AConstant<void> : public Asset {
    REFLECTED(AConstant);
};

template <class T>
class AConstant : public AConstant<> {
    REFLECTED_TEMPLATE(AConstant, AConstant<>) { FIELD(_value).Alias("_Value"); }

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
