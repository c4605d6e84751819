#include "Korrin/Saving/DataContainers/PersistentListVariables.h"

namespace Korrin {

REFLECT(PersistentIntListVariable, APersistentListVariable) {}
REFLECT(PersistentLongListVariable, APersistentListVariable) {}
REFLECT(PersistentFloatListVariable, APersistentListVariable) {}
REFLECT(PersistentDoubleListVariable, APersistentListVariable) {}
REFLECT(PersistentStringListVariable, APersistentListVariable) {}

}  // namespace Korrin
