#include "Korrin/Data/Variables/AConstant.h"

namespace Korrin {

REFLECT(TemplateReference, AConstant<Ref<SceneObject>>) {}

}  // namespace Korrin
