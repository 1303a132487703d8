// Kept searches: the state a search component keeps between runs (the dialog's last choices and
// its conditions) as a small JSON document that names fields, operator rows and the values as the
// user typed them, never SQL text. Reading one builds every condition again, value tests
// included, so that a kept search means today what it meant when it was kept.
#pragma once

#include "gleaner/component/glClass.h"
#include "gleaner/component/glConditionClause_p.h"
#include "gleaner/component/glConditionList_p.h"
#include "gleaner/component/glSearchState.h"

#include <QByteArray>
#include <QString>

namespace Gleaner {

/// The document of State and Items: the chosen field by its TableName and FieldName (none when
/// ItemIndex names no definition of Fields), each condition by what it was built from. UTF-8 JSON.
QByteArray WriteSearchDocument(const TSearchState &State, const TQueryItemList &Items, const TDataFields &Fields,
                               const TConditionInput &Context);

/// The state of Document, with its conditions built again into Items (replacing what Items
/// held). Each condition's field is the definition of Fields with the same TableName and FieldName,
/// whose type must be of the value kind the condition was kept for; its operator row must be one
/// offered for that kind; its values must pass their test. Context gives everything of a
/// condition's input but the field, the operator and the values (the date delimiter, the regional
/// settings, the year). EReadError naming the place and the problem when the document is not one
/// of ours, is broken, or was made for other field definitions; Items is then unchanged.
TSearchState ReadSearchDocument(const QByteArray &Document, const TDataFields &Fields, const TConditionInput &Context,
                                TQueryItemList &Items);

} // namespace Gleaner
