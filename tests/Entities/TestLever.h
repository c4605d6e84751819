#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/RequirementBases.h"

namespace Entities {

/// A requirement that a test sets by hand, as `!TestLever {}` in content.
class TestLever final : public ABoolRequirement {
    REFLECTED(TestLever);

public:
    void Set(bool value) {
        _value = value;
        DispatchStateChanged();
    }
    void RegisterListeners() override {}
    void UnregisterListeners() override {}

private:
    bool GetValue() const override { return _value; }

    bool _value = false;
};

}  // namespace Entities
