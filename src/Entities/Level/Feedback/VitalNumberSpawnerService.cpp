/*
 * Spawns pooled number displays into the level, tilted towards the camera, and takes them back
 * once they are over. A spawn picks the template by type, places and starts the instance, and
 * notes it in _shown. The late update drops finished entries from that list and gives their
 * objects back to the pool. The length of _shown is also what the cap is held against, so a
 * finished number still counts until the next late update.
 */
#include "Entities/Level/Feedback/VitalNumberSpawnerService.h"

#include "Engine/Math/Random.h"
#include "Engine/Pooling/PoolGroup.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Entities/Level/Feedback/VitalNumberController.h"

namespace Entities {

REFLECT(VitalNumberSpawnerService, AService) {
    type.Check(&VitalNumberSpawnerService::CheckPoolEntries);
    FIELD(_SpawnPool).Required();
    FIELD(_Camera).Required();
    FIELD(_RandomPositionRange);
    FIELD(_Templates);
    FIELD(_MaxShown);
}

void VitalNumberSpawnerService::SpawnVitalNumber(int value, const Vector3& position, VitalNumberType type,
                                                 float randomJitter) {
    // Both limits are held against one count of all types together: with _MaxShown at 60 and 60
    // numbers shown, a Default one is dropped, while a Critical one still appears until there are
    // 120.
    const int limit = type == VitalNumberType::Default ? _MaxShown : 2 * _MaxShown;
    if (std::ssize(_shown) >= limit) return;
    const Ref<VitalNumberController> original = GetTemplate(type);
    if (!original) return;

    // It only tilts towards the camera, so that numbers stay level across the screen.
    Vector3 away = position - _Camera->Owner().Position();
    away.x = 0;
    const Quaternion facing = LookRotation(Normalized(away));
    const Vector2 offset =
        randomJitter > 0 ? Engine::Random::Cosmetic().OnUnitCircle() * _RandomPositionRange : Vector2();

    // The offset is turned by the same rotation, so it lies in the number's own tilted plane.
    VitalNumberController& number = _SpawnPool->Spawn(*original, position + facing * Vector3(offset, 0), facing);
    number.SetValue(value);
    number.PlayAnimation();
    _shown.emplace_back(&number);
}

Ref<VitalNumberController> VitalNumberSpawnerService::GetTemplate(VitalNumberType type) const {
    const auto found = _Templates.find(type);
    return found == _Templates.end() ? nullptr : found->second;
}

void VitalNumberSpawnerService::CheckPoolEntries(ContentCheck& check) const {
    if (!_SpawnPool) return;
    const std::vector<TemplatePool>& entries = _SpawnPool->TemplatePools();
    for (const auto& [type, original] : _Templates) {
        if (!original) continue;
        // Entries are matched by the identity of the template's object, not by its type or name.
        const auto isItsEntry = [&](const TemplatePool& entry) { return entry.Template.Get() == &original->Owner(); };
        if (std::ranges::none_of(entries, isItsEntry)) {
            check.Report(fmt::format("The spawn pool has no entry for the template of {} numbers", EnumName(type)));
        }
    }
}

void VitalNumberSpawnerService::OnLateUpdate() {
    std::erase_if(_shown, [this](const Weak<VitalNumberController>& number) {
        if (number && !number->IsOver()) return false;
        // An entry whose number is already gone has no object to give back and is only dropped
        // from the list.
        if (number) _SpawnPool->Despawn(number->Owner());
        return true;
    });
}

}  // namespace Entities
