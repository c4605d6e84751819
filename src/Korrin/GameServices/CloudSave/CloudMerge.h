#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Json/Json.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// How one path of a save's two copies comes together, whichever copy is kept.
enum class CloudMergeTake {
    /// A count that never goes down: the greater number, true over false, element by element and member by member; an
    /// element or entry that only the other copy holds is taken whole.
    Greater,
    /// A date, as text or as {"_dateTime": text}: the later one.
    Later,
    /// A list: the kept copy's elements, then those of the other that it lacks.
    Union,
    /// A list of paid transactions: as Union, and each one taken in adds what it paid to the balances, once.
    Purchases,
    /// An object whose members named by `Order` say, in turn, how far it has come (a level, then whether the next one
    /// is under way): the other copy's whole when it is further.
    Furthest,
    /// This install's ledger of what changed its balances and what they bought (entries {"k": key, "c": {currency:
    /// change}, "n": {"<save id>:<path>": rise}}): each entry that neither the cloud's copy nor the base holds is
    /// replayed on the cloud's copy, once. The balances (`Balances`, `*` standing for the currency) are the cloud's
    /// moved by those entries, never below zero; each level or count that they raise is the cloud's raised as much,
    /// or the greater rule's, whichever is more; a flag that they set, which can be bought once, is set, and where the
    /// cloud's copy has it set already, the entry's payment is made good with what it names ("g": {currency:
    /// amount}); the ledgers are joined. Applied after every other rule.
    Ledger,
};

/// One path of one save that both copies give to, instead of the kept one alone.
struct CloudMergeRule {
    REFLECTED_STRUCT(CloudMergeRule);

    std::string Key;  ///< The save id.
    /// Members by name, separated by '/'; `*` for every member of a mapping or every element of a list, by place;
    /// `Name[Field]` for a list whose elements are matched by their member Field, and `Name[Field=Value]` for the
    /// element whose Field is Value. Empty: the whole value.
    std::string Path;
    CloudMergeTake Take = CloudMergeTake::Greater;
    /// A path of the save that must hold the same value in both copies for the rule to apply, such as the week that a
    /// weekly record belongs to. Empty: always.
    std::string Same;
    /// Purchases: the mapping from transaction to {currency: amount} that each paid, beside the list.
    std::string Grants;
    /// Purchases: the path of a balance, `*` standing for the currency.
    std::string Balances;
    /// Furthest: the members that say how far an object has come, the first first.
    std::vector<std::string> Order;
};

/// One measure of a copy's progress: the numbers found at a path of a save, added up (true counts one).
struct CloudProgressMeasure {
    REFLECTED_STRUCT(CloudProgressMeasure);

    std::string Key;
    std::string Path;  ///< As a rule's.
};

/// One copy of the synchronised saves: by save id, the value as JSON.
using CloudCopy = OrderedMap<std::string, Json>;

struct CloudMergeResult {
    CloudCopy Items;
    /// Whose state the result holds, besides what the rules bring together.
    bool KeptLocal = false;
    /// What the other install's ledger entries since the base moved: balances by currency, and how many levels and
    /// counts they raised.
    OrderedMap<std::string, double> FromOther;
    double RisesFromOther = 0;
    /// What this install's purchases of something that the other install had bought meanwhile were made good with.
    OrderedMap<std::string, double> MadeGood;
};

/// Brings two copies of one player's saves together, so that nothing paid or earned on either is lost: the copy with
/// more progress is kept whole, and the rules take in the other's purchases and the counts that never go down. Pure:
/// it reads no save and no clock.
namespace CloudMerge {

/// Measure by measure, in order, the first that differs decides; when none does, the cloud's copy has as much.
bool LocalHasMoreProgress(const CloudCopy& local, const CloudCopy& cloud,
                          const std::vector<CloudProgressMeasure>& progress);
/// Keeps the copy with more progress, or the one named; a save that only one copy holds is taken from it. The base is
/// the copy that this install last read from or wrote to the cloud, as far as it is known.
CloudMergeResult Merge(const CloudCopy& local, const CloudCopy& cloud, const std::vector<CloudMergeRule>& rules,
                       const std::vector<CloudProgressMeasure>& progress, std::optional<bool> keepLocal = std::nullopt,
                       const CloudCopy& base = {});
/// A save's text as JSON. A value that travels as the text of a number or a bool is that number or bool; text that
/// is not JSON is a string.
Json Read(const std::string& text);
/// A merged value as a save's text: a string is the text itself.
std::string Write(const Json& value);

}  // namespace CloudMerge

}  // namespace Korrin
