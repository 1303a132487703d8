// Condition building on plain values: the operator table and value kinds, the value tests and
// literals, the clause builder and the condition list. No widget is involved; the dialog reads
// its controls and calls these.
#pragma once

#include "gleaner/component/glConditionClause_p.h"
#include "gleaner/component/glConditionList_p.h"
#include "gleaner/component/glConditionNames_p.h"
#include "gleaner/component/glConditionTable_p.h"
#include "gleaner/component/glConditionValue_p.h"
