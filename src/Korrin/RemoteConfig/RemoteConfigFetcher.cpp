/*
 * Reads single values out of RemoteDataManager's cache, and lets an updater pick one member inside
 * such a value. The reads with a callback wait for the service through AGame::WhenService and are
 * tied to their receiver, while GetValueImmediately takes only what is there now. UpdateValue gets
 * its value from the virtual GetValue, follows the key path and resolves with Success or Fail.
 * Nothing here starts a fetch.
 */
#include "Korrin/RemoteConfig/RemoteConfigFetcher.h"

#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(RemoteDataValueUpdater, Object) {
    // Older content and remote text spell them with a small letter.
    FIELD(_RemoteId).Json("RemoteId").Alias("remoteId");
    FIELD(_RemoteKeyTree).Json("RemoteKeyTree").Alias("remoteKeyTree");
}

REFLECT(RemoteConfigValueUpdater, RemoteDataValueUpdater) {}

namespace {

RemoteDataValue CachedValue(const RemoteDataManager& service, std::string_view id) {
    const Json* token = service.TryGetCachedValue(id);
    // A key that is not cached becomes an empty value, which callers tell apart with HasValue.
    return token ? RemoteDataValue::FromToken(*token) : RemoteDataValue();
}

/// The one read behind the fetcher and the updater.
void WhenCached(Object& receiver, std::string id, RemoteConfigFetcher::ValueCallback callback) {
    AGame::WhenService<RemoteDataManager>()->Then(
        &receiver, [id = std::move(id), callback = std::move(callback)](const Weak<RemoteDataManager>& service) {
            // The callback runs even when the service pointer is empty, so a waiting caller still
            // gets its answer.
            if (callback) callback(service ? CachedValue(*service, id) : RemoteDataValue());
        });
}

}  // namespace

void RemoteConfigFetcher::DoWhenFetchFinished(Object& receiver, std::function<void()> callback) {
    AGame::WhenService<RemoteDataManager>()->Then(&receiver,
                                                  [callback = std::move(callback)](const Weak<RemoteDataManager>&) {
                                                      if (callback) callback();
                                                  });
}

bool RemoteConfigFetcher::GetValue(Object& receiver, std::string id, ValueCallback callback) {
    WhenCached(receiver, std::move(id), std::move(callback));
    // Says only that the request was taken; whether a value was found shows in the callback.
    return true;
}

RemoteDataValue RemoteConfigFetcher::GetValueImmediately(std::string_view id) {
    const Weak<RemoteDataManager> service = AGame::TryGetService<RemoteDataManager>();
    return service ? CachedValue(*service, id) : RemoteDataValue();
}

void RemoteDataValueUpdater::UpdateValue(Object& receiver, RemoteUpdateResolveDelegate<RemoteDataValue> resolve,
                                         bool logWarnings) const {
    // An id that is empty or only spaces fails at once, without waiting for the service and
    // without a warning.
    if (Strings::Trim(_RemoteId).empty()) return resolve(RemoteDataValue(), RemoteUpdateResolveResult::Fail);
    // The callback carries its own copies of the id and the path, so the updater may be changed or
    // destroyed before the answer comes.
    GetValue(receiver, _RemoteId,
             [id = _RemoteId, tree = _RemoteKeyTree, resolve = std::move(resolve),
              logWarnings](const RemoteDataValue& value) {
                 if (!value.HasValue()) {
                     if (logWarnings) Log::Warning("Remote Fetch of '{}' failed", id);
                     return resolve(RemoteDataValue(), RemoteUpdateResolveResult::Fail);
                 }
                 const std::optional<RemoteDataValue> child = value.TryGetChildValue(tree);
                 // No child means that the path could not be followed, a child without a value
                 // that it ended on an empty one. Both fail, and only the warning differs.
                 if (child && child->HasValue()) return resolve(*child, RemoteUpdateResolveResult::Success);
                 if (logWarnings) {
                     // With the id "shop" and the path "offers", "price", the warning names
                     // 'shop/offers.price'.
                     const std::string path = Strings::Join(tree, ".");
                     if (!child) {
                         Log::Warning("Remote value in path: '{}/{}' does not exist or is broken!", id, path);
                     } else {
                         Log::Warning("Remote Value of '{}/{}' is Empty", id, path);
                     }
                 }
                 resolve(RemoteDataValue(), RemoteUpdateResolveResult::Fail);
             });
}

// Called by the typed UpdateValue when a value was found but does not convert to the wanted type;
// the caller then gets a default T with Fail.
void RemoteDataValueUpdater::WarnTypingFailed(const std::string& typeName) {
    Log::Warning("Typing value to {} failed!", typeName);
}

void RemoteConfigValueUpdater::GetValue(Object& receiver, const std::string& id,
                                        RemoteConfigFetcher::ValueCallback callback) const {
    WhenCached(receiver, id, std::move(callback));
}

}  // namespace Korrin
