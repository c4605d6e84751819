/*
 * Exercises the helpers around saving: moving a save to a new key, listing save folders, the queue
 * that loads storages one after another, and tables of tab-separated text. The migration and queue
 * tests share one small save object, while the table tests share a row type whose three fields
 * each carry different column marks. Expected failures show up either as log lines, collected with
 * TakeWarnings and TakeErrors, or as exceptions.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Files.h"
#include "Korrin/Authoring/ToolAnnotations.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Saving/JsonDataStorage.h"
#include "Korrin/Saving/Storage/DataStorageUtils.h"
#include "Korrin/Saving/Storage/JSDataStorage.h"
#include "Korrin/Saving/Storage/LoadingUtility.h"
#include "Korrin/Serialization/TSVSerializer.h"

namespace Korrin {
namespace {

struct Purse final : ASaveObject {
    REFLECTED(Purse);

public:
    void WriteDefaults() override { Coins = 0; }

    int Coins = 0;
};

REFLECT(Purse, ASaveObject) {
    FIELD(Coins);
}

struct TableRow {
    REFLECTED_STRUCT(TableRow);

    std::string Name;
    float Speed = 0;
    bool Flies = false;
};

REFLECT_STRUCT(TableRow) {
    FIELD(Name).With(TSVColumnNameAttribute("Who")).With(TSVImportExportAttribute(8, true, ImportMethod::Populate));
    FIELD(Speed).With(TSVColumnNameAttribute("Pace"));
    FIELD(Flies).With(TSVColumnNameAttribute(""));  // the default name: no column of its own
}

using SaveToolsTest = KorrinTest;

TEST_F(SaveToolsTest, AMigratedSaveOpensWithItsNewKey) {
    using namespace DataStorageUtils;
    // The one character of the second string lands behind the first character of the first string,
    // and the rest follows.
    EXPECT_EQ(AddStrings("abc", "1"), "a1bc");
    // No file exists yet, so this is refused with a warning; loading a missing file further down
    // logs an error instead.
    EXPECT_FALSE(TryToMigrateAndSave("purse", "old", "new"));
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(fmt::format(
                                    "[DataStorageUtils] TryToMigrate - File at '{}' does not exist - file will not be "
                                    "migrated",
                                    GetFilePath("purse.dat"))));
    EXPECT_FALSE(LoadData("/purse.dat", false));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(fmt::format("[DataStorageUtils] LoadData - File \"{}\" not found",
                                                               GetSaveFolderPath("/purse.dat"))));
    // The old file is locked with a key made from the password and the device. After the migration
    // the password "new" alone opens it.
    SaveData("/purse.dat", false, R"({"Coins":7})", GetSaveKeyWithDeviceID("old"));
    SaveData("/junk.dat", false, "not a cipher");
    // The file exists but does not decrypt, so it is refused and, as the folder listing below
    // shows, leaves no copy among the old ones.
    EXPECT_FALSE(TryToMigrateAndSave("junk", "old", "new"));
    EXPECT_TRUE(TryToMigrateAndSave("purse", "old", "new"));
    // Without the force argument a save migrates once; the second call is refused.
    EXPECT_FALSE(TryToMigrateAndSave("purse", "old", "new"));
    EXPECT_EQ(GetAvailableSaveFiles("/_BKP_OLD_"), std::vector<std::string>{"purse.dat"});
    EXPECT_EQ(JSDataStorage<Purse>::Open({.SaveID = "purse", .Password = "new"})->Data().Coins, 7);

    // Forced, a later device-keyed file replaces the kept one.
    SaveData("/purse.dat", false, R"({"Coins":9})", GetSaveKeyWithDeviceID("old"));
    EXPECT_TRUE(TryToMigrateAndSave("purse", "old", "new", true));
    EXPECT_EQ(ReadData(GetFilePath("purse.dat", "/_BKP_OLD_"), GetSaveKeyWithDeviceID("old"), false), R"({"Coins":9})");
    EXPECT_EQ(JSDataStorage<Purse>::Open({.SaveID = "purse", .Password = "new"})->Data().Coins, 9);
}

TEST_F(SaveToolsTest, OnlyAFolderThatExistsHasAListOfFiles) {
    using namespace DataStorageUtils;
    // No value means that there is no such folder, an empty list that the folder holds nothing.
    EXPECT_EQ(GetAvailableSaveFiles("/nowhere"), std::nullopt);
    Files::CreateFolder(GetSaveFolderPath("/empty"));
    EXPECT_EQ(GetAvailableSaveFiles("/empty"), std::vector<std::string>{});
    EXPECT_EQ(GetAvailableFiles(GetSaveFolderPath("/empty")), std::vector<std::string>{});
}

TEST_F(SaveToolsTest, TheQueueGoesPastARefusalAndWritesFirstSaves) {
    std::string finished;
    for (const std::string id : {"a", "busy", "c"}) {
        // AutoLoad is off so that opening does not read the file and the queue does the loading.
        const auto storage =
            JsonDataStorage<Purse>::Open({.SaveID = id, .AutoLoad = false, .Serializer = New<JsonSerializer>()});
        // This storage already has a load of its own under way when the queue reaches it, so the
        // queued one is refused. Its callback never runs, and the queue must still go on to "c".
        if (id == "busy") LoadingUtility::StartOrEnqueueAction([storage] { storage->LoadAsync(); });
        LoadingUtility::Load(*storage, {Self(), [&finished, id] { finished += id; }});
    }
    EXPECT_EQ(LoadingUtility::NumProcessesRunning(), 1);
    RunFrames(10);
    EXPECT_EQ(finished, "ac");
    // Nothing was ever saved under "c": loading it wrote the file.
    EXPECT_TRUE(ADataStorage::Exists("c", "dat"));
}

TEST_F(SaveToolsTest, ATableFillsAndShortensItsList) {
    std::vector<TableRow> rows{{"Wisp", 1.5f}, {"Bat", 2}, {"Slug", 3}};
    // Flies has an empty column name and is left out of the written table.
    EXPECT_EQ(TSVSerializer::Serialize(rows), "Who\tPace\nWisp\t1.5\nBat\t2\nSlug\t3\n");
    // Columns are matched by header: Other is ignored, and Flies is found by its field name. The
    // short row "5" sets the speed alone. The blank line ends the table, so "6" is not read and
    // Slug is dropped. Names stay, as there is no Who column.
    TSVSerializer::Populate("Pace\tOther\tFlies\r\n4.25\tx\tTrue\r\n5\r\n\r\n6", rows);
    EXPECT_EQ(TSVSerializer::Serialize(rows), "Who\tPace\nWisp\t4.25\nBat\t5\n");
    EXPECT_TRUE(rows[0].Flies);
    // Blank text, headers that match no field, and a cell that is not a number.
    for (const char* text : {" ", "Other\n1", "Pace\nfast"})
        EXPECT_THROW(TSVSerializer::Deserialize<TableRow>(text), Exception);
    EXPECT_THAT([] { TSVSerializer::Deserialize<TableRow>("Other\tElse\n1"); },
                testing::ThrowsMessage<Exception>(
                    testing::StrEq("No matching headers found! Expected headers:\n\nWho\nPace\nFlies")));
    EXPECT_TRUE(TSVSerializer::Populate("Pace", rows).empty()) << "a header row alone empties the list";
    // With true the mapping holds the columns that are written; with false it also has the fields
    // that can only be read, under their own names.
    EXPECT_THAT(TSVSerializer::GetColumnNamesMapping<TableRow>(true).Keys(), testing::ElementsAre("Who", "Pace"));
    const auto mapping = TSVSerializer::GetColumnNamesMapping<TableRow>(false);
    EXPECT_THAT(mapping.Keys(), testing::ElementsAre("Who", "Pace", "Flies"));
    const std::vector<std::string> headers{"Flies", "Other"};
    // The result has one entry for each header, in the order of the headers, and null where no
    // field matches.
    EXPECT_THAT(TSVSerializer::HeadersToFields<TableRow>(headers, mapping),
                testing::ElementsAre(mapping.at("Flies"), nullptr));
}

// The marks on a field: its column, and how the editor imports it.
TEST_F(SaveToolsTest, AFieldsTableMarksAreFoundByTheirKind) {
    const Field& name = TypeOf<TableRow>().Own().Fields.front();
    const auto* column = name.Attributes.Find<TSVColumnNameAttribute>();
    ASSERT_TRUE(column);
    EXPECT_EQ(*column, TSVColumnNameAttribute("Who"));
    EXPECT_EQ(column->GetHashCode(), TSVColumnNameAttribute("Who").GetHashCode());
    // The search also finds derived attributes: the field carries a TSVImportExportAttribute and
    // is asked for the base type.
    const auto* import = name.Attributes.Find<AImportExportAttribute>();
    ASSERT_TRUE(import);
    EXPECT_EQ(import->TextAreaLines, 8);
    EXPECT_TRUE(import->HideOriginalField);
    EXPECT_EQ(import->ImportMethod, ImportMethod::Populate);
    EXPECT_FALSE(TypeOf<TableRow>().Own().Fields.back().Attributes.Find<AImportExportAttribute>());
}

}  // namespace
}  // namespace Korrin
