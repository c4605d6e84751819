/*
 * Implements gems, the references kept to them and the packed text that both are saved as. A gem
 * gets its id from a counter in the equipment service, when it is made or at the first
 * InstanceID() call that finds no positive one; references, modifier names and packed rows rest on
 * that id. Changes to a gem's bonus, rarity or marks go through UpdateState(), which dirties the
 * gem and dispatches its signal. Both Pack() functions write ids as differences through
 * NumberText(), and both Unpack() functions read them with Numbers() and add them up in the same
 * order, so writer and reader must change together.
 */
#include "Entities/SocketedEquipment/Gems.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Modifiers/ModifierConstraints.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"
#include "Korrin/Saving/SaveLimits.h"

namespace Entities {

REFLECT(GemBonusDefinition, AAnalyticsDefinition) {
    FIELD(_VisualPresetBundle);
    FIELD(_SupportedEquipmentItemTypes);
    FIELD(_StartingRarity).Json("RarityMin");
    FIELD(_RarityModifierTemplates);
}

REFLECT(GemDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(GemInstance, APersistentSaveNode) {
    FIELD(_InstanceID).Json("Id");
    FIELD(_BonusDefinition).Json("Def");
    FIELD(_ItemType).Json("Typ");
    FIELD(_Rarity).Json("Rrt");
    FIELD(_IsNew).Json("New");
    FIELD(_IsRecommendedForEquip).Json("Rec");
    FIELD(_IsLockedForMerge).Json("Lck");
}

REFLECT_STRUCT(GemInstanceReference) {
    FIELD(_GemInstanceUniqueID).Json("ID");
}

REFLECT_STRUCT(GemTable) {
    FIELD(_Bonuses).Json("b");
    FIELD(_ItemTypes).Json("t");
    FIELD(_Rarities).Json("r");
    FIELD(_Rows).Json("g");
}

namespace {

/// Its place in the list, which it joins when it is not there yet; -1 for none.
template <class T>
int64_t PlaceOf(std::vector<Ref<T>>& list, const Ref<T>& definition) {
    if (!definition) return -1;
    // Definitions are compared by reference. Bonuses A, B, A get the places 0, 1, 0 and leave the
    // list as A, B.
    const auto found = std::ranges::find(list, definition);
    if (found != list.end()) return found - list.begin();
    list.push_back(definition);
    return static_cast<int64_t>(list.size()) - 1;
}

// The way back from PlaceOf(). A place outside the list, -1 included, gives null, so such a row
// still yields a gem, only without that definition.
template <class T>
Ref<T> AtPlace(const std::vector<Ref<T>>& list, int64_t place) {
    return place >= 0 && place < std::ssize(list) ? list[static_cast<size_t>(place)] : nullptr;
}

// Ids are summed in 64 bits and narrowed here; a sum outside the range of an int stops at the
// nearer limit instead of wrapping.
int ToId(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// The numbers, by commas; a run of one number three times or more is written once, with "*" and how many.
std::string NumberText(const std::vector<int64_t>& numbers) {
    // Each pass takes one whole run, from start up to but not including end, and then jumps to its
    // end. The numbers 5, 1, 1, 1, 0, 0 become "5,1*3,0,0". An empty list gives an empty text,
    // which Numbers() reads back as an empty list.
    std::string text;
    for (size_t start = 0; start < numbers.size();) {
        size_t end = start + 1;
        while (end < numbers.size() && numbers[end] == numbers[start]) ++end;
        const size_t run = end - start;
        if (!text.empty()) text += ',';
        if (run >= 3) {
            text += fmt::format("{}*{}", numbers[start], run);
        } else {
            text += std::to_string(numbers[start]);
            if (run == 2) text += ',' + std::to_string(numbers[start]);
        }
        start = end;
    }
    return text;
}

// Reads what NumberText() writes: "5,1*3" gives 5, 1, 1, 1. It throws a JsonException instead of
// returning part of a list, so callers get all the numbers or none.
std::vector<int64_t> Numbers(std::string_view text) {
    std::vector<int64_t> numbers;
    if (text.empty()) return numbers;
    for (const std::string& part : Strings::Split(text, ',')) {
        const size_t star = part.find('*');
        // Without a star, find() gives npos, and substr() then takes the whole part.
        const std::optional<int64_t> number = Strings::ParseInt64(std::string_view(part).substr(0, star));
        const std::optional<int64_t> count =
            star == std::string::npos ? 1 : Strings::ParseInt64(std::string_view(part).substr(star + 1));
        // Past this line the count is at least 1. The unsigned cast below needs that, as a
        // negative count would turn into a huge one.
        if (!number || !count || *count < 1) throw JsonException("'{}' is not a whole number or a run of one", part);
        // More numbers than a file that is read has bytes were never written; they would only fill the memory.
        if (numbers.size() + static_cast<uint64_t>(*count) > SaveLimits::MAX_FILE_BYTES)
            throw JsonException("a list of {} numbers or more is more than a save holds", SaveLimits::MAX_FILE_BYTES);
        numbers.insert(numbers.end(), static_cast<size_t>(*count), *number);
    }
    return numbers;
}

}  // namespace

// Ids 12, 13, 14, 15, 20 give the differences 12, 1, 1, 1, 5 and the text "12,1*3,5". The order of
// the list is kept; an id lower than the one before it gives a negative difference. The running
// value is 64 bits wide, so the difference of two ints cannot overflow.
std::string GemInstanceReference::Pack(const std::vector<GemInstanceReference>& references) {
    std::vector<int64_t> packed;
    packed.reserve(references.size());
    int64_t previous = 0;
    for (const GemInstanceReference& reference : references) {
        packed.push_back(reference.GemInstanceUniqueID() - previous);
        previous = reference.GemInstanceUniqueID();
    }
    return NumberText(packed);
}

std::vector<GemInstanceReference> GemInstanceReference::Unpack(std::string_view packed) {
    std::vector<GemInstanceReference> references;
    int64_t id = 0;
    // The sum runs on through the whole loop, so "12,1*3,5" gives back 12, 13, 14, 15, 20. Only
    // the id handed out is clamped, not the sum.
    for (const int64_t delta : Numbers(packed)) references.emplace_back(ToId(id += delta));
    return references;
}

// Two gems with ids 7 and 8 that share bonus, type and rarity, the first new and locked, give the
// rows 7, 0, 0, 0, 5 and 1, 0, 0, 0, 0, written as "7,0*3,5,1,0*4".
GemTable GemTable::Pack(const std::vector<Ref<GemInstance>>& gems) {
    GemTable table;
    std::vector<int64_t> rows;
    rows.reserve(gems.size() * ROW);
    int64_t previous = 0;
    for (const Ref<GemInstance>& gem : gems) {
        // A null gem gets no row and leaves the previous id as it was, so the next difference
        // still counts from the last gem written.
        if (!gem) continue;
        // The field is read directly, as InstanceID() could take a new id and dirty the gem in the
        // middle of a save. The five pushes must match ROW and the offsets that Unpack() reads.
        rows.push_back(gem->_InstanceID - previous);
        previous = gem->_InstanceID;
        rows.push_back(PlaceOf(table._Bonuses, gem->_BonusDefinition));
        rows.push_back(PlaceOf(table._ItemTypes, gem->_ItemType));
        rows.push_back(PlaceOf(table._Rarities, gem->_Rarity));
        rows.push_back((gem->_IsNew ? NEW : 0) | (gem->_IsRecommendedForEquip ? RECOMMENDED : 0) |
                       (gem->_IsLockedForMerge ? LOCKED : 0));
    }
    table._Rows = NumberText(rows);
    return table;
}

std::vector<Ref<GemInstance>> GemTable::Unpack() const {
    const std::vector<int64_t> rows = Numbers(_Rows);
    std::vector<Ref<GemInstance>> gems;
    gems.reserve(rows.size() / ROW);
    int64_t id = 0;
    // A cut-short last row is left out whole, as a list's element that does not read is.
    for (size_t row = 0; row + ROW <= rows.size(); row += ROW) {
        // The constructor with an explicit id is used, so loading takes nothing from the
        // equipment's counter. The sum must advance exactly once per row.
        const auto gem = New<GemInstance>(AtPlace(_Bonuses, rows[row + 1]), AtPlace(_ItemTypes, rows[row + 2]),
                                          AtPlace(_Rarities, rows[row + 3]), ToId(id += rows[row]));
        const int64_t marks = rows[row + 4];
        // The marks go straight into the fields, since the setters would dirty each loaded gem. A
        // value of 5 is 1 + 4: new and locked.
        gem->_IsNew = marks & NEW;
        gem->_IsRecommendedForEquip = marks & RECOMMENDED;
        gem->_IsLockedForMerge = marks & LOCKED;
        gems.push_back(gem);
    }
    return gems;
}

ModifierList GemBonusDefinition::GetRarityModifiers(int rarityLevel, int instanceID) const {
    ModifierList modifiers;
    for (const Ref<ILevelableModifierTemplate>& modifierTemplate : _RarityModifierTemplates) {
        if (!modifierTemplate) continue;
        // The gem's id in the name keeps two gems with the same bonus apart; the templates of one
        // bonus share the name. Null templates are skipped, so the list can be shorter than the
        // templates.
        modifiers.push_back(
            modifierTemplate->GetModifier(fmt::format("{}_{}", UniqueID(), instanceID), rarityLevel, nullptr, nullptr));
    }
    return modifiers;
}

bool GemBonusDefinition::IsUnlocked() const {
    for (const Ref<ILevelableModifierTemplate>& modifierTemplate : _RarityModifierTemplates) {
        if (!modifierTemplate) continue;
        const auto constraint = Cast<IRedadModifierConstraint>(modifierTemplate->Constraint());
        // One locked tower is enough to lock the bonus. A template with another constraint, or
        // with none, does not count against it, and a bonus without templates is unlocked.
        if (constraint && constraint->RedadDefinition() && !constraint->RedadDefinition()->IsUnlocked()) return false;
    }
    return true;
}

Ref<GemInstance> GemBonusDefinition::GenerateInstance(Ref<EquipmentItemTypeDefinition> itemType,
                                                      Ref<RarityDefinition> rarity) {
    Ref<GemInstance> gem = New<GemInstance>(this, std::move(itemType), std::move(rarity));
    gem->SetIsNew(true);
    return gem;
}

static int TakeNextGemID() {
    const auto equipment = AGame::Service<SocketedEquipmentManager>();
    if (!equipment) {
        Log::Error("SocketedEquipmentManager is not available.");
        // InstanceID() treats 0 as no id yet, so a gem made without the equipment asks again when
        // its id is read.
        return 0;
    }
    return equipment->TakeNextItemID();
}

GemInstance::GemInstance(Ref<GemBonusDefinition> bonus, Ref<EquipmentItemTypeDefinition> itemType,
                         Ref<RarityDefinition> rarity)
    : GemInstance(std::move(bonus), std::move(itemType), std::move(rarity), TakeNextGemID()) {}

GemInstance::GemInstance(Ref<GemBonusDefinition> bonus, Ref<EquipmentItemTypeDefinition> itemType,
                         Ref<RarityDefinition> rarity, int instanceID)
    : _InstanceID(instanceID),
      _BonusDefinition(std::move(bonus)),
      _ItemType(std::move(itemType)),
      _Rarity(std::move(rarity)) {}

int GemInstance::InstanceID() {
    if (_InstanceID > 0) return _InstanceID;
    // The counter starts at 0, so the first gem of a save is handed 0 and takes its real id here.
    _InstanceID = TakeNextGemID();
    // References store this id, so the gem has to be saved with it. Listeners are not told,
    // because only the id has changed.
    SetDirty(DirtyFlag::OnEndOfFrame);
    return _InstanceID;
}

void GemInstance::SetBonusDefinition(Ref<GemBonusDefinition> bonus) {
    if (bonus == _BonusDefinition) return;
    _BonusDefinition = std::move(bonus);
    UpdateState(true);
}

void GemInstance::SetRarity(Ref<RarityDefinition> rarity) {
    _Rarity = std::move(rarity);
    UpdateState(true);
}

// The setters pass their own field by reference. Setting a mark to the value it already has
// neither dirties the gem nor reaches the listeners.
void GemInstance::SetMark(bool& mark, bool value) {
    if (mark == value) return;
    mark = value;
    UpdateState(true);
}

void GemInstance::SetIsNew(bool isNew) {
    SetMark(_IsNew, isNew);
}

void GemInstance::SetIsRecommendedForEquip(bool recommended) {
    SetMark(_IsRecommendedForEquip, recommended);
}

void GemInstance::SetIsLockedForMerge(bool locked) {
    SetMark(_IsLockedForMerge, locked);
}

void GemInstance::UpdateState(bool setDirty) {
    if (setDirty) SetDirty(DirtyFlag::OnEndOfFrame);
    // The signal exists only once StateChangeSignal() has been called; before that there is nobody
    // to tell.
    if (_stateUpdatedSignal) _stateUpdatedSignal->Dispatch(Weak<GemInstance>(this));
}

SignalWithEOF<Weak<GemInstance>>& GemInstance::StateChangeSignal() {
    // Made at the first request and then kept, so the returned reference stays valid for as long
    // as the gem lives.
    if (!_stateUpdatedSignal) _stateUpdatedSignal = std::make_unique<SignalWithEOF<Weak<GemInstance>>>();
    return *_stateUpdatedSignal;
}

Ref<GemInstance> GemInstance::GetCopy() const {
    return New<GemInstance>(_BonusDefinition, _ItemType, _Rarity);
}

bool GemInstance::CompareGem(const GemInstance* gem, bool compareType, bool compareRarity) const {
    // Definitions are compared by reference, and ids and marks play no part. Two gems that both
    // lack a bonus match on it, as null equals null.
    return gem && gem->_BonusDefinition == _BonusDefinition && (!compareType || gem->_ItemType == _ItemType) &&
           (!compareRarity || gem->_Rarity == _Rarity);
}

// A definition whose id is empty gives the same "?" as a missing one, so both parts of a gem's
// analytics id are present.
static std::string IdOrMark(const AAnalyticsDefinition* definition) {
    if (!definition) return "?";
    const std::string id = definition->GetAnalyticsID().ToString();
    return id.empty() ? "?" : id;
}

std::string GemInstance::AnalyticsID() const {
    return "g" + IdOrMark(_ItemType.Get()) + IdOrMark(_Rarity.Get());
}

VisualBundles GemInstance::GetVisuals() const {
    // The order is bonus, item type, rarity, and a missing definition adds nothing. The bonus's
    // entry points into its definition, so the list must not outlive it.
    VisualBundles visuals;
    for (const VisualBundles& part :
         {_BonusDefinition ? _BonusDefinition->GetVisuals() : VisualBundles{},
          _ItemType ? _ItemType->GetVisuals() : VisualBundles{}, _Rarity ? _Rarity->GetVisuals() : VisualBundles{}}) {
        visuals.insert(visuals.end(), part.begin(), part.end());
    }
    return visuals;
}

ModifierList GemInstance::GetRarityModifiers(Weak<IModifierProvider> provider) {
    if (!_BonusDefinition) return {};
    // A gem without a rarity counts as level 1. InstanceID() may assign an id here and dirty the
    // gem, which is why this method is not const.
    ModifierList modifiers = _BonusDefinition->GetRarityModifiers(_Rarity ? _Rarity->RarityNumber() : 1, InstanceID());
    // The bonus makes its modifiers without a provider; the copies bound to this one take their
    // places in the list.
    for (Ref<IModifier<>>& modifier : modifiers) modifier = modifier->GetCopy(provider);
    return modifiers;
}

GemInstanceReference::GemInstanceReference(Entities::GemInstance* gem)
    : _GemInstanceUniqueID(gem ? gem->InstanceID() : NONE) {
    // With this set, GetGemInstance() can return the gem even before the equipment's save owns it.
    _gemInstanceWeakRef = gem;
}

GemInstance* GemInstanceReference::GetGemInstance() const {
    // While the gem is alive, no lookup by id is needed.
    if (_gemInstanceWeakRef) return _gemInstanceWeakRef.Get();
    const auto equipment = AGame::Service<SocketedEquipmentManager>();
    if (!equipment) {
        Log::Error("SocketedEquipmentManager is not available.");
        return nullptr;
    }
    // NONE is not treated apart: it is looked up like another id, and an error is logged when
    // nothing is found. Callers that expect empty references should test the id first.
    Entities::GemInstance* gem = equipment->SaveData().TryGetGemInstance(_GemInstanceUniqueID);
    if (!gem) {
        Log::Error("Gem instance with ID {} not found", _GemInstanceUniqueID);
        return nullptr;
    }
    _gemInstanceWeakRef = gem;
    return gem;
}

}  // namespace Entities
