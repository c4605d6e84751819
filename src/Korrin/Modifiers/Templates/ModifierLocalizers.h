#pragma once

#include "Korrin/Modifiers/Templates/IModifierTemplate.h"

// A description's numbers come from the template that it describes, so that the two cannot disagree.

namespace Korrin::inline Modifiers::inline Localization {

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
    /// Null falls back to the template's own.
    const Ref<ABaseNumberFormatterDefinition>& Formatter() const { return _Formatter; }

protected:
    AModifierLocalizer() = default;
    explicit AModifierLocalizer(Ref<ABaseNumberFormatterDefinition> formatter) : _Formatter(std::move(formatter)) {}

private:
    Ref<ABaseNumberFormatterDefinition> _Formatter;
};

/// The value at the level that is shown.
class TotalLevelableModifierLocalizer final : public AModifierLocalizer, public ILevelableModifierLocalizer {
    REFLECTED(TotalLevelableModifierLocalizer);

public:
    TotalLevelableModifierLocalizer() = default;
    explicit TotalLevelableModifierLocalizer(Ref<ABaseNumberFormatterDefinition> formatter)
        : AModifierLocalizer(std::move(formatter)) {}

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

    LevelableModifierLocalizerRecord() = default;
    LevelableModifierLocalizerRecord(std::string paramName, Ref<ILevelableModifierLocalizer> localizer)
        : _ParamName(std::move(paramName)), _Localizer(std::move(localizer)) {}

    void PopulateParams(LocalizedString& text, int level, const ILevelableModifierTemplate& modifier) const;
    const std::string& ParamName() const { return _ParamName; }
    const Ref<ILevelableModifierLocalizer>& Localizer() const { return _Localizer; }

private:
    std::string _ParamName;
    Ref<ILevelableModifierLocalizer> _Localizer;
};

/// The same for a template with one value.
struct SimpleModifierLocalizerRecord {
    REFLECTED_STRUCT(SimpleModifierLocalizerRecord);

    void PopulateParams(LocalizedString& text, const ISimpleModifierTemplate& modifier) const;
    LevelableModifierLocalizerRecord ToLevelable() const;
    const std::string& ParamName() const { return _ParamName; }
    const Ref<ISimpleModifierLocalizer>& Localizer() const { return _Localizer; }

private:
    std::string _ParamName;
    Ref<ISimpleModifierLocalizer> _Localizer;
};

}  // namespace Korrin::inline Modifiers::inline Localization
