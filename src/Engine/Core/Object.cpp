#include "Engine/Core/Object.h"

#include <fmt/format.h>

#include <cstdint>
#include <map>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/Exception.h"
#include "Engine/Core/Ref.h"

namespace Engine {

namespace Detail {

namespace {

/// The answers of every kind of cast, by target and table, in one open-addressed array: a question that the last answer
/// of its kind does not cover costs a multiplication and, nearly always, one read of a slot. It grows at half full:
/// the tables' and type names' addresses move with every build, and a fuller array makes their clusters longer.
class CastAnswers {
public:
    CastMemo Recall(const std::type_info& target, const void* table, Object& object, void* (*cast)(Object&)) {
        for (size_t index = IndexOf(&target, table);; index = (index + 1) & (_slots.size() - 1)) {
            Slot& slot = _slots[index];
            if (slot.Target == &target && slot.Table == table) return {table, slot.Offset};
            if (!slot.Target) break;
        }
        std::ptrdiff_t offset = CastMemo::NOT_ONE;
        if (const void* found = cast(object)) {
            offset = static_cast<const char*>(found) - reinterpret_cast<const char*>(&object);
        }
        if ((_count + 1) * 2 > _slots.size()) Grow();
        Place({&target, table, offset});
        ++_count;
        return {table, offset};
    }

private:
    struct Slot {
        const std::type_info* Target = nullptr;
        const void* Table = nullptr;
        std::ptrdiff_t Offset = CastMemo::NOT_ONE;
    };

    size_t IndexOf(const std::type_info* target, const void* table) const {
        const auto mixed =
            (reinterpret_cast<uint64_t>(table) ^ (reinterpret_cast<uint64_t>(target) << 17)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> _shift);
    }

    void Place(const Slot& answer) {
        size_t index = IndexOf(answer.Target, answer.Table);
        while (_slots[index].Target) index = (index + 1) & (_slots.size() - 1);
        _slots[index] = answer;
    }

    void Grow() {
        std::vector<Slot> old(_slots.size() * 2);
        old.swap(_slots);
        --_shift;
        for (const Slot& slot : old) {
            if (slot.Target) Place(slot);
        }
    }

    static constexpr int FIRST_BITS = 10;
    std::vector<Slot> _slots = std::vector<Slot>(size_t{1} << FIRST_BITS);
    int _shift = 64 - FIRST_BITS;
    size_t _count = 0;
};

}  // namespace

CastMemo RecallCast(const std::type_info& target, const void* table, Object& object, void* (*cast)(Object&)) {
    // Of each thread its own, though objects live on the main thread: a cast elsewhere must not race with it.
    thread_local CastAnswers answers;
    return answers.Recall(target, table, object, cast);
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
