#pragma once

#include <string>

#include "Korrin/Prelude.h"

namespace Korrin::inline Utils::inline NumberFormatting {

/// Turns numbers into display texts.
class INumberFormatter : public virtual Object {
public:
    virtual std::string FormatValue(int value) const = 0;
    virtual std::string FormatValue(float value) const = 0;
    virtual std::string FormatValue(double value) const = 0;
};

/// An authored way to write numbers; the type that views and definitions refer to.
class ABaseNumberFormatterDefinition : public Asset, public INumberFormatter {
    REFLECTED(ABaseNumberFormatterDefinition);
};

}  // namespace Korrin::inline Utils::inline NumberFormatting
