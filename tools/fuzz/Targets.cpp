/*
 * Feeds arbitrary text to four readers: saves, content, markup and format patterns. Target::Create
 * picks one by name; its Seeds gives well-formed inputs and its Run takes one input at a time. A
 * reader may refuse an input quietly, while an exception that leaves Run counts as a find. The
 * save and format targets keep one engine for their whole life, the content target builds one for
 * each input, and the markup target needs none.
 */
#include "fuzz/Targets.h"

#include <limits>

#include "Engine/Application/Application.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Format/Format.h"
#include "Engine/Localization/Localization.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/ScratchFolder.h"
#include "Engine/Text/Markup.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Saving/ASaveObject.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/Storage/Crypt.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Fuzz {

using namespace Korrin;

namespace {

std::filesystem::path GameContent() {
    return BuildInfo::SourceDirectory() / "content";
}

/// The name of a saved class, a line break, and its JSON. What reads must also be written again, and read back.
class SaveTarget final : public Target {
public:
    SaveTarget() {
        // Loading proceeds as frames run, so they are run here until it is done, before the first
        // input arrives.
        const Task<> load = GlobalData::Load();
        while (!load.IsDone()) _application.RunFrame(0.1);
    }

    std::vector<std::string> Seeds() override {
        // The first seed is for Decrypt and the others for the JSON reader, since Run hands every
        // input to both.
        std::vector<std::string> seeds{_crypt.Encrypt("{}")};
        for (const Type* type : Type::All()) {
            if (IsSaved(type)) seeds.push_back(type->Name() + "\n" + TextOf(*type->Create()));
        }
        return seeds;
    }

    void Run(std::string_view input) override {
        _crypt.Decrypt(input);
        // Without a line break the whole input is looked up as a name, but the check below then
        // returns before lineEnd + 1 could be used as a position.
        const size_t lineEnd = input.find('\n');
        const Type* type = Type::Find(input.substr(0, lineEnd));
        if (lineEnd == input.npos || !IsSaved(type)) return;

        const Ref<Object> save = type->Create();
        // Only text that the reader accepts goes on to the round trip, in which the object is
        // written out and read into a fresh one of the same type.
        if (JsonDataStorageUtils::TryPopulate(input.substr(lineEnd + 1), *save))
            JsonDataStorageUtils::Populate(TextOf(*save), *type->Create());
        _application.RunFrame(0);
    }

private:
    // Accepts null, so the result of Type::Find can be passed straight in. CanCreate is checked
    // here because both callers go on to call Create.
    static bool IsSaved(const Type* type) {
        return type && type->CanCreate() &&
               (type->IsA(TypeOf<ASaveObject>()) || type->IsA(TypeOf<APersistentSaveNode>()));
    }
    static std::string TextOf(const Object& save) {
        return JsonDataStorageUtils::GetJsonSerializer().WriteBody(save).Dump();
    }

    // Declared before the engine, which is given its path, and so destroyed after it.
    ScratchFolder _saves;
    Application _application{
        {.ContentDirectory = GameContent(), .SaveDirectory = _saves.Path(), .Seed = 0, .VirtualClock = true}};
    Crypt<> _crypt{"password", "sixteen byte salt"};
};

/// One content file, in an engine that has no other.
class ContentTarget final : public Target {
public:
    std::vector<std::string> Seeds() override {
        std::vector<std::string> seeds;
        for (const auto& file : Files::ListRecursive(GameContent(), ".yaml"))
            seeds.push_back(Files::Read(file).value());
        return seeds;
    }

    void Run(std::string_view input) override {
        // A new engine for each input keeps one input's "File" from meeting the next. It must
        // exist before AddText is called.
        const Application application({.SaveDirectory = _saves.Path(), .Seed = 0, .VirtualClock = true});
        Assets::AddText("File", input);
        Assets::CheckAll();
    }

private:
    ScratchFolder _saves;
};

class MarkupTarget final : public Target {
public:
    std::vector<std::string> Seeds() override {
        return {"<b>a<i>b</b>c</i><u>d</u><s>e</s><br>", "<color=#ffb83d>ä<size=120%>b</size></color><size=30>c",
                "<link=\"id\">a</link> <sprite name=\"Coin\"> 1 < 2"};
    }

    void Run(std::string_view input) override {
        const Markup markup = Markup::Parse(input, 24);
        size_t reached = 0;
        for (const Markup::Run& run : markup.Runs) {
            // Each run has to begin where the last one ended: 0 to 3 and then 3 to 5 cover a text
            // of five, while a second run from 4 would leave a gap. Empty runs are allowed.
            if (run.Begin != reached || run.End < run.Begin) throw Exception("The runs leave a gap or overlap");
            if (!std::isfinite(run.Format.Scale)) throw Exception("A run has no size");
            reached = run.End;
        }
        // Catches a tail that no run covers. An empty text needs no runs, as both sides are then
        // 0.
        if (reached != markup.Plain.size()) throw Exception("The runs do not cover the text");
    }
};

/// A pattern, given the most awkward value of every kind.
class FormatTarget final : public Target {
public:
    std::vector<std::string> Seeds() override {
        return {"{0} {1,8:N0} {2,-8:0.##} {{{3:E2}}}", "#,##0.00;(0%);'none'", "d\\.hh\\:mm\\:ss\\.fff",
                "dddd, dd MMM yyyy HH:mm zzz", "{n:plural:a day|{n} days} {n:N0}"};
    }

    void Run(std::string_view input) override {
        using Real = std::numeric_limits<double>;
        // The extremes of each kind: the least int64_t has no positive counterpart, NaN equals
        // nothing, and -90061.5 seconds is minus one day, one hour, one minute and 1.5 seconds, so
        // each part of a time span is filled.
        const FormatArgument values[] = {"text",
                                         std::numeric_limits<int64_t>::min(),
                                         std::numeric_limits<uint64_t>::max(),
                                         0,
                                         -0.5f,
                                         Real::max(),
                                         Real::denorm_min(),
                                         Real::quiet_NaN(),
                                         TimeSpan::FromSeconds(-90061.5),
                                         DateTime()};
        FormatList(input, values);
        // The input becomes the text of a table entry, which the LocalizedString below looks up by
        // "Common/Entry". Each run overwrites the entry of the one before.
        _table->Entries["Entry"] = input;
        LocalizedString text("Common/Entry");
        for (const FormatArgument& value : values) {
            FormatNumber(value, input);
            text.Set("n", value).ToString();
        }
    }

private:
    Application _application{{.ContentDirectory = GameContent(), .Seed = 0, .VirtualClock = true}};
    // Must stay below _application: loading needs the running engine, and the reference is
    // released before the engine goes.
    Ref<StringTable> _table = Assets::Load<StringTable>("Strings/en/Common");
};

}  // namespace

// A name added to Target::NAMES needs a branch here, because FuzzTest uses the result for each of
// those names without checking for null.
std::unique_ptr<Target> Target::Create(std::string_view name) {
    if (name == "save") return std::make_unique<SaveTarget>();
    if (name == "content") return std::make_unique<ContentTarget>();
    if (name == "markup") return std::make_unique<MarkupTarget>();
    if (name == "format") return std::make_unique<FormatTarget>();
    return nullptr;
}

}  // namespace Fuzz
