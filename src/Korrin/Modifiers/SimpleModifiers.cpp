#include "Korrin/Modifiers/SimpleModifiers.h"

namespace Korrin {

REGISTER_TYPE(SimpleModifier<float>);
REGISTER_TYPE(SimpleModifier<Fixed64>);

}  // namespace Korrin
