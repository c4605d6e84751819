/*
 * Checks a JSON file kept in the save directory: a written object reads back equal, appended
 * objects gather one to a line, and text that does not hold an object reads as empty, with one
 * error for each read.
 */
#include <gmock/gmock.h>

#include "App/StandIns/StandInFile.h"
#include "Engine/Storage/Files.h"
#include "Support/EngineTest.h"

namespace App {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr StandInFile FILE{"widget.json", "local widget's"};

class StandInFileTest : public EngineTest {};

TEST_F(StandInFileTest, WritesAnObjectThatReadsBackAsItWas) {
    EXPECT_EQ(FILE.Read().Dump(), "{}") << "no file yet";
    Json state = Json::MakeObject();
    state.Set("down", true);
    Json balances = Json::MakeObject();
    balances.Set("anonymous", 40);
    state.Set("balances", std::move(balances));
    FILE.Write(state);
    EXPECT_EQ(FILE.Path(), SaveDirectory() / "widget.json");
    EXPECT_EQ(FILE.Read().Dump(), state.Dump());
}

TEST_F(StandInFileTest, AJournalGrowsByALineForEachCall) {
    constexpr StandInFile JOURNAL{"calls.jsonl", "local caller's"};
    for (const std::string_view call : {"initialize", "event"}) {
        Json line = Json::MakeObject();
        line.Set("call", call);
        JOURNAL.Append(line);
    }
    // The last record ends in a newline too, so the next append starts on a line of its own.
    EXPECT_EQ(Files::Read(JOURNAL.Path()), "{\"call\":\"initialize\"}\n{\"call\":\"event\"}\n");
}

// A stand-in's file is its own: what it cannot read is its fault, said once as an error, and it starts again empty.
TEST_F(StandInFileTest, ABrokenFileReadsAsEmptyAndSaysWhichItIs) {
    // An object cut short, an array and a bare string: the latter two are valid JSON, so the kind
    // of the top value decides as well as the syntax.
    for (const std::string_view broken : {"{\"down\": tr", "[1, 2]", "\"text\""}) {
        Files::Write(FILE.Path(), broken);
        EXPECT_EQ(FILE.Read().Dump(), "{}") << broken;
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The local widget's file"))) << broken;
    }
}

}  // namespace
}  // namespace App
