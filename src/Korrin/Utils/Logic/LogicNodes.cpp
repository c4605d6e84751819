#include "Korrin/Utils/Logic/LogicNodes.h"

namespace Korrin {

// The nodes over any parameters, which content makes under their plain names.
REGISTER_TYPE(BaseLogicNode<>);
REGISTER_TYPE(GateLogicNode<>);
REGISTER_TYPE(SingleLogicNode<>);

}  // namespace Korrin
