/*
 * Registers the float and Fixed64 modifiers for reflection, with no fields of their own.
 */
#include "Korrin/Modifiers/SimpleModifiers.h"

namespace Korrin::inline SimpleModifiers {

REFLECT(FloatSimpleModifier, SimpleModifier<float>) {}
REFLECT(Fixed64SimpleModifier, SimpleModifier<Fixed64>) {}

}  // namespace Korrin::inline SimpleModifiers
