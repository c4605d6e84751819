#pragma once

#include "Korrin/Prelude.h"

namespace Engine {
class IJsonConverter;
}

namespace Korrin {

/// A global data asset that gives the shared serializer a converter.
class IConverterProvider : public virtual Object {
public:
    virtual Ref<IJsonConverter> GetConverter() = 0;
};

}  // namespace Korrin
