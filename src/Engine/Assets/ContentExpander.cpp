/*
 * Expands one content tree by copying what was written under a key, binding its parameters,
 * replacing the placeholders and then merging in the files named by `use`. ExpandFile and
 * ResolveUses call each other, so a base file is fully expanded, with the arguments from `with`,
 * before the using node is laid over it. The stack of files in use stops cycles between files, and
 * a depth counter stops cycles between constants. Mistakes are reported and expansion goes on with
 * what is left.
 */
#include "Engine/Assets/ContentExpander.h"

#include <algorithm>
#include <cctype>

#include "Engine/Format/Strings.h"

namespace Engine {
namespace {

constexpr int MAX_CONSTANT_DEPTH = 8;

// True when the whole text is one name, as in "$size". Such text is replaced by the value itself
// and keeps its type, while "$5" or "$a-b" is left to Interpolate.
bool IsPlaceholder(std::string_view text) {
    const auto isNameCharacter = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1])) &&
           std::ranges::all_of(text.substr(1), isNameCharacter);
}

bool IsScalar(const Json& node) {
    return !node.IsNull() && !node.IsArray() && !node.IsObject();
}

std::string TextOf(const Json& node) {
    return IsScalar(node) ? node.AsString() : "";
}

Json Take(Json& mapping, std::string_view name) {
    Json member = mapping[name];
    mapping.Remove(name);
    return member;
}

/// The written object at a path of names below `object`; "" and "." are the object itself.
Json* FindChild(Json& object, std::string_view path) {
    if (path.empty() || path == ".") return &object;
    Json* children = object.Find("children");
    if (!children || !children->IsArray()) return nullptr;
    const size_t slash = path.find('/');
    for (Json& child : children->Items()) {
        if (!child.IsObject() || TextOf(child["name"]) != path.substr(0, slash)) continue;
        // Only the first child with a matching name is followed: "a/b" looks for "b" in the first
        // "a" and does not go on to a second "a".
        return slash == std::string_view::npos ? &child : FindChild(child, path.substr(slash + 1));
    }
    return nullptr;
}

Json& ListIn(Json& mapping, std::string_view name) {
    Json* list = mapping.Find(name);
    return list && list->IsArray() ? *list : mapping.Set(name, Json::MakeArray());
}

}  // namespace

Json ContentExpander::ExpandFile(const std::string& key, const Json& arguments, const SourceLocation& user) {
    const Json* written = _findWritten(key);
    if (!written) {
        _mistakes.Report(user, fmt::format("there is no file '{}' to build on", key));
        return {};
    }
    // The stack holds the files now being expanded. If a uses b and b uses a, the second request
    // for a finds it there and reports "a > b > a".
    if (std::ranges::find(_filesInUse, key) != _filesInUse.end()) {
        _mistakes.Report(user, fmt::format("a cycle of templates: {} > {}", Strings::Join(_filesInUse, " > "), key));
        return {};
    }

    // Work is done on a copy, since the written tree belongs to the finder and may be expanded
    // again with other arguments.
    Json node = *written;
    // The declarations are taken out first, so that they neither stay in the result nor have their
    // defaults substituted as ordinary content.
    const Json parameters = BindParameters(key, Take(node, "params"), arguments);
    Substitute(node, parameters);
    _filesInUse.push_back(key);
    // Uses come after substitution, so the name of the base file and its arguments may themselves
    // contain placeholders.
    ResolveUses(node);
    _filesInUse.pop_back();
    return node;
}

Json ContentExpander::BindParameters(const std::string& key, const Json& declared, const Json& arguments) {
    for (const Json* mapping : {&declared, &arguments}) {
        if (!mapping->IsNull() && !mapping->IsObject()) _mistakes.Report(mapping->Source, "expected a mapping");
    }
    Json parameters = Json::MakeObject();
    if (arguments.IsObject()) {
        for (const auto& [name, value] : arguments.Members()) {
            if (!declared.Find(name))
                _mistakes.Report(value.Source, fmt::format("{} has no parameter '{}'", key, name));
            parameters.Set(name, value);
        }
    }
    if (declared.IsObject()) {
        // A default may speak of constants and of the parameters before it.
        for (auto [name, value] : declared.Members()) {
            // An argument that was given wins over the default even when it is null, which lets a
            // user leave out a member of the template.
            if (parameters.Find(name)) continue;
            parameters.Set(name, Substitute(value, parameters) ? value : Json());
        }
    }
    return parameters;
}

bool ContentExpander::Substitute(Json& node, const Json& parameters) {
    if (node.IsArray()) {
        // Lists and mappings are rebuilt without the entries that came out as null: [a, $x, b]
        // with a null x becomes [a, b]. A null that was written as such stays.
        std::vector<Json> items;
        for (Json& item : node.Items()) {
            if (Substitute(item, parameters)) items.push_back(std::move(item));
        }
        node.Items() = std::move(items);
    } else if (node.IsObject()) {
        std::vector<Json::Member> members;
        for (Json::Member& member : node.Members()) {
            if (Substitute(member.Value, parameters)) members.push_back(std::move(member));
        }
        node.Members() = std::move(members);
    } else if (node.IsString() && node.AsString().find('$') != std::string::npos) {
        const std::string text = node.AsString();
        Json value = IsPlaceholder(text) ? LookUp(text.substr(1), parameters, node.Source).value_or(Json())
                                         : Json(Interpolate(node, parameters));
        // A null that carries a tag is kept, because the tag still says something.
        if (value.IsNull() && value.Tag.empty()) return false;
        if (!node.Tag.empty()) value.Tag = node.Tag;
        if (value.Source.File.empty()) value.Source = node.Source;
        node = std::move(value);
    }
    return true;
}

std::string ContentExpander::Interpolate(const Json& node, const Json& parameters) {
    std::string text = node.AsString();
    // A leading "$$" stands for a plain "$": "$$5" gives "$5", and nothing else in that text is
    // filled in.
    if (text.starts_with("$$")) return text.substr(1);
    for (size_t start = 0; (start = text.find("${", start)) != std::string::npos;) {
        const size_t end = text.find('}', start);
        if (end == std::string::npos) break;
        const std::string name = text.substr(start + 2, end - start - 2);
        const std::string value = TextOf(LookUp(name, parameters, node.Source).value_or(Json()));
        text.replace(start, end + 1 - start, value);
        // Goes on behind the inserted text, so that a value containing "${" is not expanded again.
        // In "a${x}b" with x as "12", start is 1, the text becomes "a12b" and the search resumes
        // at 3.
        start += value.size();
    }
    return text;
}

std::optional<Json> ContentExpander::LookUp(std::string_view name, const Json& parameters,
                                            const SourceLocation& where) {
    // A parameter hides a constant of the same name.
    if (const Json* parameter = parameters.Find(name)) return *parameter;
    const Json* constant = _constants.Find(name);
    // A constant reached through eight others is refused, which ends the recursion when constants
    // refer to each other in a circle.
    if (!constant || _constantDepth == MAX_CONSTANT_DEPTH) {
        _mistakes.Report(where, constant ? fmt::format("the constant '{}' is made of itself", name)
                                         : fmt::format("there is no parameter or constant '{}'", name));
        return std::nullopt;
    }
    Json value = *constant;
    ++_constantDepth;
    // No parameters are passed on, so a constant can refer only to other constants.
    const bool present = Substitute(value, {});
    --_constantDepth;
    value.Source = where;
    return present ? std::optional(value) : std::nullopt;
}

void ContentExpander::ResolveUses(Json& node) {
    if (node.IsArray()) {
        for (Json& item : node.Items()) ResolveUses(item);
    }
    if (!node.IsObject()) return;

    // Members go first, so content nested in this node, including its arguments, is already
    // expanded when the base is fetched and merged.
    for (Json::Member& member : node.Members()) ResolveUses(member.Value);
    if (!node.Find("use")) return;
    const Json use = Take(node, "use");
    const Json arguments = Take(node, "with");
    Json base = ExpandFile(TextOf(use), arguments, use.Source);
    // Without a usable base the node keeps its own members, now without `use` and `with`.
    if (!base.IsObject()) return;

    // A subclass may build on a file of its base class.
    if (!node.Tag.empty()) base.Tag = node.Tag;
    Merge(base, std::move(node));
    node = std::move(base);
}

// Lays the overlay over the base. Mappings merge member by member; scalars, lists and mappings
// with a different tag replace the base whole. Only `components` and `children` lists are
// combined.
void ContentExpander::Merge(Json& base, Json overlay) {
    if (!base.IsObject() || !overlay.IsObject() || (!overlay.Tag.empty() && overlay.Tag != base.Tag)) {
        base = std::move(overlay);
        return;
    }
    base.Source = overlay.Source;
    // Children go into the slot of the template that they build on, not into the one that they declare.
    const std::optional<Json> slot = overlay.Find("slot") ? std::optional(Take(overlay, "slot")) : std::nullopt;
    for (auto& [name, value] : overlay.Members()) {
        if (name == "components" && value.IsArray()) {
            MergeComponents(ListIn(base, name), std::move(value));
        } else if (name == "children" && value.IsArray()) {
            for (Json& child : value.Items()) MergeChild(base, std::move(child));
        } else if (Json* existing = base.Find(name)) {
            Merge(*existing, std::move(value));
        } else {
            base.Set(name, std::move(value));
        }
    }
    // Set only now, because MergeChild reads the base's slot while the children are being placed.
    if (slot) base.Set("slot", *slot);
}

void ContentExpander::MergeComponents(Json& base, Json added) {
    std::vector<bool> merged(base.Items().size());
    for (Json& component : added.Items()) {
        size_t match = 0;
        while (match < merged.size() && (merged[match] || base.Items()[match].Tag != component.Tag)) ++match;
        if (match == merged.size()) {
            base.Append(std::move(component));
            continue;
        }
        merged[match] = true;
        // A component written as a bare tag changes nothing in the one it matches.
        if (!component.IsNull()) Merge(base.Items()[match], std::move(component));
    }
}

void ContentExpander::MergeChild(Json& base, Json child) {
    const Json destination = child.Find("into") ? Take(child, "into") : base["slot"];
    Json* slot = FindChild(base, TextOf(destination));
    if (!slot) {
        _mistakes.Report(destination.Source, fmt::format("the template has no object '{}'", TextOf(destination)));
        slot = &base;
    }

    if (const std::string name = TextOf(child["name"]); !name.empty()) {
        // The name is tried as a path from the template's root first and then from the slot, so an
        // overlay can reach existing objects without saying where they are.
        Json* existing = FindChild(base, name);
        if (!existing) existing = FindChild(*slot, name);
        if (existing) {
            // The name may be a path such as "arm/hand", which must not overwrite the object's own
            // name.
            child.Remove("name");
            return Merge(*existing, std::move(child));
        }
        // A path can only point at an existing object; a plain name that matches nothing makes a
        // new child.
        if (name.find('/') != std::string::npos) {
            return _mistakes.Report(child.Source, fmt::format("the template has no object '{}'", name));
        }
    }
    ListIn(*slot, "children").Append(std::move(child));
}

}  // namespace Engine
