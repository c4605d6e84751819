#include "Korrin/GameServices/CloudSave/CloudMerge.h"

#include <algorithm>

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
}

REFLECT_STRUCT(CloudProgressMeasure) {
    FIELD(Key).Required();
    FIELD(Path);
}

namespace CloudMerge {

namespace {

/// One step of a path: a member, every member or element, or a list matched by a member of its elements.
struct Step {
    enum class Kind { Member, Every, MatchBy } Is = Kind::Member;
    std::string Name;
};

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
            steps.push_back({Step::Kind::MatchBy, std::string(part.substr(bracket + 1, part.size() - bracket - 2))});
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

/// Walks both copies along the steps and brings them together at the end. What only the other copy holds on the way
/// is taken whole: it adds to the kept one without taking anything away.
void Walk(Json& kept, const Json& other, const std::vector<Step>& steps, size_t at, CloudMergeTake take) {
    if (at == steps.size()) {
        if (take == CloudMergeTake::Greater) Greater(kept, other);
        if (take == CloudMergeTake::Later) Later(kept, other);
        if (take == CloudMergeTake::Union) Union(kept, other);
        return;
    }
    const Step& step = steps[at];
    if (step.Is == Step::Kind::Member) {
        if (!kept.IsObject() || !other.IsObject()) return;
        const Json* theirs = other.Find(step.Name);
        if (!theirs) return;
        if (Json* mine = kept.Find(step.Name)) return Walk(*mine, *theirs, steps, at + 1, take);
        kept.Set(step.Name, *theirs);
        return;
    }
    if (step.Is == Step::Kind::Every) {
        if (kept.IsObject() && other.IsObject()) {
            for (const Json::Member& member : other.Members()) {
                if (Json* mine = kept.Find(member.Name)) {
                    Walk(*mine, member.Value, steps, at + 1, take);
                } else {
                    kept.Set(member.Name, member.Value);
                }
            }
        } else if (kept.IsArray() && other.IsArray()) {
            const std::vector<Json>& theirs = other.Items();
            for (size_t i = 0; i < theirs.size(); ++i) {
                if (i < kept.Items().size()) {
                    Walk(kept.Items()[i], theirs[i], steps, at + 1, take);
                } else {
                    kept.Append(theirs[i]);
                }
            }
        }
        return;
    }
    if (!kept.IsArray() || !other.IsArray()) return;
    for (const Json& theirs : other.Items()) {
        const Json* id = theirs.IsObject() ? theirs.Find(step.Name) : nullptr;
        if (!id) continue;
        const auto mine = std::ranges::find_if(kept.Items(), [&](const Json& item) {
            const Json* itsId = item.IsObject() ? item.Find(step.Name) : nullptr;
            return itsId && *itsId == *id;
        });
        if (mine != kept.Items().end()) {
            Walk(*mine, theirs, steps, at + 1, take);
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
    if (value.IsObject()) {
        for (const Json::Member& member : value.Members()) Collect(member.Value, steps, at + 1, found);
    } else if (value.IsArray()) {
        for (const Json& item : value.Items()) Collect(item, steps, at + 1, found);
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
            *balance = Json(before + paid.Value.AsDouble());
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
                       const std::vector<CloudProgressMeasure>& progress, std::optional<bool> keepLocal) {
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
        if (!mine || !theirs || !Applies(*mine, *theirs, rule)) continue;
        if (rule.Take == CloudMergeTake::Purchases) {
            Purchases(*mine, *theirs, rule);
        } else {
            Walk(*mine, *theirs, Steps(rule.Path), 0, rule.Take);
        }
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
