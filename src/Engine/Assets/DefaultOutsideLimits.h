#pragma once

#include "Engine/Reflection/Type.h"

namespace Engine {

/// A number field's default lies outside its Min and Max, which then hold only a value that content gives:
/// `FIELD(_Reach).Min(0).Max(2).With(DefaultOutsideLimits())` for a reach that stands for "past everything" until
/// content names one.
struct DefaultOutsideLimits : Attribute {};

}  // namespace Engine
