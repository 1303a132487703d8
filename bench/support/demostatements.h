// The statements of the demo figures: the one the demo's window opens with, and the one that a
// confirmed search with "包含" and "科技" in the field 公司名称 runs through the second query
// button (the worked example of the demo).
#pragma once

#include "gleaner/component/Gleaner.h"
#include "demo/demoqueries.h"

#include <string>

/// The condition text that search confirms.
inline const QString SearchCondition = QStringLiteral("   (CompanyInfo.CompanyName like '%科技%')  ");

inline std::string OpeningStatement()
{
    return "select * from CompanyInfo";
}

inline QString SearchStatement()
{
    return TGleaner::MergeCondition(BaseStatement, SearchCondition);
}
