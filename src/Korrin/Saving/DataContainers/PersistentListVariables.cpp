/*
 * Registers the saved list types with reflection and gives each its own entry in the asset menu,
 * named after its kind of element. What they do comes from APersistentListVariable in the header,
 * so these blocks hold no logic.
 */
#include "Korrin/Saving/DataContainers/PersistentListVariables.h"

namespace Korrin {

REFLECT(PersistentIntListVariable, APersistentListVariable) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/PersistentVariables/List/Int"));
}
REFLECT(PersistentLongListVariable, APersistentListVariable) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/PersistentVariables/List/Long"));
}
REFLECT(PersistentFloatListVariable, APersistentListVariable) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/PersistentVariables/List/Float"));
}
REFLECT(PersistentDoubleListVariable, APersistentListVariable) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/PersistentVariables/List/Double"));
}
REFLECT(PersistentStringListVariable, APersistentListVariable) {
    type.With(AssetMenu("Korrin/Saving/DataContainers/PersistentVariables/List/String"));
}

}  // namespace Korrin
