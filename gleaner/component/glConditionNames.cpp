// Column and table names as each dialect reads them. The reserved words are those that each engine
// refuses, or reads otherwise, as a bare column name.
#include "gleaner/component/glConditionNames.h"

#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

const QSet<QString> &ReservedWords(TDatabaseType Dialect)
{
    switch (Dialect) {
    case SQLServer: {
        static const QSet<QString> Words{
            u"add"_s, u"all"_s, u"alter"_s, u"and"_s, u"any"_s, u"as"_s, u"asc"_s, u"authorization"_s,
            u"backup"_s, u"begin"_s, u"between"_s, u"break"_s, u"browse"_s, u"bulk"_s, u"by"_s,
            u"cascade"_s, u"case"_s, u"check"_s, u"checkpoint"_s, u"close"_s, u"clustered"_s,
            u"coalesce"_s, u"collate"_s, u"column"_s, u"commit"_s, u"compute"_s, u"constraint"_s,
            u"contains"_s, u"containstable"_s, u"continue"_s, u"convert"_s, u"create"_s, u"cross"_s,
            u"current"_s, u"current_date"_s, u"current_time"_s, u"current_timestamp"_s,
            u"current_user"_s, u"cursor"_s, u"database"_s, u"dbcc"_s, u"deallocate"_s, u"declare"_s,
            u"default"_s, u"delete"_s, u"deny"_s, u"desc"_s, u"disk"_s, u"distinct"_s, u"distributed"_s,
            u"double"_s, u"drop"_s, u"dump"_s, u"else"_s, u"end"_s, u"errlvl"_s, u"escape"_s,
            u"except"_s, u"exec"_s, u"execute"_s, u"exists"_s, u"exit"_s, u"external"_s, u"fetch"_s,
            u"file"_s, u"fillfactor"_s, u"for"_s, u"foreign"_s, u"freetext"_s, u"freetexttable"_s,
            u"from"_s, u"full"_s, u"function"_s, u"goto"_s, u"grant"_s, u"group"_s, u"having"_s,
            u"holdlock"_s, u"identity"_s, u"identitycol"_s, u"identity_insert"_s, u"if"_s, u"in"_s,
            u"index"_s, u"inner"_s, u"insert"_s, u"intersect"_s, u"into"_s, u"is"_s, u"join"_s,
            u"key"_s, u"kill"_s, u"left"_s, u"like"_s, u"lineno"_s, u"load"_s, u"merge"_s,
            u"national"_s, u"nocheck"_s, u"nonclustered"_s, u"not"_s, u"null"_s, u"nullif"_s, u"of"_s,
            u"off"_s, u"offsets"_s, u"on"_s, u"open"_s, u"opendatasource"_s, u"openquery"_s,
            u"openrowset"_s, u"openxml"_s, u"option"_s, u"or"_s, u"order"_s, u"outer"_s, u"over"_s,
            u"percent"_s, u"pivot"_s, u"plan"_s, u"precision"_s, u"primary"_s, u"print"_s, u"proc"_s,
            u"procedure"_s, u"public"_s, u"raiserror"_s, u"read"_s, u"readtext"_s, u"reconfigure"_s,
            u"references"_s, u"replication"_s, u"restore"_s, u"restrict"_s, u"return"_s, u"revert"_s,
            u"revoke"_s, u"right"_s, u"rollback"_s, u"rowcount"_s, u"rowguidcol"_s, u"rule"_s,
            u"save"_s, u"schema"_s, u"securityaudit"_s, u"select"_s, u"semantickeyphrasetable"_s,
            u"semanticsimilaritydetailstable"_s, u"semanticsimilaritytable"_s, u"session_user"_s,
            u"set"_s, u"setuser"_s, u"shutdown"_s, u"some"_s, u"statistics"_s, u"system_user"_s,
            u"table"_s, u"tablesample"_s, u"textsize"_s, u"then"_s, u"to"_s, u"top"_s, u"tran"_s,
            u"transaction"_s, u"trigger"_s, u"truncate"_s, u"try_convert"_s, u"tsequal"_s, u"union"_s,
            u"unique"_s, u"unpivot"_s, u"update"_s, u"updatetext"_s, u"use"_s, u"user"_s, u"values"_s,
            u"varying"_s, u"view"_s, u"waitfor"_s, u"when"_s, u"where"_s, u"while"_s, u"with"_s,
            u"within"_s, u"writetext"_s,
        };
        return Words;
    }
    case Access: {
        static const QSet<QString> Words{
            u"add"_s, u"all"_s, u"alphanumeric"_s, u"alter"_s, u"and"_s, u"any"_s, u"as"_s, u"asc"_s,
            u"autoincrement"_s, u"avg"_s, u"between"_s, u"binary"_s, u"bit"_s, u"boolean"_s, u"by"_s,
            u"byte"_s, u"char"_s, u"character"_s, u"column"_s, u"constraint"_s, u"count"_s,
            u"counter"_s, u"create"_s, u"currency"_s, u"database"_s, u"date"_s, u"datetime"_s,
            u"delete"_s, u"desc"_s, u"disallow"_s, u"distinct"_s, u"distinctrow"_s, u"double"_s,
            u"drop"_s, u"else"_s, u"end"_s, u"eqv"_s, u"exists"_s, u"false"_s, u"float"_s, u"float4"_s,
            u"float8"_s, u"foreign"_s, u"from"_s, u"full"_s, u"function"_s, u"general"_s, u"group"_s,
            u"guid"_s, u"having"_s, u"ieeedouble"_s, u"ieeesingle"_s, u"if"_s, u"ignore"_s, u"imp"_s,
            u"in"_s, u"index"_s, u"inner"_s, u"insert"_s, u"int"_s, u"integer"_s, u"integer1"_s,
            u"integer2"_s, u"integer4"_s, u"into"_s, u"is"_s, u"join"_s, u"key"_s, u"left"_s,
            u"level"_s, u"like"_s, u"logical"_s, u"logical1"_s, u"long"_s, u"longbinary"_s,
            u"longtext"_s, u"max"_s, u"memo"_s, u"min"_s, u"mod"_s, u"money"_s, u"not"_s, u"null"_s,
            u"number"_s, u"numeric"_s, u"oleobject"_s, u"on"_s, u"option"_s, u"or"_s, u"order"_s,
            u"outer"_s, u"owneraccess"_s, u"parameters"_s, u"percent"_s, u"pivot"_s, u"primary"_s,
            u"procedure"_s, u"real"_s, u"references"_s, u"right"_s, u"select"_s, u"set"_s, u"short"_s,
            u"single"_s, u"smallint"_s, u"some"_s, u"stdev"_s, u"stdevp"_s, u"string"_s, u"sum"_s,
            u"table"_s, u"tableid"_s, u"text"_s, u"then"_s, u"time"_s, u"timestamp"_s, u"top"_s,
            u"transform"_s, u"true"_s, u"union"_s, u"unique"_s, u"update"_s, u"user"_s, u"value"_s,
            u"values"_s, u"var"_s, u"varbinary"_s, u"varchar"_s, u"varp"_s, u"where"_s, u"with"_s,
            u"xor"_s, u"yes"_s, u"yesno"_s,
        };
        return Words;
    }
    case Oracle: {
        static const QSet<QString> Words{
            u"access"_s, u"add"_s, u"all"_s, u"alter"_s, u"and"_s, u"any"_s, u"as"_s, u"asc"_s,
            u"audit"_s, u"between"_s, u"by"_s, u"char"_s, u"check"_s, u"cluster"_s, u"column"_s,
            u"comment"_s, u"compress"_s, u"connect"_s, u"create"_s, u"current"_s, u"date"_s,
            u"decimal"_s, u"default"_s, u"delete"_s, u"desc"_s, u"distinct"_s, u"drop"_s, u"else"_s,
            u"exclusive"_s, u"exists"_s, u"file"_s, u"float"_s, u"for"_s, u"from"_s, u"grant"_s,
            u"group"_s, u"having"_s, u"identified"_s, u"immediate"_s, u"in"_s, u"increment"_s,
            u"index"_s, u"initial"_s, u"insert"_s, u"integer"_s, u"intersect"_s, u"into"_s, u"is"_s,
            u"level"_s, u"like"_s, u"lock"_s, u"long"_s, u"maxextents"_s, u"minus"_s, u"mlslabel"_s,
            u"mode"_s, u"modify"_s, u"noaudit"_s, u"nocompress"_s, u"not"_s, u"nowait"_s, u"null"_s,
            u"number"_s, u"of"_s, u"offline"_s, u"on"_s, u"online"_s, u"option"_s, u"or"_s, u"order"_s,
            u"pctfree"_s, u"prior"_s, u"privileges"_s, u"public"_s, u"raw"_s, u"rename"_s,
            u"resource"_s, u"revoke"_s, u"row"_s, u"rowid"_s, u"rownum"_s, u"rows"_s, u"select"_s,
            u"session"_s, u"set"_s, u"share"_s, u"size"_s, u"smallint"_s, u"start"_s, u"successful"_s,
            u"synonym"_s, u"sysdate"_s, u"table"_s, u"then"_s, u"to"_s, u"trigger"_s, u"uid"_s,
            u"union"_s, u"unique"_s, u"update"_s, u"user"_s, u"validate"_s, u"values"_s, u"varchar"_s,
            u"varchar2"_s, u"view"_s, u"whenever"_s, u"where"_s, u"with"_s,
        };
        return Words;
    }
    case SQLite: {
        static const QSet<QString> Words{
            u"abort"_s, u"action"_s, u"add"_s, u"after"_s, u"all"_s, u"alter"_s, u"always"_s,
            u"analyze"_s, u"and"_s, u"as"_s, u"asc"_s, u"attach"_s, u"autoincrement"_s, u"before"_s,
            u"begin"_s, u"between"_s, u"by"_s, u"cascade"_s, u"case"_s, u"cast"_s, u"check"_s,
            u"collate"_s, u"column"_s, u"commit"_s, u"conflict"_s, u"constraint"_s, u"create"_s,
            u"cross"_s, u"current"_s, u"current_date"_s, u"current_time"_s, u"current_timestamp"_s,
            u"database"_s, u"default"_s, u"deferrable"_s, u"deferred"_s, u"delete"_s, u"desc"_s,
            u"detach"_s, u"distinct"_s, u"do"_s, u"drop"_s, u"each"_s, u"else"_s, u"end"_s, u"escape"_s,
            u"except"_s, u"exclude"_s, u"exclusive"_s, u"exists"_s, u"explain"_s, u"fail"_s,
            u"filter"_s, u"first"_s, u"following"_s, u"for"_s, u"foreign"_s, u"from"_s, u"full"_s,
            u"generated"_s, u"glob"_s, u"group"_s, u"groups"_s, u"having"_s, u"if"_s, u"ignore"_s,
            u"immediate"_s, u"in"_s, u"index"_s, u"indexed"_s, u"initially"_s, u"inner"_s, u"insert"_s,
            u"instead"_s, u"intersect"_s, u"into"_s, u"is"_s, u"isnull"_s, u"join"_s, u"key"_s,
            u"last"_s, u"left"_s, u"like"_s, u"limit"_s, u"match"_s, u"materialized"_s, u"natural"_s,
            u"no"_s, u"not"_s, u"nothing"_s, u"notnull"_s, u"null"_s, u"nulls"_s, u"of"_s, u"offset"_s,
            u"on"_s, u"or"_s, u"order"_s, u"others"_s, u"outer"_s, u"over"_s, u"partition"_s, u"plan"_s,
            u"pragma"_s, u"preceding"_s, u"primary"_s, u"query"_s, u"raise"_s, u"range"_s,
            u"recursive"_s, u"references"_s, u"regexp"_s, u"reindex"_s, u"release"_s, u"rename"_s,
            u"replace"_s, u"restrict"_s, u"returning"_s, u"right"_s, u"rollback"_s, u"row"_s, u"rows"_s,
            u"savepoint"_s, u"select"_s, u"set"_s, u"table"_s, u"temp"_s, u"temporary"_s, u"then"_s,
            u"ties"_s, u"to"_s, u"transaction"_s, u"trigger"_s, u"unbounded"_s, u"union"_s, u"unique"_s,
            u"update"_s, u"using"_s, u"vacuum"_s, u"values"_s, u"view"_s, u"virtual"_s, u"when"_s,
            u"where"_s, u"window"_s, u"with"_s, u"without"_s,
        };
        return Words;
    }
    case PostgreSQL: {
        static const QSet<QString> Words{
            u"all"_s, u"analyse"_s, u"analyze"_s, u"and"_s, u"any"_s, u"array"_s, u"as"_s, u"asc"_s,
            u"asymmetric"_s, u"authorization"_s, u"binary"_s, u"both"_s, u"case"_s, u"cast"_s,
            u"check"_s, u"collate"_s, u"collation"_s, u"column"_s, u"concurrently"_s, u"constraint"_s,
            u"create"_s, u"cross"_s, u"current_catalog"_s, u"current_date"_s, u"current_role"_s,
            u"current_schema"_s, u"current_time"_s, u"current_timestamp"_s, u"current_user"_s,
            u"default"_s, u"deferrable"_s, u"desc"_s, u"distinct"_s, u"do"_s, u"else"_s, u"end"_s,
            u"except"_s, u"false"_s, u"fetch"_s, u"for"_s, u"foreign"_s, u"freeze"_s, u"from"_s,
            u"full"_s, u"grant"_s, u"group"_s, u"having"_s, u"ilike"_s, u"in"_s, u"initially"_s,
            u"inner"_s, u"intersect"_s, u"into"_s, u"is"_s, u"isnull"_s, u"join"_s, u"lateral"_s,
            u"leading"_s, u"left"_s, u"like"_s, u"limit"_s, u"localtime"_s, u"localtimestamp"_s,
            u"natural"_s, u"not"_s, u"notnull"_s, u"null"_s, u"offset"_s, u"on"_s, u"only"_s, u"or"_s,
            u"order"_s, u"outer"_s, u"overlaps"_s, u"placing"_s, u"primary"_s, u"references"_s,
            u"returning"_s, u"right"_s, u"select"_s, u"session_user"_s, u"similar"_s, u"some"_s,
            u"symmetric"_s, u"system_user"_s, u"table"_s, u"tablesample"_s, u"then"_s, u"to"_s,
            u"trailing"_s, u"true"_s, u"union"_s, u"unique"_s, u"user"_s, u"using"_s, u"variadic"_s,
            u"verbose"_s, u"when"_s, u"where"_s, u"window"_s, u"with"_s,
        };
        return Words;
    }
    case MySQL: {
        static const QSet<QString> Words{
            u"accessible"_s, u"add"_s, u"all"_s, u"alter"_s, u"analyze"_s, u"and"_s, u"as"_s, u"asc"_s,
            u"asensitive"_s, u"before"_s, u"between"_s, u"bigint"_s, u"binary"_s, u"blob"_s, u"both"_s,
            u"by"_s, u"call"_s, u"cascade"_s, u"case"_s, u"change"_s, u"char"_s, u"character"_s,
            u"check"_s, u"collate"_s, u"column"_s, u"condition"_s, u"constraint"_s, u"continue"_s,
            u"convert"_s, u"create"_s, u"cross"_s, u"cube"_s, u"cume_dist"_s, u"current_date"_s,
            u"current_role"_s, u"current_time"_s, u"current_timestamp"_s, u"current_user"_s,
            u"cursor"_s, u"database"_s, u"databases"_s, u"day_hour"_s, u"day_microsecond"_s,
            u"day_minute"_s, u"day_second"_s, u"dec"_s, u"decimal"_s, u"declare"_s, u"default"_s,
            u"delayed"_s, u"delete"_s, u"dense_rank"_s, u"desc"_s, u"describe"_s, u"deterministic"_s,
            u"distinct"_s, u"distinctrow"_s, u"div"_s, u"double"_s, u"drop"_s, u"dual"_s, u"each"_s,
            u"else"_s, u"elseif"_s, u"empty"_s, u"enclosed"_s, u"escaped"_s, u"except"_s, u"exists"_s,
            u"exit"_s, u"explain"_s, u"false"_s, u"fetch"_s, u"first_value"_s, u"float"_s, u"float4"_s,
            u"float8"_s, u"for"_s, u"force"_s, u"foreign"_s, u"from"_s, u"fulltext"_s, u"function"_s,
            u"generated"_s, u"get"_s, u"grant"_s, u"group"_s, u"grouping"_s, u"groups"_s, u"having"_s,
            u"high_priority"_s, u"hour_microsecond"_s, u"hour_minute"_s, u"hour_second"_s, u"if"_s,
            u"ignore"_s, u"in"_s, u"index"_s, u"infile"_s, u"inner"_s, u"inout"_s, u"insensitive"_s,
            u"insert"_s, u"int"_s, u"int1"_s, u"int2"_s, u"int3"_s, u"int4"_s, u"int8"_s, u"integer"_s,
            u"intersect"_s, u"interval"_s, u"into"_s, u"io_after_gtids"_s, u"io_before_gtids"_s,
            u"is"_s, u"iterate"_s, u"join"_s, u"json_table"_s, u"key"_s, u"keys"_s, u"kill"_s, u"lag"_s,
            u"last_value"_s, u"lateral"_s, u"lead"_s, u"leading"_s, u"leave"_s, u"left"_s, u"like"_s,
            u"limit"_s, u"linear"_s, u"lines"_s, u"load"_s, u"localtime"_s, u"localtimestamp"_s,
            u"lock"_s, u"long"_s, u"longblob"_s, u"longtext"_s, u"loop"_s, u"low_priority"_s,
            u"master_bind"_s, u"master_ssl_verify_server_cert"_s, u"match"_s, u"maxvalue"_s,
            u"mediumblob"_s, u"mediumint"_s, u"mediumtext"_s, u"middleint"_s, u"minute_microsecond"_s,
            u"minute_second"_s, u"mod"_s, u"modifies"_s, u"natural"_s, u"not"_s,
            u"no_write_to_binlog"_s, u"nth_value"_s, u"ntile"_s, u"null"_s, u"numeric"_s, u"of"_s,
            u"offset"_s, u"on"_s, u"optimize"_s, u"optimizer_costs"_s, u"option"_s, u"optionally"_s,
            u"or"_s, u"order"_s, u"out"_s, u"outer"_s, u"outfile"_s, u"over"_s, u"partition"_s,
            u"percent_rank"_s, u"precision"_s, u"primary"_s, u"procedure"_s, u"purge"_s, u"range"_s,
            u"rank"_s, u"read"_s, u"reads"_s, u"read_write"_s, u"real"_s, u"recursive"_s,
            u"references"_s, u"regexp"_s, u"release"_s, u"rename"_s, u"repeat"_s, u"replace"_s,
            u"require"_s, u"resignal"_s, u"restrict"_s, u"return"_s, u"returning"_s, u"revoke"_s,
            u"right"_s, u"rlike"_s, u"row"_s, u"rows"_s, u"row_number"_s, u"schema"_s, u"schemas"_s,
            u"second_microsecond"_s, u"select"_s, u"sensitive"_s, u"separator"_s, u"set"_s, u"show"_s,
            u"signal"_s, u"smallint"_s, u"spatial"_s, u"specific"_s, u"sql"_s, u"sqlexception"_s,
            u"sqlstate"_s, u"sqlwarning"_s, u"sql_big_result"_s, u"sql_calc_found_rows"_s,
            u"sql_small_result"_s, u"ssl"_s, u"starting"_s, u"stored"_s, u"straight_join"_s,
            u"system"_s, u"table"_s, u"terminated"_s, u"then"_s, u"tinyblob"_s, u"tinyint"_s,
            u"tinytext"_s, u"to"_s, u"trailing"_s, u"trigger"_s, u"true"_s, u"undo"_s, u"union"_s,
            u"unique"_s, u"unlock"_s, u"unsigned"_s, u"update"_s, u"usage"_s, u"use"_s, u"using"_s,
            u"utc_date"_s, u"utc_time"_s, u"utc_timestamp"_s, u"values"_s, u"varbinary"_s, u"varchar"_s,
            u"varcharacter"_s, u"varying"_s, u"virtual"_s, u"when"_s, u"where"_s, u"while"_s,
            u"window"_s, u"with"_s, u"write"_s, u"xor"_s, u"year_month"_s, u"zerofill"_s,
        };
        return Words;
    }
    }
    return ReservedWords(SQLServer);
}

bool IsPlainIdentifier(const QString &Name)
{
    if (Name.isEmpty() || !(Name[0].isLetter() || Name[0] == u'_'))
        return false;
    return std::all_of(Name.begin(), Name.end(),
                       [](QChar C) { return C.isLetterOrNumber() || C == u'_'; });
}

struct TQuotes {
    QChar Open;
    QChar Close;
};

TQuotes QuotesOf(TDatabaseType Dialect)
{
    switch (Dialect) {
    case SQLServer:
    case Access:
        return {u'[', u']'};
    case MySQL:
        return {u'`', u'`'};
    case Oracle:
    case SQLite:
    case PostgreSQL:
        break;
    }
    return {u'"', u'"'};
}

// Whether Name stands in Quotes already, every closing quote inside doubled.
bool IsQuoted(const QString &Name, TQuotes Quotes)
{
    if (Name.size() < 2 || Name.front() != Quotes.Open || Name.back() != Quotes.Close)
        return false;
    const QStringView Inside = QStringView(Name).mid(1, Name.size() - 2);
    for (qsizetype I = 0; I < Inside.size(); ++I) {
        if (Inside[I] != Quotes.Close)
            continue;
        if (I + 1 == Inside.size() || Inside[I + 1] != Quotes.Close)
            return false;
        ++I;
    }
    return true;
}

bool HoldsCapitals(const QString &Name)
{
    return std::any_of(Name.begin(), Name.end(), [](QChar C) { return C.isUpper(); });
}

} // namespace

QString QuotedName(const QString &Name, TDatabaseType Dialect, bool NamedByDatabase)
{
    const TQuotes Quotes = QuotesOf(Dialect);
    if (Name.isEmpty() || IsQuoted(Name, Quotes))
        return Name;
    const bool Plain = IsPlainIdentifier(Name) && !ReservedWords(Dialect).contains(Name.toLower());
    if (Plain && !(Dialect == PostgreSQL && NamedByDatabase && HoldsCapitals(Name)))
        return Name;
    QString Inside = Name;
    Inside.replace(Quotes.Close, QString(2, Quotes.Close));
    return Quotes.Open + Inside + Quotes.Close;
}

QString ColumnName(const TDataField &Field, TDatabaseType Dialect)
{
    const QString Column = QuotedName(Field.FieldName(), Dialect, Field.NamedByDatabase());
    if (Field.TableName().isEmpty())
        return Column;
    return QuotedName(Field.TableName(), Dialect) + u'.' + Column;
}
