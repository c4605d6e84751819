#pragma once

#include <set>
#include <string>

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A class of bundles, as a parser is asked whether it reads it: `BundleType::Of<RemoteDataBundle>()`.
class BundleType {
public:
    template <class T>
    static BundleType Of() {
        return BundleType(&ThrowNull<T>);
    }
    /// Whether a bundle of this class is a T. Without an object to cast, the language's own test of a class against its
    /// bases is the catch of a pointer, which this makes with a null one.
    template <class T>
    bool Is() const {
        try {
            _throwNull();
        } catch (const T*) {
            return true;
        } catch (...) {
        }
        return false;
    }

private:
    explicit BundleType(void (*throwNull)()) : _throwNull(throwNull) {}
    template <class T>
    [[noreturn]] static void ThrowNull() {
        throw static_cast<const T*>(nullptr);
    }

    void (*_throwNull)();
};

/// A batch of remote values: keys to JSON texts. Parsers mark the keys that they take, so that the cache can tell
/// which are left.
class IRemoteDataBundle : public virtual Object {
public:
    virtual OrderedMap<std::string, std::string>& DataEntries() = 0;
    virtual std::set<std::string>& ConsumedKeys() = 0;
    /// The entries whose keys no parser has taken so far.
    virtual OrderedMap<std::string, std::string> GetUnconsumedEntries() const = 0;
    /// The bundle's own class.
    virtual BundleType GetBundleType() const = 0;
};

/// A bundle is imported once; the keys that were taken belong to that import.
class RemoteDataBundle final : public IRemoteDataBundle {
public:
    RemoteDataBundle() = default;
    explicit RemoteDataBundle(OrderedMap<std::string, std::string> entries) : _entries(std::move(entries)) {}

    OrderedMap<std::string, std::string>& DataEntries() override { return _entries; }
    std::set<std::string>& ConsumedKeys() override { return _consumed; }
    OrderedMap<std::string, std::string> GetUnconsumedEntries() const override;
    BundleType GetBundleType() const override { return BundleType::Of<RemoteDataBundle>(); }

private:
    OrderedMap<std::string, std::string> _entries;
    std::set<std::string> _consumed;
};

/// One key and its JSON text, as authoring tools write them.
struct DataEntryElement {
    REFLECTED_STRUCT(DataEntryElement);

    std::string Key;
    std::string Value;
    bool Consumed = false;  ///< Not stored.
};

}  // namespace Korrin
