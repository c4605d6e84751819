/*
 * Keeps the presets of a look in one sorted list and reads them from two forms of data. For
 * content, ReadFrom walks a mapping and ReadEntry puts each value into the preset of its id's
 * kind, making that preset when it is absent; otherwise the reflected fields are read as they are.
 * EnumeratePresets gives the result in the order of applying. Presets are held through shared
 * handles, so a change made to a preset in one bundle shows in the bundles that were copied or
 * joined from it.
 */
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

#include "Korrin/Utils/VisualPresets/VisualPresets.h"

namespace Korrin {

REFLECT(VisualPresetDefinitionTranslator, ADefinitionsTranslator) {}

REFLECT_STRUCT(VisualPresetBundle) {
    FIELD(_Presets).Json("presets");
}

REFLECT_STRUCT(VisualPresetDefinedBundle, VisualPresetBundle) {
    FIELD(_Definitions).Json("definitions");
}

REFLECT(VisualPresetDefinition, SavedDefinition) {
    FIELD(_Bundle);
}

namespace {

constexpr std::string_view PLAIN_TEXT_TAG = "Plain";

}  // namespace

// The presets of `b` are added second, so at an equal sort order they stand behind those of `a`
// and win.
VisualPresetBundle::VisualPresetBundle(const VisualPresetBundle* a, const VisualPresetBundle* b) {
    if (a) AddPresets(a->_Presets);
    if (b) AddPresets(b->_Presets);
}

VisualPresetBundle::Presets VisualPresetBundle::EnumeratePresets() const {
    Presets presets = _Presets;
    // Works on the copy: the list itself keeps its null entries, and the caller gets none.
    std::erase(presets, nullptr);
    return presets;
}

void VisualPresetBundle::AddPresets(const Presets& presets) {
    if (presets.empty()) return;
    _Presets.insert(_Presets.end(), presets.begin(), presets.end());
    // Nulls have to go before the sort, which calls SortOrder through each handle.
    std::erase(_Presets, nullptr);
    // Stable, so presets of equal order stay as they were added: 20 and 30 joined by 10 and 20
    // become 10, 20 (old), 20 (new), 30.
    std::ranges::stable_sort(_Presets, {}, &IVisualPreset<>::SortOrder);
}

void VisualPresetBundle::TryMigratePresets(const Presets& old) {
    for (const Ref<IVisualPreset<>>& preset : old) {
        if (!preset || preset->ElementsCount() == 0) continue;
        // Copied before the original is cleared, or the copy would be empty too. A second run
        // finds no elements in the originals and adds nothing.
        AddPresets({preset->GetCopy()});
        preset->ClearElements();
    }
}

bool VisualPresetBundle::TrySet(ABaseVisualID& visualID, const std::any& value) {
    // Stops at the first preset that takes the value, so at most one changes. No preset is made
    // for it: a colour gives false when the bundle has no colour preset.
    return std::ranges::any_of(_Presets, [&](const auto& preset) { return preset && preset->TrySet(visualID, value); });
}

void VisualPresetBundle::PopulateLocalizedStrings(const std::function<void(LocalizedString&)>& populate) const {
    VisualPresetExtensions::PopulateLocalizedStrings(*this, populate);
}

void VisualPresetBundle::ReadFrom(const Json& node, Reader& reader) {
    // Describe is virtual, so the fields of a derived bundle are read here as well.
    if (!reader.IsContent() || node.IsNull()) return reader.ReadFields(node, Describe());
    for (const auto& [name, value] : node.Members())
        reader.ReadElement(value, 0, [&] { ReadEntry(name, value, reader); });
}

Json VisualPresetBundle::WriteTo(Writer& writer) const {
    return writer.WriteFields(Describe());
}

Instance VisualPresetBundle::Describe() const {
    // The cast is needed because WriteTo is const, while ReadFrom fills the fields through the
    // same description.
    return {&TypeOf<VisualPresetBundle>(), const_cast<VisualPresetBundle*>(this)};
}

void VisualPresetBundle::ReadEntry(const std::string& name, const Json& value, Reader& reader) {
    const auto id = Cast<ABaseVisualID>(
        reader.ReadObject(std::string(ABaseVisualID::FOLDER) + name, TypeOf<ABaseVisualID>(), nullptr));
    // The tag counts only for a string id. On a colour it is ignored, and the colour's own preset
    // is used.
    const bool plain = value.Tag == PLAIN_TEXT_TAG && Cast<StringVisualID>(id);
    Ref<IVisualPreset<>> preset = plain ? Ref<IVisualPreset<>>(New<StringVisualPreset>()) : id->CreatePreset();
    if (!preset) throw JsonException("no preset holds values for '{}'", name);

    // Compares exact types, because plain and localized texts share one kind of id but need
    // separate presets. Two colours land in one preset; a localized Name and a `!Plain` Label land
    // in two.
    const auto sameKind =
        std::ranges::find(_Presets, DescribedTypeOf(*preset), [](auto& p) { return DescribedTypeOf(*p); });
    if (sameKind == _Presets.end()) {
        // The list and `preset` refer to the same object, so the value read below ends up in the
        // bundle.
        AddPresets({preset});
    } else {
        preset = *sameKind;
    }
    preset->ReadValue(*id, value, reader);
}

VisualPresetBundle::Presets VisualPresetDefinedBundle::EnumeratePresets() const {
    Presets presets;
    // The joined list is not sorted again. A definition with orders 20 and 30 and own presets of
    // 10 and 20 give 20, 30, 10, 20, so the own colours still come last.
    for (const Ref<VisualPresetDefinition>& definition : _Definitions) {
        if (definition) std::ranges::move(definition->Bundle().EnumeratePresets(), std::back_inserter(presets));
    }
    std::ranges::move(VisualPresetBundle::EnumeratePresets(), std::back_inserter(presets));
    return presets;
}

Instance VisualPresetDefinedBundle::Describe() const {
    return {&TypeOf<VisualPresetDefinedBundle>(), const_cast<VisualPresetDefinedBundle*>(this)};
}

void VisualPresetDefinedBundle::ReadEntry(const std::string& name, const Json& value, Reader& reader) {
    // Checked before the name is looked up as an id, so content cannot give a value to an id
    // called Definitions.
    if (name != "Definitions") return VisualPresetBundle::ReadEntry(name, value, reader);
    CodecOf<decltype(_Definitions)>().Read(value, &_Definitions, reader);
}

void VisualPresetExtensions::PopulateLocalizedStrings(const VisualBundles& bundles,
                                                      const std::function<void(LocalizedString&)>& populate) {
    for (const VisualPresetBundle* bundle : bundles) {
        if (bundle) PopulateLocalizedStrings(*bundle, populate);
    }
}

void VisualPresetExtensions::PopulateLocalizedStrings(const VisualPresetBundle& bundle,
                                                      const std::function<void(LocalizedString&)>& populate) {
    if (auto* strings = bundle.TryGetPreset<LocalizedStringVisualPreset>())
        PopulateLocalizedStrings(*strings, populate);
}

void VisualPresetExtensions::PopulateLocalizedStrings(LocalizedStringVisualPreset& preset,
                                                      const std::function<void(LocalizedString&)>& populate) {
    if (!populate) return;
    // Changes the stored strings in place, even for a const bundle, so other bundles that share
    // this preset see the result.
    for (auto& element : preset.Elements()) populate(element.PresetValue());
}

}  // namespace Korrin
