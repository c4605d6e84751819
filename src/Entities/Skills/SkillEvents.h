#pragma once

#include <string>

#include "Entities/Prelude.h"

namespace Entities {

/// An elite choice is closing.
struct EventTakeAllSkillChoice {
    std::string Source;
    std::string Result;  ///< "1" if every option was taken, else "0".
};

/// The player has asked for other options.
struct EventSkillChoiceRerollUsed {};

}  // namespace Entities
