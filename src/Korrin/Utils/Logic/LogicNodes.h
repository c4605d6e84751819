#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Logic/LogicGates.h"

namespace Korrin {

/// An authored node of a tree of gates. `BaseLogicNode<>` is the node of any parameters, which a gate takes as its
/// inputs; `BaseLogicNode<T>` one that its caller evaluates with parameters of the kind T.
template <class T = LogicParams>
class BaseLogicNode;

template <>
class BaseLogicNode<LogicParams> : public Asset, public virtual ILogicState {
    REFLECTED_TEMPLATE(BaseLogicNode, Asset) { type.FormerName("BaseLogicNode"); }
};

template <class T>
class BaseLogicNode : public BaseLogicNode<> {
    REFLECTED_TEMPLATE(BaseLogicNode, BaseLogicNode<>) {}
};

/// A gate over other nodes.
template <class T = LogicParams>
class GateLogicNode : public BaseLogicNode<T> {
    REFLECTED_TEMPLATE(GateLogicNode, BaseLogicNode<T>) {
        if constexpr (std::is_same_v<T, LogicParams>) type.FormerName("GateLogicNode");
        FIELD(_Gate);
        FIELD(_Inputs);
    }

    LogicGate Gate() const { return _Gate; }
    const std::vector<Ref<BaseLogicNode<>>>& Inputs() const { return _Inputs; }
    bool GetState(const LogicParams& logicParams) override { return LogicGates::GetState(_Gate, _Inputs, logicParams); }

private:
    LogicGate _Gate = LogicGate::AND;
    std::vector<Ref<BaseLogicNode<>>> _Inputs;
};

/// Answers as another node, of the kind TLogicNode, does.
template <class T = LogicParams, class TLogicNode = BaseLogicNode<T>>
class SingleLogicNode : public BaseLogicNode<> {
    REFLECTED_TEMPLATE(SingleLogicNode, BaseLogicNode<>) {
        if constexpr (std::is_same_v<SingleLogicNode, SingleLogicNode<>>) type.FormerName("SingleLogicNode");
        FIELD(_Logic).Required();
    }

    const Ref<TLogicNode>& Logic() const { return _Logic; }
    bool GetState(const LogicParams& logicParams) override { return _Logic->GetState(logicParams); }

private:
    Ref<TLogicNode> _Logic;
};

}  // namespace Korrin
