#include "Engine/Core/Object.h"

#include <fmt/format.h>

#include <map>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/Exception.h"
#include "Engine/Core/Ref.h"

namespace Engine {

namespace Detail {

CastMemo RecallCast(const std::type_info& target, const void* table, Object& object, void* (*cast)(Object&)) {
    // Of each thread its own, though objects live on the main thread: a cast elsewhere must not race with it.
    using Key = std::pair<const std::type_info*, const void*>;
    const auto hash = [](const Key& key) {
        return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
    };
    thread_local std::unordered_map<Key, std::ptrdiff_t, decltype(hash)> offsets(64, hash);
    const auto [answer, isNew] = offsets.try_emplace({&target, table}, CastMemo::NOT_ONE);
    if (isNew) {
        if (const void* found = cast(object)) {
            answer->second = static_cast<const char*>(found) - reinterpret_cast<const char*>(&object);
        }
    }
    return {table, answer->second};
}

}  // namespace Detail

namespace {

constinit ObjectAccess::Slot emptySlot{nullptr, 1};

struct ObjectTable {
    std::vector<ObjectAccess::Slot> Slots{emptySlot};
    std::vector<uint32_t> Vacant;
    std::vector<Object*> Released;
};

// Never destroyed: a handle may be tested while the process is exiting.
ObjectTable& Table() {
    static ObjectTable& table = *new ObjectTable;
    return table;
}

}  // namespace

constinit ObjectAccess::Slot* ObjectAccess::Slots = &emptySlot;

void ObjectAccess::QueueForFreeing(Object& object) {
    if (!object._constructed || object._released) return;
    object._released = true;
    Table().Released.push_back(&object);
}

Object::Object() {
    ObjectTable& table = Table();
    if (table.Vacant.empty()) {
        table.Vacant.push_back(static_cast<uint32_t>(table.Slots.size()));
        table.Slots.push_back(emptySlot);
        ObjectAccess::Slots = table.Slots.data();
    }
    const uint32_t slot = table.Vacant.back();
    table.Vacant.pop_back();
    table.Slots[slot].Tenant = this;
    _identity = {slot, table.Slots[slot].Generation};
}

Object::~Object() {
    MarkDestroyed();
    ObjectAccess::Slots[_identity.Slot].Tenant = nullptr;
    Table().Vacant.push_back(_identity.Slot);
}

void Object::MarkDestroyed() {
    if (!std::exchange(_destroyed, true)) ++ObjectAccess::Slots[_identity.Slot].Generation;
}

const std::string& Object::TypeName() const {
    static std::unordered_map<std::type_index, std::string> names;
    std::string& name = names[typeid(*this)];
    if (name.empty()) name = ShortTypeName(typeid(*this));
    return name;
}

size_t Object::LiveCount() {
    return Table().Slots.size() - 1 - Table().Vacant.size();
}

std::string Object::DescribeLive() {
    std::map<std::string, int> counts;
    for (const ObjectAccess::Slot& slot : Table().Slots) {
        if (slot.Tenant) ++counts[slot.Tenant->TypeName()];
    }
    std::string text;
    for (const auto& [name, count] : counts) text += fmt::format("{}{} {}", text.empty() ? "" : ", ", count, name);
    return text;
}

void Object::FreeReleased() {
    // Freeing one object releases others, so the list grows while it is walked; a long chain costs no stack.
    std::vector<Object*>& released = Table().Released;
    for (size_t i = 0; i < released.size(); ++i) {
        Object* object = released[i];
        if (object->_owners > 0) {
            object->_released = false;
            continue;
        }
        object->MarkDestroyed();
        delete object;
    }
    released.clear();
}

void Detail::ThrowMissingObject(std::string_view typeName) {
    throw MissingObjectException("The {} is missing or has been destroyed", ShortenTypeName(typeName));
}

}  // namespace Engine
