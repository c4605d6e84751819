#pragma once

#include "Korrin/Modifiers/Templates/IModifierTemplate.h"

// A description's numbers come from the template that it describes, so that the two cannot disagree.

namespace Korrin {

class ILevelableModifierLocalizer : public virtual Object {
public:
    virtual std::string GetLocalizedValue(const ILevelableModifierTemplate& modifier, int level) const = 0;
};

class ISimpleModifierLocalizer : public virtual Object {
public:
    virtual std::string GetLocalizedValue(const ISimpleModifierTemplate& modifier) const = 0;
    virtual Ref<ILevelableModifierLocalizer> ToLevelable() const = 0;
};

/// A localizer with a formatter to use in place of the template's.
class AModifierLocalizer : public virtual Object {
    REFLECTED(AModifierLocalizer);

public:
    Ref<ABaseNumberFormatterDefinition> Formatter;
};

/// The value at the level that is shown.
class TotalLevelableModifierLocalizer final : public AModifierLocalizer, public ILevelableModifierLocalizer {
    REFLECTED(TotalLevelableModifierLocalizer);

public:
    std::string GetLocalizedValue(const ILevelableModifierTemplate& modifier, int level) const override;
};

/// What the level that is shown adds.
class IncrementLevelableModifierLocalizer final : public AModifierLocalizer, public ILevelableModifierLocalizer {
    REFLECTED(IncrementLevelableModifierLocalizer);

public:
    std::string GetLocalizedValue(const ILevelableModifierTemplate& modifier, int level) const override;
};

/// The value at an authored level, whichever is shown.
class ExplicitLevelLevelableModifierLocalizer final : public AModifierLocalizer, public ILevelableModifierLocalizer {
    REFLECTED(ExplicitLevelLevelableModifierLocalizer);

public:
    std::string GetLocalizedValue(const ILevelableModifierTemplate& modifier, int level) const override;

private:
    int _Level = 0;
};

class SimpleModifierLocalizer final : public AModifierLocalizer, public ISimpleModifierLocalizer {
    REFLECTED(SimpleModifierLocalizer);

public:
    std::string GetLocalizedValue(const ISimpleModifierTemplate& modifier) const override;
    Ref<ILevelableModifierLocalizer> ToLevelable() const override;
};

/// Fills one variable of a description. Without a localizer that is the total, so content may write just the name.
struct LevelableModifierLocalizerRecord {
    REFLECTED_STRUCT(LevelableModifierLocalizerRecord);

    void PopulateParams(LocalizedString& text, int level, const ILevelableModifierTemplate& modifier) const;

    std::string ParamName;
    Ref<ILevelableModifierLocalizer> Localizer;
};

/// The same for a template with one value.
struct SimpleModifierLocalizerRecord {
    REFLECTED_STRUCT(SimpleModifierLocalizerRecord);

    void PopulateParams(LocalizedString& text, const ISimpleModifierTemplate& modifier) const;
    LevelableModifierLocalizerRecord ToLevelable() const;

    std::string ParamName;
    Ref<ISimpleModifierLocalizer> Localizer;
};

}  // namespace Korrin
