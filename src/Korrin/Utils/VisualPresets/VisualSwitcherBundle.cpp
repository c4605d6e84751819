/*
 * Shows presets on a view by offering them to a list of switchers, and reads that list from data.
 * The ApplyPresets overloads lead to the one for a single preset, which walks the switchers.
 * Presets go through one after another, so a later one can replace what an earlier one showed.
 * ReadFrom takes either the switchers themselves or a mapping from id names to targets, for which
 * ReadBinding finds or makes the switcher of the id's kind and binds the target to it.
 */
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/VisualPresets/VisualIDs.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"
#include "Korrin/Utils/VisualPresets/VisualSwitchers.h"

namespace Korrin {

REFLECT_STRUCT(VisualSwitcherBundle) {
    FIELD(_Switchers);
}

REFLECT(VisualPresetDisplay, Component) {
    FIELD(_Switchers);
}

namespace {

// Picks the switcher for the short form of a binding. Sprite name and sprite sheet ids have no
// entry here and throw, so their switchers have to be given in the list form that ReadFrom also
// takes.
const Type& SwitcherTypeFor(ABaseVisualID& id) {
    if (Cast<StringVisualID>(&id)) return TypeOf<StringVisualSwitcher>();
    if (Cast<ColorVisualID>(&id)) return TypeOf<ColorVisualSwitcher>();
    if (Cast<GradientVisualID>(&id)) return TypeOf<GradientVisualSwitcher>();
    if (Cast<SpriteVisualID>(&id)) return TypeOf<SpriteVisualSwitcher>();
    if (Cast<MaterialVisualID>(&id)) return TypeOf<RendererMaterialVisualSwitcher>();
    if (Cast<TemplateVisualID>(&id)) return TypeOf<TemplateVisualSwitcher>();
    throw JsonException("a {} needs its switcher written out", id.TypeName());
}

}  // namespace

void VisualSwitcherBundle::ApplyPresets(const IVisualPreset<>* preset) const {
    if (!preset) return;
    for (const Ref<IVisualSwitcher>& switcher : _Switchers) {
        if (switcher) switcher->TryApplyPreset(preset);
    }
}

void VisualSwitcherBundle::ApplyPresets(const std::vector<Ref<IVisualPreset<>>>& presets) const {
    for (const Ref<IVisualPreset<>>& preset : presets) {
        if (preset) ApplyPresets(preset.Get());
    }
}

void VisualSwitcherBundle::ApplyPresets(const VisualPresetBundle& bundle) const {
    // EnumeratePresets is virtual, so a bundle with definitions passes the shared presets first
    // and its own after them.
    ApplyPresets(bundle.EnumeratePresets());
}

void VisualSwitcherBundle::ApplyPresets(const VisualPresetBundle* bundle) const {
    if (bundle) ApplyPresets(*bundle);
}

void VisualSwitcherBundle::ApplyPresets(const std::vector<const VisualPresetBundle*>& bundles) const {
    for (const VisualPresetBundle* bundle : bundles) {
        if (!bundle) return;
        ApplyPresets(*bundle);
    }
}

void VisualSwitcherBundle::ApplyPresets(const Ref<VisualPresetDefinition>& definition) const {
    if (definition) ApplyPresets(definition->Bundle());
}

void VisualSwitcherBundle::TryMigrateSwitchers(const std::vector<Ref<IVisualSwitcher>>& old) {
    const size_t before = _Switchers.size();
    for (const Ref<IVisualSwitcher>& switcher : old) {
        if (!switcher || switcher->ElementsCount() == 0) continue;
        // The copy has to be made before the original is cleared. Emptied originals are skipped on
        // a later run, so nothing is added twice.
        _Switchers.push_back(switcher->GetCopy());
        switcher->ClearElements();
    }
    // Without a new switcher the list keeps its present order, sorted or not.
    if (_Switchers.size() == before) return;
    // Stable, so a moved switcher goes behind those already here with the same order. A null entry
    // has no order to ask for and counts as -1.
    std::ranges::stable_sort(
        _Switchers, {}, [](const Ref<IVisualSwitcher>& switcher) { return switcher ? switcher->SortOrder() : -1; });
}

void VisualSwitcherBundle::ReadFrom(const Json& node, Reader& reader) {
    // Anything but a mapping is read as the list of switchers, which is also the form that WriteTo
    // writes.
    if (!node.IsObject()) return CodecOf<decltype(_Switchers)>().Read(node, &_Switchers, reader);
    for (const auto& [idName, targets] : node.Members()) {
        // A single target is treated as a list of one: `Icon: A` makes one binding and `Icon: [A,
        // B]` makes two.
        for (const Json& target : targets.IsArray() ? targets.Items() : std::vector<Json>(1, targets)) {
            reader.ReadElement(target, 0, [&] { ReadBinding(idName, target, reader); });
        }
    }
}

Json VisualSwitcherBundle::WriteTo(Writer& writer) const {
    return CodecOf<decltype(_Switchers)>().Write(&_Switchers, writer);
}

void VisualSwitcherBundle::ReadBinding(const std::string& idName, const Json& target, Reader& reader) {
    const Ref<Object> object = reader.ReadObject(target, TypeOf<Object>(), nullptr);
    // A target that comes back null binds nothing, and its id is not looked up.
    if (!object) return;
    const auto id = Cast<ABaseVisualID>(
        reader.ReadObject(std::string(ABaseVisualID::FOLDER) + idName, TypeOf<ABaseVisualID>(), nullptr));
    const Type& kind = SwitcherTypeFor(*id);
    // Ids of one kind share a switcher: the first text makes a StringVisualSwitcher, and a second
    // text is bound to that same one. The type must be exact, so a switcher of a derived type is
    // not reused.
    auto found = std::ranges::find_if(_Switchers,
                                      [&](const Ref<IVisualSwitcher>& own) { return own && kind.IsExactTypeOf(*own); });
    // `found` is the end here, so the new switcher is appended, and the result of the insert
    // replaces the old iterator, which is no longer valid.
    if (found == _Switchers.end()) found = _Switchers.insert(found, Cast<IVisualSwitcher>(kind.Create()));

    const auto switcher = Cast<AVisualSwitcher<>>(*found);
    if (!switcher || !switcher->TryBind(*object, id))
        throw JsonException("'{}' has nothing that can show the {}", target.AsString(), idName);
}

}  // namespace Korrin
