#pragma once

#include "Korrin/Saving/DirtyFlag.h"

namespace Korrin {

/// What a storage keeps in its file: the fields that have a JSON name.
class ASaveObject : public virtual Object {
    REFLECTED(ASaveObject);

public:
    using SavedCallback = Action<ASaveObject&>;

    /// Sets every member to its default. A load comes after it, so mark a list that it fills with `Replace()`.
    virtual void WriteDefaults() = 0;
    /// Once, when the storage has been opened.
    virtual void OnInitialized() {}
    /// After every load, whether or not there was a file.
    virtual void OnLoaded() {}

    /// Writes the storage that holds the object; false when there is none.
    bool Save();
    bool SaveAsync(const SavedCallback& callback = {});

    ListenerList<> SaveEvent;
    ListenerList<SavedCallback> AsyncSaveEvent;
};

/// A save object that is written when its flag asks. The flag must not be raised while its storage is being opened.
class ASaveObjectDirty : public ASaveObject, public ADirtyFlagOwner {};

using AJsonSaveObjectDirty = ASaveObjectDirty;

}  // namespace Korrin
