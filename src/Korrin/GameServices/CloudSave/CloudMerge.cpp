#include "Korrin/GameServices/CloudSave/CloudMerge.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/DateTime.h"

namespace Korrin {

REFLECT_STRUCT(CloudMergeRule) {
    FIELD(Key).Required();
    FIELD(Path);
    FIELD(Take);
    FIELD(Same);
    FIELD(Grants);
    FIELD(Balances);
    FIELD(Order);
}

REFLECT_STRUCT(CloudProgressMeasure) {
    FIELD(Key).Required();
    FIELD(Path);
}

namespace CloudMerge {

namespace {

/// One step of a path: a member, every member or element, or a list matched by a member of its elements.
struct Step {
    enum class Kind { Member, Every, MatchBy, MatchValue } Is = Kind::Member;
    std::string Name;
    std::string Value;  ///< MatchValue: what the member Name holds.
};

/// Whether an element of a list is the one that a MatchValue step names: its member holds the text, or the number
/// that the text spells.
bool Matches(const Json& item, const Step& step) {
    const Json* id = item.IsObject() ? item.Find(step.Name) : nullptr;
    if (!id) return false;
    return id->IsString() ? id->AsString() == step.Value : id->Dump() == step.Value;
}

std::vector<Step> Steps(std::string_view path) {
    std::vector<Step> steps;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        if (part == "*") {
            steps.push_back({Step::Kind::Every, {}});
            continue;
        }
        const size_t bracket = part.find('[');
        if (bracket != std::string_view::npos && part.back() == ']') {
            if (bracket > 0) steps.push_back({Step::Kind::Member, std::string(part.substr(0, bracket))});
            const std::string_view inside = part.substr(bracket + 1, part.size() - bracket - 2);
            if (const size_t equals = inside.find('='); equals != std::string_view::npos) {
                steps.push_back({Step::Kind::MatchValue, std::string(inside.substr(0, equals)),
                                 std::string(inside.substr(equals + 1))});
            } else {
                steps.push_back({Step::Kind::MatchBy, std::string(inside)});
            }
            continue;
        }
        steps.push_back({Step::Kind::Member, std::string(part)});
    }
    return steps;
}

std::optional<DateTime> DateOf(const Json& value) {
    if (value.IsString()) return DateTime::Parse(value.AsString());
    if (const Json* text = value.IsObject() ? value.Find("_dateTime") : nullptr; text && text->IsString())
        return DateTime::Parse(text->AsString());
    return std::nullopt;
}

bool Contains(const std::vector<Json>& items, const Json& item) {
    return std::ranges::find(items, item) != items.end();
}

void Greater(Json& kept, const Json& other) {
    if (kept.IsNumber() && other.IsNumber()) {
        if (other.AsDouble() > kept.AsDouble()) kept = other;
    } else if (kept.IsBool() && other.IsBool()) {
        if (other.AsBool()) kept = other;
    } else if (kept.IsArray() && other.IsArray()) {
        std::vector<Json>& items = kept.Items();
        const std::vector<Json>& theirs = other.Items();
        for (size_t i = 0; i < theirs.size(); ++i) {
            if (i < items.size()) {
                Greater(items[i], theirs[i]);
            } else {
                items.push_back(theirs[i]);
            }
        }
    } else if (kept.IsObject() && other.IsObject()) {
        for (const Json::Member& member : other.Members()) {
            if (Json* mine = kept.Find(member.Name)) {
                Greater(*mine, member.Value);
            } else {
                kept.Set(member.Name, member.Value);
            }
        }
    } else if (kept.IsNull() && !other.IsNull()) {
        kept = other;
    }
}

void Later(Json& kept, const Json& other) {
    const std::optional<DateTime> theirs = DateOf(other);
    if (!theirs) return;
    const std::optional<DateTime> mine = DateOf(kept);
    if (!mine || *theirs > *mine) kept = other;
}

void Union(Json& kept, const Json& other) {
    if (!kept.IsArray() || !other.IsArray()) return;
    for (const Json& item : other.Items()) {
        if (!Contains(kept.Items(), item)) kept.Append(item);
    }
}

/// How far a member says an object has come: a number as it stands, a flag as one or none.
double Progress(const Json& object, const std::string& member) {
    const Json* value = object.IsObject() ? object.Find(member) : nullptr;
    if (!value) return 0;
    if (value->IsNumber()) return value->AsDouble();
    return value->IsBool() && value->AsBool() ? 1 : 0;
}

void Furthest(Json& kept, const Json& other, const std::vector<std::string>& order) {
    if (!kept.IsObject() || !other.IsObject()) return;
    for (const std::string& member : order) {
        const double mine = Progress(kept, member);
        const double theirs = Progress(other, member);
        if (theirs > mine) kept = other;
        if (theirs != mine) return;
    }
}

/// Walks both copies along the steps and brings them together at the end. What only the other copy holds on the way
/// is taken whole: it adds to the kept one without taking anything away.
void Walk(Json& kept, const Json& other, const std::vector<Step>& steps, size_t at, const CloudMergeRule& rule) {
    if (at == steps.size()) {
        if (rule.Take == CloudMergeTake::Greater) Greater(kept, other);
        if (rule.Take == CloudMergeTake::Later) Later(kept, other);
        if (rule.Take == CloudMergeTake::Union) Union(kept, other);
        if (rule.Take == CloudMergeTake::Furthest) Furthest(kept, other, rule.Order);
        return;
    }
    const Step& step = steps[at];
    if (step.Is == Step::Kind::Member) {
        if (!kept.IsObject() || !other.IsObject()) return;
        const Json* theirs = other.Find(step.Name);
        if (!theirs) return;
        if (Json* mine = kept.Find(step.Name)) return Walk(*mine, *theirs, steps, at + 1, rule);
        kept.Set(step.Name, *theirs);
        return;
    }
    if (step.Is == Step::Kind::Every) {
        if (kept.IsObject() && other.IsObject()) {
            for (const Json::Member& member : other.Members()) {
                if (Json* mine = kept.Find(member.Name)) {
                    Walk(*mine, member.Value, steps, at + 1, rule);
                } else {
                    kept.Set(member.Name, member.Value);
                }
            }
        } else if (kept.IsArray() && other.IsArray()) {
            const std::vector<Json>& theirs = other.Items();
            for (size_t i = 0; i < theirs.size(); ++i) {
                if (i < kept.Items().size()) {
                    Walk(kept.Items()[i], theirs[i], steps, at + 1, rule);
                } else {
                    kept.Append(theirs[i]);
                }
            }
        }
        return;
    }
    if (!kept.IsArray() || !other.IsArray()) return;
    if (step.Is == Step::Kind::MatchValue) {
        const auto theirs = std::ranges::find_if(other.Items(), [&](const Json& item) { return Matches(item, step); });
        if (theirs == other.Items().end()) return;
        const auto mine = std::ranges::find_if(kept.Items(), [&](const Json& item) { return Matches(item, step); });
        if (mine == kept.Items().end()) return kept.Append(*theirs);
        return Walk(*mine, *theirs, steps, at + 1, rule);
    }
    for (const Json& theirs : other.Items()) {
        const Json* id = theirs.IsObject() ? theirs.Find(step.Name) : nullptr;
        if (!id) continue;
        const auto mine = std::ranges::find_if(kept.Items(), [&](const Json& item) {
            const Json* itsId = item.IsObject() ? item.Find(step.Name) : nullptr;
            return itsId && *itsId == *id;
        });
        if (mine != kept.Items().end()) {
            Walk(*mine, theirs, steps, at + 1, rule);
        } else {
            kept.Append(theirs);
        }
    }
}

/// Every value that the steps reach.
void Collect(const Json& value, const std::vector<Step>& steps, size_t at, std::vector<const Json*>& found) {
    if (at == steps.size()) {
        found.push_back(&value);
        return;
    }
    const Step& step = steps[at];
    if (step.Is == Step::Kind::Member) {
        if (const Json* member = value.IsObject() ? value.Find(step.Name) : nullptr)
            Collect(*member, steps, at + 1, found);
        return;
    }
    // An object that holds the member itself is tested as it stands: the week that a flag of it belongs to.
    if (step.Is == Step::Kind::MatchValue && value.IsObject() && value.Find(step.Name)) {
        if (Matches(value, step)) Collect(value, steps, at + 1, found);
        return;
    }
    if (value.IsObject()) {
        for (const Json::Member& member : value.Members()) Collect(member.Value, steps, at + 1, found);
    } else if (value.IsArray()) {
        for (const Json& item : value.Items()) {
            if (step.Is != Step::Kind::MatchValue || Matches(item, step)) Collect(item, steps, at + 1, found);
        }
    }
}

const Json* Find(const Json& root, std::string_view path) {
    std::vector<const Json*> found;
    Collect(root, Steps(path), 0, found);
    return found.empty() ? nullptr : found.front();
}

/// The member at a path of plain names, made where it is missing; null where something else stands in the way.
Json* Make(Json& root, std::string_view path) {
    Json* at = &root;
    for (const Step& step : Steps(path)) {
        if (step.Is != Step::Kind::Member || !at->IsObject()) return nullptr;
        Json* next = at->Find(step.Name);
        at = next ? next : &at->Set(step.Name, Json::MakeObject());
    }
    return at;
}

double Sum(const Json& value) {
    if (value.IsNumber()) return value.AsDouble();
    if (value.IsBool()) return value.AsBool() ? 1 : 0;
    double sum = 0;
    if (value.IsArray()) {
        for (const Json& item : value.Items()) sum += Sum(item);
    } else if (value.IsObject()) {
        for (const Json::Member& member : value.Members()) sum += Sum(member.Value);
    }
    return sum;
}

double Measure(const CloudCopy& copy, const CloudProgressMeasure& measure) {
    const Json* item = copy.Find(measure.Key);
    if (!item) return 0;
    std::vector<const Json*> found;
    Collect(*item, Steps(measure.Path), 0, found);
    double sum = 0;
    for (const Json* value : found) sum += Sum(*value);
    return sum;
}

/// A number written as the one it replaces was: an integer stays an integer while it is whole, so that a count or a
/// whole balance never reads back as a fraction.
Json Number(double value, const Json* was) {
    const bool whole = std::trunc(value) == value && std::abs(value) < 9.0e15;
    if (whole && (!was || was->IsInteger() || !was->IsNumber())) return Json(Math::TruncateToInt64(value));
    return Json(value);
}

/// The transactions that only the other copy holds join the kept list, and what each paid joins the balances.
void Purchases(Json& kept, const Json& other, const CloudMergeRule& rule) {
    const Json* theirs = Find(other, rule.Path);
    if (!theirs || !theirs->IsArray()) return;
    Json* mine = Make(kept, rule.Path);
    if (!mine) return;
    if (mine->IsObject() && mine->Members().empty()) *mine = Json::MakeArray();
    if (!mine->IsArray()) return;
    const Json* theirGrants = rule.Grants.empty() ? nullptr : Find(other, rule.Grants);
    for (const Json& transaction : theirs->Items()) {
        if (Contains(mine->Items(), transaction)) continue;
        mine->Append(transaction);
        const Json* grant = theirGrants && theirGrants->IsObject() && transaction.IsString()
                                ? theirGrants->Find(transaction.AsString())
                                : nullptr;
        if (!grant || !grant->IsObject()) continue;
        if (Json* grants = Make(kept, rule.Grants); grants && grants->IsObject())
            grants->Set(transaction.AsString(), *grant);
        for (const Json::Member& paid : grant->Members()) {
            if (!paid.Value.IsNumber() || rule.Balances.empty()) continue;
            std::string path = rule.Balances;
            if (const size_t star = path.find('*'); star != std::string::npos) path.replace(star, 1, paid.Name);
            Json* balance = Make(kept, path);
            if (!balance) continue;
            const double before = balance->IsNumber() ? balance->AsDouble() : 0;
            *balance = Number(before + paid.Value.AsDouble(), balance);
        }
    }
}

const std::vector<Json>* EntriesAt(const CloudCopy& copy, const CloudMergeRule& rule) {
    const Json* save = copy.Find(rule.Key);
    const Json* list = save ? Find(*save, rule.Path) : nullptr;
    return list && list->IsArray() ? &list->Items() : nullptr;
}

std::set<std::string> KeysOf(const std::vector<Json>* entries) {
    std::set<std::string> keys;
    if (!entries) return keys;
    for (const Json& entry : *entries) {
        if (const Json* key = entry.IsObject() ? entry.Find("k") : nullptr; key && key->IsString())
            keys.insert(key->AsString());
    }
    return keys;
}

/// The entries that are neither in one of the sets nor in the other.
std::vector<const Json*> Unknown(const std::vector<Json>* entries, const std::set<std::string>& first,
                                 const std::set<std::string>& second) {
    std::vector<const Json*> found;
    if (!entries) return found;
    for (const Json& entry : *entries) {
        const Json* key = entry.IsObject() ? entry.Find("k") : nullptr;
        if (!key || !key->IsString() || first.contains(key->AsString()) || second.contains(key->AsString())) continue;
        found.push_back(&entry);
    }
    return found;
}

/// Each member's numbers of a member of the entries, added up: "c" for balances, "n" for rises.
OrderedMap<std::string, double> Totals(const std::vector<const Json*>& entries, std::string_view member) {
    OrderedMap<std::string, double> totals;
    for (const Json* entry : entries) {
        const Json* changes = entry->Find(member);
        if (!changes || !changes->IsObject()) continue;
        for (const Json::Member& change : changes->Members()) {
            if (change.Value.IsNumber()) totals[change.Name] += change.Value.AsDouble();
        }
    }
    return totals;
}

std::string BalancePath(const CloudMergeRule& rule, const std::string& currency) {
    std::string path = rule.Balances;
    if (const size_t star = path.find('*'); star != std::string::npos) path.replace(star, 1, currency);
    return path;
}

/// Where a rise's `<save id>:<path>` stands in the cloud's copy and in the result; both null where the cloud lacks it,
/// since then the other rules took it whole from this install's copy.
std::pair<const Json*, Json*> Locate(CloudMergeResult& result, const CloudCopy& cloud, const std::string& where) {
    const size_t colon = where.find(':');
    if (colon == std::string::npos) return {};
    const std::string key = where.substr(0, colon);
    const std::string path = where.substr(colon + 1);
    const Json* cloudItem = cloud.Find(key);
    const Json* before = cloudItem ? Find(*cloudItem, path) : nullptr;
    Json* item = result.Items.Find(key);
    Json* after = item && before ? const_cast<Json*>(Find(*item, path)) : nullptr;
    return after ? std::pair{before, after} : std::pair<const Json*, Json*>{};
}

/// The flags that the entries set, which can be had once: each is set, and an entry whose flag the cloud's copy has
/// set already, since the other install bought it too, is made good with what it names. Answers what that came to.
OrderedMap<std::string, double> SetOnce(CloudMergeResult& result, const CloudCopy& cloud,
                                        const std::vector<const Json*>& entries) {
    OrderedMap<std::string, double> madeGood;
    for (const Json* entry : entries) {
        const Json* rises = entry->Find("n");
        if (!rises || !rises->IsObject()) continue;
        bool boughtTwice = false;
        for (const Json::Member& rise : rises->Members()) {
            const auto [before, after] = Locate(result, cloud, rise.Name);
            if (!after || !before->IsBool()) continue;
            boughtTwice |= before->AsBool();
            *after = Json(true);
        }
        if (!boughtTwice) continue;
        for (const auto& [currency, amount] : Totals({entry}, "g")) madeGood[currency] += amount;
    }
    return madeGood;
}

/// Replays on the cloud's copy what this install's ledger holds and the cloud's does not, as the rule says.
void Replay(CloudMergeResult& result, const CloudCopy& local, const CloudCopy& cloud, const CloudCopy& base,
            const CloudMergeRule& rule) {
    const std::vector<Json>* mine = EntriesAt(local, rule);
    Json* save = result.Items.Find(rule.Key);
    // A copy of a build that kept no ledger is merged by the other rules alone.
    if (!mine || !save) return;
    const std::vector<Json>* theirs = EntriesAt(cloud, rule);
    const std::set<std::string> inBase = KeysOf(EntriesAt(base, rule));
    const std::vector<const Json*> replayed = Unknown(mine, KeysOf(theirs), inBase);
    const std::vector<const Json*> fromOther = Unknown(theirs, KeysOf(mine), inBase);
    result.FromOther = Totals(fromOther, "c");
    for (const auto& [path, rise] : Totals(fromOther, "n")) result.RisesFromOther += rise;

    if (Json* list = Make(*save, rule.Path)) {
        Json joined = Json::MakeArray(theirs ? *theirs : std::vector<Json>{});
        for (const Json* entry : replayed) joined.Append(*entry);
        *list = std::move(joined);
    }
    // The cloud's balances, moved by what this install did since and by what its purchases were made good with.
    const Json* cloudSave = cloud.Find(rule.Key);
    OrderedMap<std::string, double> balances = Totals(replayed, "c");
    result.MadeGood = SetOnce(result, cloud, replayed);
    for (const auto& [currency, amount] : result.MadeGood) balances[currency] += amount;
    if (const Json* pockets = cloudSave ? Find(*cloudSave, rule.Balances.substr(0, rule.Balances.find('*'))) : nullptr;
        pockets && pockets->IsObject()) {
        for (const Json::Member& pocket : pockets->Members()) balances[pocket.Name] += 0;
    }
    for (const auto& [currency, change] : balances) {
        const std::string path = BalancePath(rule, currency);
        const Json* before = cloudSave ? Find(*cloudSave, path) : nullptr;
        Json* balance = Make(*save, path);
        if (!balance) continue;
        *balance = Number(std::max(0.0, (before && before->IsNumber() ? before->AsDouble() : 0) + change), before);
    }
    // Levels and counts: the cloud's, raised by what this install bought since.
    for (const auto& [where, rise] : Totals(replayed, "n")) {
        const auto [before, after] = Locate(result, cloud, where);
        if (!after) continue;
        if (before->IsNumber() && after->IsNumber()) {
            *after = Number(std::max(after->AsDouble(), before->AsDouble() + rise), before);
        } else if (const std::optional<DateTime> date = DateOf(*before)) {
            // A time that was bought runs on from the cloud's: a second membership from the end of the first.
            const DateTime runsOn = date->AddSeconds(rise);
            Json moved = Json(runsOn.ToIsoString());
            if (before->IsObject()) {
                moved = *before;
                moved.Set("_dateTime", runsOn.ToIsoString());
            }
            Later(*after, moved);
        }
    }
}

bool Applies(const Json& kept, const Json& other, const CloudMergeRule& rule) {
    if (rule.Same.empty()) return true;
    const Json* mine = Find(kept, rule.Same);
    const Json* theirs = Find(other, rule.Same);
    return mine && theirs && *mine == *theirs;
}

}  // namespace

bool LocalHasMoreProgress(const CloudCopy& local, const CloudCopy& cloud,
                          const std::vector<CloudProgressMeasure>& progress) {
    for (const CloudProgressMeasure& measure : progress) {
        const double mine = Measure(local, measure);
        const double theirs = Measure(cloud, measure);
        if (mine != theirs) return mine > theirs;
    }
    return false;
}

CloudMergeResult Merge(const CloudCopy& local, const CloudCopy& cloud, const std::vector<CloudMergeRule>& rules,
                       const std::vector<CloudProgressMeasure>& progress, std::optional<bool> keepLocal,
                       const CloudCopy& base) {
    CloudMergeResult result;
    result.KeptLocal = keepLocal.value_or(LocalHasMoreProgress(local, cloud, progress));
    const CloudCopy& kept = result.KeptLocal ? local : cloud;
    const CloudCopy& other = result.KeptLocal ? cloud : local;
    result.Items = kept;
    for (const auto& [key, value] : other) {
        if (!result.Items.contains(key)) result.Items.emplace(key, value);
    }
    for (const CloudMergeRule& rule : rules) {
        Json* mine = result.Items.Find(rule.Key);
        const Json* theirs = other.Find(rule.Key);
        if (rule.Take == CloudMergeTake::Ledger || !mine || !theirs || !Applies(*mine, *theirs, rule)) continue;
        if (rule.Take == CloudMergeTake::Purchases) {
            Purchases(*mine, *theirs, rule);
        } else {
            Walk(*mine, *theirs, Steps(rule.Path), 0, rule);
        }
    }
    for (const CloudMergeRule& rule : rules) {
        if (rule.Take == CloudMergeTake::Ledger) Replay(result, local, cloud, base, rule);
    }
    return result;
}

Json Read(const std::string& text) {
    try {
        return Json::Parse(text);
    } catch (const JsonException&) {
        return Json(text);
    }
}

std::string Write(const Json& value) {
    return value.IsString() ? value.AsString() : value.Dump();
}

}  // namespace CloudMerge

}  // namespace Korrin
