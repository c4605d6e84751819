#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// An authored reference to anything that implements an interface. Content checks that it does when it loads.
template <class TInterface>
using SerializableInterfaceField = Ref<TInterface>;

/// The same, where a data asset is meant.
template <class TInterface>
using DataAssetInterfaceField = Ref<TInterface>;

}  // namespace Korrin
