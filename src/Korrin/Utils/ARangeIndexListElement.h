#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// An entry of a table that holds from its index up to the next entry's.
class ARangeIndexListElement : public Object {
    REFLECTED(ARangeIndexListElement);

public:
    int Index() const { return _Index; }
    /// Below, at or above 0; a missing element comes before every other.
    int CompareTo(const ARangeIndexListElement* other) const {
        return other ? (_Index > other->_Index) - (_Index < other->_Index) : 1;
    }

protected:
    explicit ARangeIndexListElement(int index = 0) : _Index(index) {}

private:
    int _Index;
};

}  // namespace Korrin
