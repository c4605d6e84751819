/*
 * Writes objects as a table of tab-separated text and reads them back, one line per object below a
 * header line. The headers are matched to reflected fields through a mapping from column name to
 * field, and Cells turns single values into text and back with the fields' own codecs. Writing
 * uses explicit column names only, while reading also accepts plain field names. The format has no
 * quoting, so a value that holds a separator is refused.
 */
#include "Korrin/Serialization/TSVSerializer.h"

#include "Engine/Format/Strings.h"
#include "Engine/Json/Json.h"
#include "Engine/Reflection/Codec.h"

namespace Korrin {

namespace TSVSerializer {
namespace {

/// Lets the codecs read and write plain values, and nothing that has fields of its own.
class Cells final : public Reader, public Writer {
public:
    // The cell is offered as text first, so "true" in a text field stays text. Only when the codec
    // refuses that is it taken as a flag or parsed as JSON, and a failure there goes to the
    // caller.
    void Read(const Field& field, void* value, const std::string& cell) {
        Replacing = true;
        try {
            field.ValueCodec->Read(Json(cell), value, *this);
        } catch (const JsonException&) {
            // Not a text, then, but a flag, a vector or a list.
            const std::optional<bool> flag = Strings::ParseBool(cell);
            field.ValueCodec->Read(flag ? Json(*flag) : Json::Parse(cell), value, *this);
        }
    }

    std::string Write(const Field& field, const void* value) {
        const Json node = field.ValueCodec->Write(value, *this);
        std::string cell = node.IsString() ? node.AsString() : node.Dump();
        // Whole numbers lose their ending, 5.0 becoming "5" while 2.5 stays. The check for a
        // number keeps a text such as "1.0" intact.
        if (node.IsNumber() && cell.ends_with(".0")) cell.resize(cell.size() - 2);
        if (cell.find_first_of("\t\r\n") != cell.npos)
            throw Exception("A value of {} would break the table", field.Name);
        return cell;
    }

private:
    [[noreturn]] static void Refuse() { throw Exception("A cell holds a plain value only"); }

    bool IsContent() const override { return true; }
    // Catches nothing, so one bad element fails the whole cell.
    bool ReadElement(const Json&, size_t, const std::function<void()>& read) override { return read(), true; }
    void ReadFields(const Json&, Instance) override { Refuse(); }
    Ref<Object> ReadObject(const Json&, const Type&, Object*) override { Refuse(); }
    Json WriteFields(Instance) override { Refuse(); }
    Json WriteObject(Object*, const Type&) override { Refuse(); }
};

// Fields are told apart by address, so the wanted one must come from this type's own description
// or a base's. The walk supplies the owner that the field's address is reckoned from; null means
// the field was not met.
void* AddressOf(const Field& wanted, const Type& type, void* row) {
    void* address = nullptr;
    type.ForEachField(row, [&](const Field& field, void* owner) {
        if (&field == &wanted) address = field.AddressIn(owner);
    });
    return address;
}

}  // namespace

Mapping GetColumnNamesMapping(const Type& type, bool explicitColumnNamesOnly) {
    Mapping mapping = type.Base() ? GetColumnNamesMapping(*type.Base(), explicitColumnNamesOnly) : Mapping();
    for (const Field& field : type.Own().Fields) {
        std::optional<std::string> name = TryGetExplicitColumnName(field);
        if (!name && !explicitColumnNamesOnly) name = TryGetFallbackColumnName(field);
        // The base's columns are already in the mapping, so a name used by both base and derived
        // type throws too.
        if (name && !mapping.emplace(*name, &field).second)
            throw Exception("{} has two columns '{}'", type.Name(), *name);
    }
    return mapping;
}

std::vector<const Field*> HeadersToFields(std::span<const std::string> headers, const Mapping& mapping) {
    std::vector<const Field*> fields;
    // An unknown header leaves a null, which keeps each index equal to its column's index. Only
    // when all are null, or there are no headers, does this throw.
    for (const std::string& header : headers) fields.push_back(mapping.GetOr(header));
    if (std::ranges::any_of(fields, std::identity())) return fields;
    throw Exception("No matching headers found! Expected headers:\n\n" + Strings::Join(mapping.Keys(), "\n"));
}

std::optional<std::string> TryGetExplicitColumnName(const Field& field) {
    const auto* attribute = field.Attributes.Find<TSVColumnNameAttribute>();
    if (!attribute || attribute->IsDefaultAttribute()) return std::nullopt;
    return attribute->ColumnName;
}

std::optional<std::string> TryGetFallbackColumnName(const Field& field) {
    return field.Name;
}

std::string WriteRows(const Type& type, std::span<void* const> rows) {
    const Mapping mapping = GetColumnNamesMapping(type, true);
    // Fields and header line come from the same keys, so cells and headers line up.
    const std::vector<const Field*> fields = HeadersToFields(mapping.Keys(), mapping);
    std::string text = Strings::Join(mapping.Keys(), "\t") + '\n';
    for (void* row : rows) {
        for (const Field* field : fields) text += Cells().Write(*field, AddressOf(*field, type, row)) + '\t';
        // Turns the tab after the row's last cell into the line end. There is at least one cell,
        // as HeadersToFields throws otherwise.
        text.back() = '\n';
    }
    return text;
}

// Asks rowAt for each row's object, counting from 0, and fills it in place. An exception leaves
// the earlier rows filled and the current one perhaps partly so.
size_t ReadRows(std::string_view text, const Type& type, const std::function<void*(size_t)>& rowAt) {
    if (Strings::IsBlank(text)) throw Exception("Input cannot be empty!");
    // Otherwise the last header and the last cell of each line would keep a carriage return.
    const std::vector<std::string> lines = Strings::Split(Strings::Replace(text, "\r\n", "\n"), '\n');
    if (lines.empty()) throw Exception("Header line not found!");
    const auto fields = HeadersToFields(Strings::Split(lines.front(), '\t'), GetColumnNamesMapping(type, false));
    size_t count = 0;
    // The first empty line ends the table: a header, two rows, an empty line and another row give
    // 2.
    for (; count + 1 < lines.size() && !lines[count + 1].empty(); ++count) {
        const std::vector<std::string> cells = Strings::Split(lines[count + 1], '\t');
        void* row = rowAt(count);
        // A short row leaves its remaining fields as rowAt supplied them, and cells beyond the
        // headers are ignored.
        for (size_t i = 0; i < std::min(cells.size(), fields.size()); ++i) {
            if (fields[i]) Cells().Read(*fields[i], AddressOf(*fields[i], type, row), cells[i]);
        }
    }
    return count;
}

}  // namespace TSVSerializer

}  // namespace Korrin
