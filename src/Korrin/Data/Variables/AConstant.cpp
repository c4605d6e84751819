#include "Korrin/Data/Variables/AConstant.h"

namespace Korrin {

REFLECT(AConstant<>, Asset) {}

REFLECT(TemplateReference, AConstant<Ref<SceneObject>>) {}

}  // namespace Korrin
