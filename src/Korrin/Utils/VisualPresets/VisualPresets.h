/*
 * Stores values by visual id in small tables, with one concrete class for each type of value.
 * AVisualPreset does the work on a vector that is searched from the front; the concrete classes
 * add a starting element, a label and a place in the order. Typed callers use Set and
 * TryGetPresetValue, while callers that know only the interface pass std::any to TrySet or get it
 * from TryGetValue, which rely on the same typed methods. Ids are matched by object, except in the
 * lookup by unique id, which compares text.
 */
#pragma once

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Math/Color.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Sprite.h"
#include "Korrin/Data/ColorGradient.h"
#include "Korrin/Utils/VisualPresets/IVisualPreset.h"
#include "Korrin/Utils/VisualPresets/VisualIDs.h"

namespace Korrin {

/// What an element holds before it is given a value: nothing for a handle or a text, and all-zero for a colour or a
/// gradient (a transparent black, not the opaque black a colour starts at elsewhere).
template <class TPreset>
TPreset EmptyPresetValue() {
    if constexpr (std::is_same_v<TPreset, Color>)
        return Color::CLEAR;
    else if constexpr (std::is_same_v<TPreset, ColorGradient>)
        return ColorGradient(Color::CLEAR);
    else
        return TPreset{};
}

/// One id and its value. Two elements are equal when they have the same id, whatever their values.
template <class TVisualID, class TPreset>
struct VisualPresetElement {
    REFLECTED_STRUCT_TEMPLATE(VisualPresetElement) {
        FIELD(_VisualId).Json("Id").Alias("VisualId");
        FIELD(_PresetValue).Json("Val").Alias("PresetValue");
    }

    VisualPresetElement() = default;
    /// With the empty value of its type.
    explicit VisualPresetElement(Ref<TVisualID> visualId) : _VisualId(std::move(visualId)) {}
    VisualPresetElement(Ref<TVisualID> visualId, TPreset value)
        : _VisualId(std::move(visualId)), _PresetValue(std::move(value)) {}

    const Ref<TVisualID>& VisualId() const { return _VisualId; }
    const TPreset& PresetValue() const { return _PresetValue; }
    // Lets a caller change the stored value in place, as populating localized strings does.
    TPreset& PresetValue() { return _PresetValue; }
    void SetPresetValue(TPreset value) { _PresetValue = std::move(value); }

    bool operator==(const VisualPresetElement& other) const { return _VisualId == other._VisualId; }
    // Hashes the pointer that operator== compares and leaves the value out, so equal elements have
    // equal hashes.
    size_t HashCode() const { return std::hash<const void*>()(_VisualId.Get()); }

private:
    Ref<TVisualID> _VisualId;
    // Set here so that the default constructor and the one that takes just an id both start with
    // the empty value.
    TPreset _PresetValue = EmptyPresetValue<TPreset>();
};

/// The table behind every kind of preset.
template <class TVisualID, class TPreset>
class AVisualPreset : public IVisualPreset<TVisualID> {
    REFLECTED_TEMPLATE(AVisualPreset, Object) { FIELD(_Elements).Json("Elems"); }

public:
    using Element = VisualPresetElement<TVisualID, TPreset>;
    /// What the table holds, for the tools that author it.
    using PresetType = TPreset;

    // The table itself. Nothing stops a caller from adding a second element for an id, but the
    // lookups and Set reach only the first.
    std::vector<Element>& Elements() { return _Elements; }
    const std::vector<Element>& Elements() const { return _Elements; }
    /// A new element for the id, with the starting value of this kind of preset.
    virtual Element CreateElement(TVisualID& visualID) const = 0;
    int ElementsCount() const override { return static_cast<int>(_Elements.size()); }
    void ClearElements() override { _Elements.clear(); }

    std::any TryGet(const TVisualID& visualID) const override { return Erased(TryGetPresetValue(visualID)); }
    /// The same, as the value itself; null when no element has the id.
    const TPreset* TryGetPresetValue(const ABaseVisualID& visualID) const {
        // Compares addresses, so another object with the same unique id does not match. An id of
        // another kind finds nothing.
        return FindValue([&](const Element& element) { return element.VisualId() == &visualID; });
    }
    const TPreset* TryGetFirstPresetValue() const {
        // Passes over elements without a value: a table of null, A, B gives A. The result is null
        // when no element has one.
        return FindValue([](const Element& element) { return HasValue(element.PresetValue()); });
    }
    /// The first element of the id takes the value; without one, a new element goes at the end.
    void Set(TVisualID& visualID, TPreset value) {
        auto found =
            std::ranges::find_if(_Elements, [&](const Element& element) { return element.VisualId() == &visualID; });
        // Inserting can move the elements, so `found` is taken from the result. The starting value
        // of the new element is replaced at once by the line below.
        if (found == _Elements.end()) found = _Elements.insert(_Elements.end(), CreateElement(visualID));
        found->SetPresetValue(std::move(value));
    }

    Ref<IVisualPreset<>> GetCopy() const override {
        // Created from the described type, since this class is abstract and does not name the
        // concrete kind. The elements are copied, so a later Set on the copy leaves this table
        // alone, though both refer to the same id objects.
        const Ref<AVisualPreset> copy = Cast<AVisualPreset>(DescribedTypeOf(*this)->Create());
        copy->_Elements = _Elements;
        return copy;
    }
    bool TrySet(ABaseVisualID& visualID, const std::any& value) override {
        TVisualID* id = Cast<TVisualID>(&visualID);
        // The type must match exactly. An any made from a string literal holds a const char*, so
        // even the preset of std::string refuses it.
        const TPreset* typed = std::any_cast<TPreset>(&value);
        if (!id || !typed || !HasValue(*typed)) return false;
        Set(*id, *typed);
        return true;
    }
    std::any TryGetValue(const ABaseVisualID& visualID) const override { return Erased(TryGetPresetValue(visualID)); }
    using IVisualPreset<>::TryGetValueByUniqueID;
    std::any TryGetValueByUniqueID(std::string_view uniqueID) const override {
        // An element without an id is passed over, as it has no unique id to compare.
        return Erased(
            FindValue([&](const Element& e) { return e.VisualId() && e.VisualId()->UniqueID() == uniqueID; }));
    }
    void ReadValue(ABaseVisualID& visualID, const Json& node, Reader& reader) override {
        // Starts from the empty value and not from the one in the table, so nothing of an older
        // value carries over into the new one.
        TPreset value = EmptyPresetValue<TPreset>();
        CodecOf<TPreset>().Read(node, &value, reader);
        // Unlike TrySet, this stores an empty value too, and an id of another kind throws
        // std::bad_cast.
        Set(dynamic_cast<TVisualID&>(visualID), std::move(value));
    }

private:
    // Keeps a missing element apart from an empty value: no element gives an empty any, while an
    // element with a null sprite gives an any that holds a null handle.
    static std::any Erased(const TPreset* value) { return value ? std::any(*value) : std::any(); }
    // Only a handle or a localized string can count as empty. A transparent colour and a
    // std::string of no characters are values, so TrySet takes them.
    static bool HasValue(const TPreset& value) {
        if constexpr (AnyHandle<TPreset>) return static_cast<bool>(value);
        if constexpr (std::is_same_v<TPreset, LocalizedString>) return !value.IsEmpty();
        return true;
    }
    // The result points into the vector, so it holds only until an element is added or the table
    // is cleared.
    template <class Test>
    const TPreset* FindValue(Test test) const {
        const auto found = std::ranges::find_if(_Elements, test);
        return found == _Elements.end() ? nullptr : &found->PresetValue();
    }

    std::vector<Element> _Elements;
};

class StringVisualPreset final : public AVisualPreset<StringVisualID, std::string> {
    REFLECTED(StringVisualPreset);

public:
    Element CreateElement(StringVisualID& visualID) const override { return Element(&visualID); }
    std::string_view TypeLabel() const override { return "Strings"; }
    // One below the localized strings, so when both presets have an id, the localized text is
    // applied later and wins.
    int SortOrder() const override { return 9; }
};

class LocalizedStringVisualPreset final : public AVisualPreset<StringVisualID, LocalizedString> {
    REFLECTED(LocalizedStringVisualPreset);

public:
    Element CreateElement(StringVisualID& visualID) const override { return Element(&visualID); }
    std::string_view TypeLabel() const override { return "Localized Strings"; }
    int SortOrder() const override { return 10; }
};

class ColorVisualPreset final : public AVisualPreset<ColorVisualID, Color> {
    REFLECTED(ColorVisualPreset);

public:
    /// Opaque white.
    Element CreateElement(ColorVisualID& visualID) const override { return {&visualID, Color::WHITE}; }
    std::string_view TypeLabel() const override { return "Colors"; }
    int SortOrder() const override { return 20; }
};

class GradientVisualPreset final : public AVisualPreset<GradientVisualID, ColorGradient> {
    REFLECTED(GradientVisualPreset);

public:
    Element CreateElement(GradientVisualID& visualID) const override { return Element(&visualID); }
    std::string_view TypeLabel() const override { return "Gradients"; }
    // The same order as the colours. The two hold different kinds of id, so which of them comes
    // first decides no value.
    int SortOrder() const override { return 20; }
};

class SpriteVisualPreset final : public AVisualPreset<SpriteVisualID, Ref<Sprite>> {
    REFLECTED(SpriteVisualPreset);

public:
    Element CreateElement(SpriteVisualID& visualID) const override { return Element(&visualID); }
    std::string_view TypeLabel() const override { return "Sprites"; }
    int SortOrder() const override { return 30; }
};

class MaterialVisualPreset final : public AVisualPreset<MaterialVisualID, Ref<Material>> {
    REFLECTED(MaterialVisualPreset);

public:
    Element CreateElement(MaterialVisualID& visualID) const override { return Element(&visualID); }
    std::string_view TypeLabel() const override { return "Materials"; }
    int SortOrder() const override { return 40; }
};

class TemplateVisualPreset final : public AVisualPreset<TemplateVisualID, Ref<SceneObject>> {
    REFLECTED(TemplateVisualPreset);

public:
    Element CreateElement(TemplateVisualID& visualID) const override { return Element(&visualID); }
    std::string_view TypeLabel() const override { return "Templates"; }
    // The highest order of the presets here, so a sorted bundle has its templates last.
    int SortOrder() const override { return 50; }
};

/// One shared value of a style, for toggles.
class ISingleStylePreset : public virtual Object {};

class ColorStylePreset final : public Asset, public ISingleStylePreset {
    REFLECTED(ColorStylePreset);

public:
    // The type is written with its namespace because the member has the same name and would hide
    // it in this class.
    Engine::Color Color = Engine::Color::WHITE;
};

class SpriteStylePreset final : public Asset, public ISingleStylePreset {
    REFLECTED(SpriteStylePreset);

public:
    Ref<Engine::Sprite> Sprite;
};

}  // namespace Korrin
