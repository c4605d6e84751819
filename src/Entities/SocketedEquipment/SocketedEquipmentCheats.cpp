/*
 * Registers the cheats component with the reflection system, without any fields.
 */
#include "Entities/SocketedEquipment/SocketedEquipmentCheats.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(SocketedEquipmentCheats, Component) {}

}  // namespace Entities
