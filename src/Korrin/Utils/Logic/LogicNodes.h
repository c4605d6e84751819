#pragma once

#include "Korrin/Utils/Logic/LogicGates.h"

namespace Korrin {

/// An authored node of a tree of gates.
class BaseLogicNode : public Asset, public virtual ILogicState {
    REFLECTED(BaseLogicNode);
};

/// A gate over other nodes.
class GateLogicNode : public BaseLogicNode {
    REFLECTED(GateLogicNode);

public:
    LogicGate Gate() const { return _Gate; }
    const std::vector<Ref<BaseLogicNode>>& Inputs() const { return _Inputs; }
    bool GetState(const LogicParams& logicParams) override { return LogicGates::GetState(_Gate, _Inputs, logicParams); }

private:
    LogicGate _Gate = LogicGate::AND;
    std::vector<Ref<BaseLogicNode>> _Inputs;
};

/// Answers as another node does.
class SingleLogicNode : public BaseLogicNode {
    REFLECTED(SingleLogicNode);

public:
    const Ref<BaseLogicNode>& Logic() const { return _Logic; }
    bool GetState(const LogicParams& logicParams) override { return _Logic->GetState(logicParams); }

private:
    Ref<BaseLogicNode> _Logic;
};

}  // namespace Korrin
