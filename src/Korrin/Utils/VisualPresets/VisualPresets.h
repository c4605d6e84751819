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

template <class ID, class Value>
struct VisualPresetElement {
    REFLECTED_STRUCT_TEMPLATE(VisualPresetElement) {
        FIELD(VisualId).Json("Id");
        FIELD(PresetValue).Json("Val");
    }

    Ref<ID> VisualId;
    Value PresetValue{};
};

/// The table behind every kind of preset.
template <class ID, class Value>
class AVisualPreset : public IVisualPreset {
    REFLECTED_TEMPLATE(AVisualPreset, Object) { FIELD(_Elements).Json("Elems"); }

public:
    using Element = VisualPresetElement<ID, Value>;

    std::vector<Element>& Elements() { return _Elements; }
    int ElementsCount() const override { return static_cast<int>(_Elements.size()); }
    void ClearElements() override { _Elements.clear(); }

    const Value* TryGet(const ABaseVisualID& visualID) const {
        return FindValue([&](const Element& element) { return element.VisualId == &visualID; });
    }
    const Value* TryGetFirstPresetValue() const {
        return FindValue([](const Element& element) { return HasValue(element.PresetValue); });
    }
    void Set(ID& visualID, Value value) {
        if (const Value* existing = TryGet(visualID)) {
            const_cast<Value&>(*existing) = std::move(value);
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
        ID* id = Cast<ID>(&visualID);
        const Value* typed = std::any_cast<Value>(&value);
        if (!id || !typed || !HasValue(*typed)) return false;
        Set(*id, *typed);
        return true;
    }
    std::any TryGetValue(const ABaseVisualID& visualID) const override { return Erased(TryGet(visualID)); }
    std::any TryGetValueByUniqueID(std::string_view uniqueID) const override {
        return Erased(FindValue([&](const Element& e) { return e.VisualId && e.VisualId->UniqueID() == uniqueID; }));
    }
    void ReadValue(ABaseVisualID& visualID, const Json& node, Reader& reader) override {
        Value value{};
        CodecOf<Value>().Read(node, &value, reader);
        Set(dynamic_cast<ID&>(visualID), std::move(value));
    }

private:
    static std::any Erased(const Value* value) { return value ? std::any(*value) : std::any(); }
    static bool HasValue(const Value& value) {
        if constexpr (AnyHandle<Value>) return static_cast<bool>(value);
        if constexpr (std::is_same_v<Value, LocalizedString>) return !value.IsEmpty();
        return true;
    }
    template <class Test>
    const Value* FindValue(Test test) const {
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
