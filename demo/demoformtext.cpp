/*
 * Parses the form text into a tree, overwrites one property of the named component in place and
 * serialises the tree again; ordered_json keeps properties in the order read, where plain json
 * would sort them by key.
 */
#include "demo/demoformtext.h"

#include "gleaner/platform/objectmodel/exception.h"

#include <nlohmann/json.hpp>

using namespace Gleaner;

namespace {

using TJson = nlohmann::ordered_json;

// The object named Name among Json's components, at any depth; none when there is none.
TJson *FindComponent(TJson &Json, const std::string &Name)
{
    const auto Components = Json.find("components");
    if (Components == Json.end() || !Components->is_array())
        return nullptr;
    for (TJson &Component : *Components) {
        if (!Component.is_object())
            continue;
        // A component's own name is tested before its children are searched, so of duplicates the
        // outer or earlier one wins.
        const auto Found = Component.find("Name");
        if (Found != Component.end() && *Found == Name)
            return &Component;
        if (TJson *Inner = FindComponent(Component, Name))
            return Inner;
    }
    return nullptr;
}

} // namespace

QByteArray WithConnectionString(const QByteArray &FormText, const QString &FileName, const QString &DataSetName,
                                const QString &ConnectionString)
{
    // With false, malformed text yields a discarded value instead of nlohmann's exception, so it
    // ends in EReadError below, as a top-level array does.
    TJson Json = TJson::parse(FormText.begin(), FormText.end(), nullptr, false);
    if (Json.is_discarded() || !Json.is_object())
        throw EReadError(FileName + QStringLiteral(": not a JSON object"));
    // Points into Json itself, so the assignment below changes what dump writes.
    TJson *DataSet = FindComponent(Json, DataSetName.toStdString());
    if (DataSet == nullptr)
        throw EReadError(FileName + QStringLiteral(": no component named '%1'").arg(DataSetName));
    (*DataSet)["ConnectionString"] = ConnectionString.toStdString();
    const std::string Text = Json.dump(2);
    return QByteArray::fromStdString(Text);
}
