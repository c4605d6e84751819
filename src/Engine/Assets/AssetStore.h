#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/ContentMistakes.h"
#include "Engine/Assets/ContentReadAhead.h"

namespace Engine {

/// What stands behind the Assets functions: the content as written, and the objects that have been made from it.
class AssetStore {
public:
    /// Where text that is in no file is said to be.
    static constexpr std::string_view ADDED_TEXT_FOLDER = "(added)/";

    static AssetStore& Current();
    static std::vector<const AssetImporter*>& Importers();
    /// The object itself if it is a `type`, else the first of its components that is, else null.
    static Object* PartOf(Object& object, const Type& type);

    /// Reads the text of every file, or takes what `readAhead` read of the same folder. Objects are made when they are
    /// first asked for.
    void Open(const std::filesystem::path& directory, ContentReadAhead* readAhead = nullptr);
    void AddText(const std::string& key, std::string_view yaml, const std::string& fileName);
    /// Disables the assets and takes them apart, since they may refer to each other in circles.
    void Close();

    const std::filesystem::path& Directory() const { return _directory; }
    ContentMistakes& Mistakes() { return _mistakes; }
    bool Exists(std::string_view key) const;
    bool IsLoaded(std::string_view key) const;
    const Type* TypeOfKey(std::string_view key);
    std::vector<std::string> KeysOf(const Type& type);
    std::vector<Ref<Asset>> Enabled() const;

    Ref<Object> Load(std::string_view key, const Type& type);
    /// Why Load gave nothing.
    std::string ExplainMissing(std::string_view key, const Type& type);
    void Enable(Asset& asset);
    void LoadAndCheckAll();
    /// Lets go of what was loaded and is held by nothing outside the store: an asset to which no one else has a Ref,
    /// and a template none of whose objects and components anyone else has a Ref to. Assets that hold only each other
    /// go together, and a Weak keeps nothing. A later load builds them again from the content, so whatever run-time
    /// state they carried is gone. Nothing goes while a load is under way. Gives the keys that were let go.
    std::vector<std::string> UnloadUnused();

    /// Takes an object that content has filled. It is enabled and checked when the outermost load ends.
    void Keep(Object& object, const SourceLocation& where);
    /// Takes note of a reference that is loaded later.
    void Expect(std::string key, const Type& type, const SourceLocation& where);

private:
    struct Entry {
        Json Written;                ///< Once built, only its Source is kept, unless other content builds on it.
        std::filesystem::path File;  ///< The file it was read from, to read again; empty for added text.
        const AssetImporter* Importer = nullptr;
        std::optional<const Type*> Class;
        bool Attempted = false;
        bool LetGo = false;  ///< Whether Written holds only its Source.
        Ref<Object> Loaded;
    };
    struct Unfinished {
        Ref<Object> Made;
        SourceLocation Where;
    };
    struct Expectation {
        std::string Key;
        const Type* Class;
        SourceLocation Where;
    };

    void AddFile(ContentReadAhead::File file);
    void AddWritten(const std::string& key, std::optional<Json> written, const std::filesystem::path& file);
    void AddEntry(const std::string& key, Entry entry);
    void AddConstants(const Json& written);
    /// Takes note of the templates that `written` builds on.
    void NoteBases(const Json& written);
    /// The content as written under that key, read again from its file if it was let go; null for none.
    const Json* WrittenOf(const std::string& key);
    /// What is built from the content written under `key` no longer needs it, unless other content builds on it.
    void LetGoOfWritten(const std::string& key, Entry& entry);
    Entry* FindLoadable(std::string_view key);
    const Type* ClassOf(const Json& written, int depth);

    void Build(const std::string& key, Entry& entry);
    void BuildWritten(const std::string& key, Entry& entry);
    void Publish(const std::string& key, Entry& entry, const Ref<Asset>& asset);
    void FinishLoading();
    /// Disables what was built from those entries and takes it apart, as Close does.
    void Unload(const std::vector<Entry*>& entries, const std::vector<Object*>& parts);
    /// Runs `action`, and reports its failure as a mistake.
    void Attempt(const SourceLocation& where, const std::function<void()>& action);

    std::filesystem::path _directory;
    std::map<std::string, Entry, std::less<>> _entries;
    std::set<std::string, std::less<>> _bases;  ///< Every key that written content builds on with `use`.
    Json _constants = Json::MakeObject();
    ContentMistakes _mistakes;
    std::vector<Ref<Object>> _kept;
    std::vector<Weak<Asset>> _enabled;
    std::deque<Unfinished> _toEnable;
    std::deque<Unfinished> _toCheck;
    std::vector<Expectation> _expectations;
    int _loadDepth = 0;
};

}  // namespace Engine
