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

template <class TVisualID, class TPreset>
struct VisualPresetElement {
    REFLECTED_STRUCT_TEMPLATE(VisualPresetElement) {
        FIELD(VisualId).Json("Id");
        FIELD(PresetValue).Json("Val");
    }

    Ref<TVisualID> VisualId;
    TPreset PresetValue{};
};

/// The table behind every kind of preset.
template <class TVisualID, class TPreset>
class AVisualPreset : public IVisualPreset {
    REFLECTED_TEMPLATE(AVisualPreset, Object) { FIELD(_Elements).Json("Elems"); }

public:
    using Element = VisualPresetElement<TVisualID, TPreset>;
    /// What the table holds, for the tools that author it.
    using PresetType = TPreset;

    std::vector<Element>& Elements() { return _Elements; }
    int ElementsCount() const override { return static_cast<int>(_Elements.size()); }
    void ClearElements() override { _Elements.clear(); }

    const TPreset* TryGet(const ABaseVisualID& visualID) const {
        return FindValue([&](const Element& element) { return element.VisualId == &visualID; });
    }
    const TPreset* TryGetFirstPresetValue() const {
        return FindValue([](const Element& element) { return HasValue(element.PresetValue); });
    }
    void Set(TVisualID& visualID, TPreset value) {
        if (const TPreset* existing = TryGet(visualID)) {
            const_cast<TPreset&>(*existing) = std::move(value);
        } else {
            _Elements.push_back({&visualID, std::move(value)});
        }
    }

    Ref<IVisualPreset> GetCopy() const override {
        const Ref<AVisualPreset> copy = Cast<AVisualPreset>(DescribedTypeOf(*this)->Create());
        copy->_Elements = _Elements;
        return copy;
    }
    bool TrySet(ABaseVisualID& visualID, const std::any& value) override {
        TVisualID* id = Cast<TVisualID>(&visualID);
        const TPreset* typed = std::any_cast<TPreset>(&value);
        if (!id || !typed || !HasValue(*typed)) return false;
        Set(*id, *typed);
        return true;
    }
    std::any TryGetValue(const ABaseVisualID& visualID) const override { return Erased(TryGet(visualID)); }
    std::any TryGetValueByUniqueID(std::string_view uniqueID) const override {
        return Erased(FindValue([&](const Element& e) { return e.VisualId && e.VisualId->UniqueID() == uniqueID; }));
    }
    void ReadValue(ABaseVisualID& visualID, const Json& node, Reader& reader) override {
        TPreset value{};
        CodecOf<TPreset>().Read(node, &value, reader);
        Set(dynamic_cast<TVisualID&>(visualID), std::move(value));
    }

private:
    static std::any Erased(const TPreset* value) { return value ? std::any(*value) : std::any(); }
    static bool HasValue(const TPreset& value) {
        if constexpr (AnyHandle<TPreset>) return static_cast<bool>(value);
        if constexpr (std::is_same_v<TPreset, LocalizedString>) return !value.IsEmpty();
        return true;
    }
    template <class Test>
    const TPreset* FindValue(Test test) const {
        const auto found = std::ranges::find_if(_Elements, test);
        return found == _Elements.end() ? nullptr : &found->PresetValue;
    }

    std::vector<Element> _Elements;
};

class StringVisualPreset final : public AVisualPreset<StringVisualID, std::string> {
    REFLECTED(StringVisualPreset);

public:
    std::string_view TypeLabel() const override { return "Strings"; }
    int SortOrder() const override { return 9; }
};

class LocalizedStringVisualPreset final : public AVisualPreset<StringVisualID, LocalizedString> {
    REFLECTED(LocalizedStringVisualPreset);

public:
    std::string_view TypeLabel() const override { return "Localized Strings"; }
    int SortOrder() const override { return 10; }
};

class ColorVisualPreset final : public AVisualPreset<ColorVisualID, Color> {
    REFLECTED(ColorVisualPreset);

public:
    std::string_view TypeLabel() const override { return "Colors"; }
    int SortOrder() const override { return 20; }
};

class GradientVisualPreset final : public AVisualPreset<GradientVisualID, ColorGradient> {
    REFLECTED(GradientVisualPreset);

public:
    std::string_view TypeLabel() const override { return "Gradients"; }
    int SortOrder() const override { return 20; }
};

class SpriteVisualPreset final : public AVisualPreset<SpriteVisualID, Ref<Sprite>> {
    REFLECTED(SpriteVisualPreset);

public:
    std::string_view TypeLabel() const override { return "Sprites"; }
    int SortOrder() const override { return 30; }
};

class MaterialVisualPreset final : public AVisualPreset<MaterialVisualID, Ref<Material>> {
    REFLECTED(MaterialVisualPreset);

public:
    std::string_view TypeLabel() const override { return "Materials"; }
    int SortOrder() const override { return 40; }
};

class TemplateVisualPreset final : public AVisualPreset<TemplateVisualID, Ref<SceneObject>> {
    REFLECTED(TemplateVisualPreset);

public:
    std::string_view TypeLabel() const override { return "Templates"; }
    int SortOrder() const override { return 50; }
};

/// One shared value of a style, for toggles.
class ISingleStylePreset : public virtual Object {};

class ColorStylePreset final : public Asset, public ISingleStylePreset {
    REFLECTED(ColorStylePreset);

public:
    Engine::Color Color = Engine::Color::WHITE;
};

class SpriteStylePreset final : public Asset, public ISingleStylePreset {
    REFLECTED(SpriteStylePreset);

public:
    Ref<Engine::Sprite> Sprite;
};

}  // namespace Korrin
