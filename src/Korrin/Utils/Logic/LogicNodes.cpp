#include "Korrin/Utils/Logic/LogicNodes.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(BaseLogicNode, Asset) {}

REFLECT(GateLogicNode, BaseLogicNode) {
    FIELD(_Gate);
    FIELD(_Inputs);
}

REFLECT(SingleLogicNode, BaseLogicNode) {
    FIELD(_Logic).Required();
}

}  // namespace Korrin
