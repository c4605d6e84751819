/*
 * Passes a save object's requests to the storage listening on its events; with no live listener
 * both saves return false, and the async one logs an error.
 */
#include "Korrin/Saving/ASaveObject.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ASaveObject, Object) {}

bool ASaveObject::Save() {
    SaveEvent();
    return SaveEvent.LiveCount() > 0;
}

bool ASaveObject::SaveAsync(const SavedCallback& callback) {
    if (AsyncSaveEvent.LiveCount() == 0) {
        Log::Error("[{}] Async saving is not implemented!", TypeName());
        return false;
    }
    AsyncSaveEvent(callback);
    return true;
}

}  // namespace Korrin
