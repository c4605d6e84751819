#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A named text to fill into a localized string.
class ILocalizedStringParam : public virtual Object {
public:
    virtual const std::string& Key() const = 0;
    virtual std::string Value() const = 0;
};

/// A parameter with an authored name.
class ABaseLocalizedStringParam : public ILocalizedStringParam {
    REFLECTED(ABaseLocalizedStringParam);

public:
    const std::string& Key() const override { return _Key; }

private:
    std::string _Key;
};

/// The same text in every language.
class StringLocalizedStringParam final : public ABaseLocalizedStringParam {
    REFLECTED(StringLocalizedStringParam);

public:
    std::string Value() const override { return _Value; }

private:
    std::string _Value;
};

/// Another localized string, in the language of the moment.
class TermLocalizedStringParam final : public ABaseLocalizedStringParam {
    REFLECTED(TermLocalizedStringParam);

public:
    std::string Value() const override { return _LocalizedString.ToString(); }

private:
    LocalizedString _LocalizedString;
};

}  // namespace Korrin
