#pragma once

#include <concepts>
#include <functional>
#include <span>

#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Utils/VisualPresets/IVisualPreset.h"

namespace Engine {
class LocalizedString;
class Writer;
}  // namespace Engine

namespace Korrin {

class LocalizedStringVisualPreset;
class VisualPresetDefinition;

/// How a definition looks: its name, its icon, its colours. Content gives each value under the name of its id, which is
/// an asset below `Visuals/`; a text is localized unless it is tagged:
///
///     Visual: {Name: Towers/Lantern, Icon: Icons/Lantern, Color: $Amber, Label: !Plain "x2"}
class VisualPresetBundle {
public:
    REFLECTED_STRUCT(VisualPresetBundle);
    using Presets = std::vector<Ref<IVisualPreset<>>>;

    VisualPresetBundle() = default;
    explicit VisualPresetBundle(const Presets& presets) { AddPresets(presets); }
    /// Shares the presets of both; a missing one adds nothing.
    VisualPresetBundle(const VisualPresetBundle* a, const VisualPresetBundle* b);
    VisualPresetBundle(const VisualPresetBundle&) = default;
    VisualPresetBundle& operator=(const VisualPresetBundle&) = default;
    virtual ~VisualPresetBundle() = default;

    /// In the order in which they are applied, so a later one wins.
    virtual Presets EnumeratePresets() const;
    void AddPresets(const Presets& presets);
    /// Moves the elements of presets that were kept apart into copies in this bundle.
    void TryMigratePresets(const Presets& old);

    // These see the bundle's own presets only.
    template <class Preset>
    Preset* TryGetPreset() const {
        for (const Ref<IVisualPreset<>>& preset : _Presets) {
            if (auto* found = Cast<Preset>(preset.Get())) return found;
        }
        return nullptr;
    }
    /// Asks the presets of that kind in turn, and the first that has the id answers; empty when none has it:
    /// `bundle.TryGetValueByUniqueID<ColorVisualPreset>("Frame")`.
    template <class Preset>
        requires std::derived_from<Preset, IVisualPreset<>>
    std::any TryGetValueByUniqueID(std::string_view uniqueID) const {
        for (const Ref<IVisualPreset<>>& preset : _Presets) {
            const auto* kind = Cast<Preset>(preset.Get());
            std::any value = kind ? kind->TryGetValueByUniqueID(uniqueID) : std::any();
            if (value.has_value()) return value;
        }
        return {};
    }
    /// The same, where only a Value counts: `bundle.TryGetValueByUniqueID<StringVisualPreset, std::string>("Name")`.
    template <class Preset, class Value>
    std::optional<Value> TryGetValueByUniqueID(std::string_view uniqueID) const {
        const std::any value = TryGetValueByUniqueID<Preset>(uniqueID);
        const Value* typed = std::any_cast<Value>(&value);
        return typed ? std::optional(*typed) : std::nullopt;
    }
    /// The same over every preset that holds such values: `bundle.TryGetValueByUniqueID<LocalizedString>("Name")`.
    template <class Value>
        requires(!std::derived_from<Value, IVisualPreset<>>)
    std::optional<Value> TryGetValueByUniqueID(std::string_view uniqueID) const {
        for (const Ref<IVisualPreset<>>& preset : _Presets) {
            const std::any value = preset ? preset->TryGetValueByUniqueID(uniqueID) : std::any();
            if (const Value* typed = std::any_cast<Value>(&value)) return *typed;
        }
        return std::nullopt;
    }
    bool TrySet(ABaseVisualID& visualID, const std::any& value);
    /// Hands each localized string to `populate`, which sets its variables.
    void PopulateLocalizedStrings(const std::function<void(LocalizedString&)>& populate) const;

    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

protected:
    virtual Instance Describe() const;
    /// Reads one entry of the mapping that content writes.
    virtual void ReadEntry(const std::string& name, const Json& value, Reader& reader);

private:
    Presets _Presets;
};

/// A bundle that starts from shared ones, which content lists under `Definitions`. Its own presets win.
class VisualPresetDefinedBundle final : public VisualPresetBundle {
public:
    REFLECTED_STRUCT(VisualPresetDefinedBundle);

    Presets EnumeratePresets() const override;

private:
    Instance Describe() const override;
    void ReadEntry(const std::string& name, const Json& value, Reader& reader) override;

    std::vector<Ref<VisualPresetDefinition>> _Definitions;
};

/// A bundle that many definitions share.
class VisualPresetDefinition final : public SavedDefinition {
    REFLECTED(VisualPresetDefinition);

public:
    const VisualPresetBundle& Bundle() const { return _Bundle; }

private:
    VisualPresetBundle _Bundle;
};

/// Lets saves refer to shared bundles by their ids.
class VisualPresetDefinitionTranslator final
    : public ADefinitionsTranslator<VisualPresetDefinition, VisualPresetDefinitionTranslator> {
    REFLECTED(VisualPresetDefinitionTranslator);
};

/// The bundles of something that has several, to be applied in order.
using VisualBundles = std::vector<const VisualPresetBundle*>;

/// Hand each localized string to `populate`, which sets its variables; nothing happens without it.
namespace VisualPresetExtensions {
void PopulateLocalizedStrings(const VisualBundles& bundles, const std::function<void(LocalizedString&)>& populate);
/// The bundle's own first preset of localized strings, if it has one.
void PopulateLocalizedStrings(const VisualPresetBundle& bundle, const std::function<void(LocalizedString&)>& populate);
/// Every element's string, in their order, those without a value too.
void PopulateLocalizedStrings(LocalizedStringVisualPreset& preset,
                              const std::function<void(LocalizedString&)>& populate);
}  // namespace VisualPresetExtensions

}  // namespace Korrin
