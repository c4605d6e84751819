#include "Korrin/RemoteData/RemoteDataBundle.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(DataEntryElement) {
    FIELD(Key).Json("Key");
    FIELD(Value).Json("Value");
    FIELD(Consumed);
}

OrderedMap<std::string, std::string> RemoteDataBundle::GetUnconsumedEntries() const {
    OrderedMap<std::string, std::string> left;
    for (const auto& [key, text] : _entries) {
        if (!_consumed.contains(key)) left.try_emplace(key, text);
    }
    return left;
}

}  // namespace Korrin
