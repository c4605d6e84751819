#pragma once

#include "Korrin/Saving/DirtyFlag.h"

namespace Korrin {

/// What can be told to write itself: a save object, which asks its storage, and the storage.
class ISavableObject : public virtual Object {
public:
    /// False when nothing was written.
    virtual bool Save() = 0;
};

class ASaveObject;

/// What a storage keeps in its file, as its storage sees it.
class ISaveObject : public virtual Object {
public:
    using SavedCallback = Action<ASaveObject&>;

    /// A storage listens here to the object's save requests.
    virtual void AddSaveListener(const Action<>& listener) = 0;
    virtual void RemoveSaveListener(const Action<>& listener) = 0;
    virtual void AddAsyncSaveListener(const Action<SavedCallback>& listener) = 0;
    virtual void RemoveAsyncSaveListener(const Action<SavedCallback>& listener) = 0;
    /// Sets every member to its default. A load comes after it, so mark a list that it fills with `Replace()`.
    virtual void WriteDefaults() = 0;
    /// False when nobody writes the object in the background.
    virtual bool SaveAsync(const SavedCallback& callback) = 0;
    /// Once, when the storage has been opened.
    virtual void OnInitialized() = 0;
    /// After every load, whether or not there was a file.
    virtual void OnLoaded() = 0;
};

/// What a storage keeps in its file: the fields that have a JSON name.
class ASaveObject : public virtual ISaveObject, public virtual ISavableObject {
    REFLECTED(ASaveObject);

public:
    void AddSaveListener(const Action<>& listener) override { SaveEvent.Add(listener); }
    void RemoveSaveListener(const Action<>& listener) override { SaveEvent.Remove(listener); }
    void AddAsyncSaveListener(const Action<SavedCallback>& listener) override { AsyncSaveEvent.Add(listener); }
    void RemoveAsyncSaveListener(const Action<SavedCallback>& listener) override { AsyncSaveEvent.Remove(listener); }

    void OnInitialized() override {}
    void OnLoaded() override {}

    /// Writes the storage that holds the object; false when there is none.
    bool Save() override;
    bool SaveAsync(const SavedCallback& callback = {}) override;

    ListenerList<> SaveEvent;
    ListenerList<SavedCallback> AsyncSaveEvent;
};

/// A save object whose flag says how soon its storage writes it. Listeners are given the object and its previous flag.
class ISaveObjectDirty : public virtual ISavableObject, public virtual IDirtyFlag {
public:
    virtual void AddDirtyFlagChangeListener(const ADirtyFlagOwner::DirtyChangeEventDelegate& listener) = 0;
    virtual void RemoveDirtyFlagChangeListener(const ADirtyFlagOwner::DirtyChangeEventDelegate& listener) = 0;
};

/// A save object that is written when its flag asks. The flag must not be raised while its storage is being opened.
class ASaveObjectDirty : public ASaveObject, public ADirtyFlagOwner, public virtual ISaveObjectDirty {
public:
    void AddDirtyFlagChangeListener(const DirtyChangeEventDelegate& listener) override {
        ADirtyFlagOwner::AddDirtyFlagChangeListener(listener);
    }
    void RemoveDirtyFlagChangeListener(const DirtyChangeEventDelegate& listener) override {
        ADirtyFlagOwner::RemoveDirtyFlagChangeListener(listener);
    }
};

/// A dirty save object written as its members that have a JSON name; the flag itself never is.
class AJsonSaveObjectDirty : public ASaveObjectDirty {};

}  // namespace Korrin
