#pragma once

#include <string>

#include "Engine/Localization/LocalizedString.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A text that is either plain or localized. Content writes a plain one as it is, and the other as
/// `{Localize: true, LocalizedValue: Table/Key}`.
class ConditionalLocalizedString {
public:
    REFLECTED_STRUCT(ConditionalLocalizedString);

    ConditionalLocalizedString() = default;
    explicit ConditionalLocalizedString(std::string value) : _Value(std::move(value)) {}
    explicit ConditionalLocalizedString(LocalizedString value) : _Localize(true), _LocalizedValue(std::move(value)) {}

    std::string Value() const { return _Localize ? _LocalizedValue.ToString() : _Value; }
    std::string ToString() const { return Value(); }
    operator std::string() const { return Value(); }

private:
    bool _Localize = false;
    std::string _Value;
    LocalizedString _LocalizedValue;
};

}  // namespace Korrin
