#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

enum class LogicGate { AND, OR, XOR, NAND, NOR, XNOR, TRUE, FALSE };

/// Derive from it to evaluate a tree of nodes with a context.
struct LogicParams {
    static const LogicParams EMPTY;

    virtual ~LogicParams() = default;
};
inline const LogicParams LogicParams::EMPTY{};

/// Something that is true or false.
class ILogicState : public virtual Object {
public:
    virtual bool GetState(const LogicParams& logicParams) = 0;
};

/// Evaluates gates.
namespace LogicGates {

/// `inputs` holds handles of ILogicState, and is read only as far as needed. AND, OR and XOR of nothing are false;
/// XOR wants exactly one true input.
template <class Inputs>
bool GetState(LogicGate gate, const Inputs& inputs, const LogicParams& logicParams = LogicParams::EMPTY) {
    const auto count = [&](bool state, int enough) {
        int found = 0;
        for (const auto& input : inputs) {
            if (input->GetState(logicParams) == state && ++found == enough) break;
        }
        return found;
    };
    switch (gate) {
        case LogicGate::AND: return !std::empty(inputs) && count(false, 1) == 0;
        case LogicGate::OR: return count(true, 1) == 1;
        case LogicGate::XOR: return count(true, 2) == 1;
        case LogicGate::NAND: return !GetState(LogicGate::AND, inputs, logicParams);
        case LogicGate::NOR: return !GetState(LogicGate::OR, inputs, logicParams);
        case LogicGate::XNOR: return !GetState(LogicGate::XOR, inputs, logicParams);
        case LogicGate::TRUE: return true;
        case LogicGate::FALSE: return false;
    }
    throw std::out_of_range("There is no such logic gate");
}

}  // namespace LogicGates

}  // namespace Korrin
