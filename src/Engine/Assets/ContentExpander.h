#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Assets/ContentMistakes.h"

namespace Engine {

/// Turns content as it was written into content as it is meant: parameters and constants filled in, and everything
/// that builds on another file with `use` merged with it. It works on trees alone and knows no types.
class ContentExpander {
public:
    /// Gives the tree written under a key, or null.
    using FindWritten = std::function<const Json*(const std::string& key)>;

    ContentExpander(FindWritten findWritten, const Json& constants, ContentMistakes& mistakes)
        : _findWritten(std::move(findWritten)), _constants(constants), _mistakes(mistakes) {}

    Json Expand(const std::string& key) { return ExpandFile(key, {}, {}); }

private:
    Json ExpandFile(const std::string& key, const Json& arguments, const SourceLocation& user);
    Json BindParameters(const std::string& key, const Json& declared, const Json& arguments);

    /// False when the value stands for a parameter that is null, and so is to be left out.
    bool Substitute(Json& node, const Json& parameters);
    std::string Interpolate(const Json& node, const Json& parameters);
    std::optional<Json> LookUp(std::string_view name, const Json& parameters, const SourceLocation& where);

    void ResolveUses(Json& node);
    void Merge(Json& base, Json overlay);
    void MergeComponents(Json& base, Json added);
    void MergeChild(Json& base, Json child);

    FindWritten _findWritten;
    const Json& _constants;
    ContentMistakes& _mistakes;
    std::vector<std::string> _filesInUse;
    int _constantDepth = 0;
};

}  // namespace Engine
