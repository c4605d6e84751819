/*
 * Keeps one balance as a saved real value, and works out the display value by subtracting what is
 * withheld. Set, Add and AddSilent go through Store, which limits the value and marks the save,
 * and a signal goes out only when its value has moved. AddSilent withholds the gain and returns an
 * entry; applying that entry, at once or after an animation, releases it. The sync count that
 * pocket and entries share voids entries made before a reset.
 */
#include "Korrin/CurrencySystem/CurrencyPocket.h"

#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/CurrencySystem/CurrencyPocketExtensionMethods.h"
#include "Korrin/CurrencySystem/CurrencySave.h"

namespace Korrin {

CurrencyPocket::CurrencyPocket(Ref<ABaseCurrencyDefinition> definition, Ref<PocketSave> save, Weak<IDirtyFlag> saving)
    : _definition(std::move(definition)), _save(std::move(save)), _saving(saving) {
    _announced = _save->Value = Limited(_save->Value);
}

CurrencyAmount CurrencyPocket::GetCurrencyAmount() const {
    return {_definition, _save->Value};
}

void CurrencyPocket::Set(double value, DirtyFlag flag) {
    const CurrencyChange change = Store(value, flag);
    _withheld = 0;
    ++_syncCount;
    AnnounceReal(change);
    AnnounceShown();
}

void CurrencyPocket::Add(double delta, DirtyFlag flag) {
    AnnounceReal(Store(_save->Value + delta, flag));
    AnnounceShown();
}

Ref<CurrencyPocketChangeEntry> CurrencyPocket::AddSilent(double delta, DirtyFlag flag) {
    const CurrencyChange change = Store(_save->Value + delta, flag);
    // Withholds what was stored, not what was asked for: a whole pocket 5 short of its limit that
    // is given 20 withholds 5.
    _withheld += change.ChangeDelta;
    // Made before the announcement, so that a listener that calls Set voids this entry too. Made
    // afterwards, it would carry the new sync count and push the display above the real value.
    const auto entry = New<CurrencyPocketChangeEntry>(change, *this);
    AnnounceReal(change);
    return entry;
}

void CurrencyPocket::AddToDisplayValue(double delta) {
    _withheld -= delta;
    AnnounceShown();
}

void CurrencyPocket::SyncDisplayValue(bool dispatchChangeEvent) {
    _withheld = 0;
    ++_syncCount;
    // Counting the value as announced leaves AnnounceShown a difference of 0, so no signal goes
    // out.
    if (!dispatchChangeEvent) _announced = Shown();
    AnnounceShown();
}

void CurrencyPocket::Rebind(Ref<PocketSave> save) {
    _save = std::move(save);
    _save->Value = Limited(_save->Value);
    SyncDisplayValue();
}

void CurrencyPocket::SetDirty(DirtyFlag flag) const {
    if (_saving) _saving->SetDirty(flag);
}

double CurrencyPocket::Limited(double value) const {
    // Negated so that NaN, which fails every comparison, also becomes 0.
    if (!(value > 0)) return 0;
    return _definition->IsWhole() ? Math::RoundToInt(value) : std::min(value, std::numeric_limits<double>::max());
}

double CurrencyPocket::Shown() const {
    // With 50 real and 30 withheld, 20 is shown. Spending 40 gives 10 - 30, shown as 0, and
    // applying the entry then brings it to 10.
    return Limited(_save->Value - _withheld);
}

CurrencyChange CurrencyPocket::Store(double value, DirtyFlag flag) {
    const double previous = _save->Value;
    // Compares the limited value: adding 0.4 to a whole balance of 10 neither saves nor signals.
    if (std::isnan(value) || Limited(value) == previous) return {0, previous};
    _save->Value = Limited(value);
    OnValueStored();
    SetDirty(flag);
    return {_save->Value - previous, _save->Value};
}

void CurrencyPocket::AnnounceReal(const CurrencyChange& change) {
    if (change.ChangeDelta != 0) SignalOnCurrencyChange.Dispatch(*this, change);
}

void CurrencyPocket::AnnounceShown() {
    const double shown = Shown();
    // Updates _announced before dispatching, so that a listener that changes the pocket again has
    // its difference measured from this value.
    const double delta = shown - std::exchange(_announced, shown);
    if (delta != 0) SignalOnCurrencyDisplayValueChange.Dispatch(*this, {delta, shown});
}

CurrencyPocketChangeEntry::CurrencyPocketChangeEntry(CurrencyChange change, CurrencyPocket& pocket)
    : _change(change), _pocket(&pocket), _syncCount(pocket._syncCount) {}

bool CurrencyPocketChangeEntry::IsValid() const {
    return !_spent && _pocket && _pocket->_syncCount == _syncCount;
}

void CurrencyPocketChangeEntry::ApplyToDisplayValue() {
    if (!IsValid()) return;
    _spent = true;
    _pocket->AddToDisplayValue(_change.ChangeDelta);
}

void CurrencyPocketChangeEntry::Animate(std::optional<Vector2> screenPosition, float delay) {
    if (!IsValid()) return;
    // The animation gets an entry of its own, so that whoever else holds this one cannot play the change again.
    const auto handed = New<CurrencyPocketChangeEntry>(_change, *_pocket);
    _spent = true;
    if (!_pocket->AnimatedChangeHandler(*handed, screenPosition, delay)) handed->ApplyToDisplayValue();
}

void CurrencyPocketChangeEntry::Animate(const SceneObject& source, float delay) {
    Canvas* canvas = Canvas::RootOf(source);
    if (canvas && canvas->Mode() != CanvasMode::World) {
        auto* rect = source.GetComponent<RectTransform>();
        return Animate(rect ? rect->ScreenRect().Center() : canvas->WorldToScreenPoint(source.Position()), delay);
    }
    if (const Camera* camera = Camera::Main()) {
        return CurrencyPocketExtensionMethods::AnimateFromWorldPos(*this, source, *camera, delay);
    }
    Animate(std::nullopt, delay);
}

Ref<CurrencyPocketChangeEntry> CurrencyPocketChangeEntry::Split(double delta) {
    if (!IsValid()) return New<CurrencyPocketChangeEntry>();
    // Splitting 10 off a gain of 30 that ended at 130 leaves 20 ending at 130 here, and returns 10
    // ending at 110, as if the split part came first.
    _change.ChangeDelta -= delta;
    return New<CurrencyPocketChangeEntry>(CurrencyChange{delta, _change.CurrentValue - _change.ChangeDelta}, *_pocket);
}

void CurrencyPocketExtensionMethods::AnimateFromWorldPos(CurrencyPocketChangeEntry& update, const SceneObject& source,
                                                         const Camera& camera, float delay) {
    update.Animate(Vector2(camera.WorldToScreenPoint(source.Position())), delay);
}

}  // namespace Korrin
