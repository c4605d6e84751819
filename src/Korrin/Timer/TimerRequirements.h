#pragma once

#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Timer/DayOfWeekFlags.h"

namespace Korrin {

class MidnightWatch;
class PersistentIntVariable;

/// Met on some days of the week.
class DayOfWeekRequirement final : public ARequirement {
    REFLECTED(DayOfWeekRequirement);

public:
    RequirementState EvaluateState() const override;
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    DateTimeKind _DateTimeKind = DateTimeKind::Utc;
    DayOfWeekFlags _AllowedWeekdays = DayOfWeekFlags::None;

    Ref<MidnightWatch> _midnight;
};

/// Compares the number of login days, or of those since a saved count.
class UniqueLoginDaysRequirement final : public AIntRequirement {
    REFLECTED(UniqueLoginDaysRequirement);

public:
    int GetStartValue() const;
    void RegisterListeners() override;
    void UnregisterListeners() override;

private:
    std::optional<int> TryGetValue() const override;

    Ref<PersistentIntVariable> _RelativeToStartValue;  ///< While it is negative, counting has not begun.
};

}  // namespace Korrin
