/*
 * Registers the constant assets for reflection and gives TemplateReference its asset menu entry.
 */
#include "Korrin/Data/Variables/AConstant.h"

namespace Korrin {

REFLECT(AConstant<>, Asset) {}

REFLECT(TemplateReference, AConstant<Ref<SceneObject>>) {
    type.With(AssetMenu("Korrin/Constants/Template Reference", "TemplateReference"));
}

}  // namespace Korrin
