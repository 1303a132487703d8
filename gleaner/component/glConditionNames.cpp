// Column and table names as each dialect reads them. The reserved words are those that each engine
// refuses, or reads otherwise, as a bare column name.
#include "gleaner/component/glConditionNames_p.h"

#include <QSet>

#include <algorithm>

namespace Gleaner {

namespace {

// The word tables are laid out several words to a line.
// clang-format off
const QSet<QString> &ReservedWords(TDatabaseType Dialect)
{
    switch (Dialect) {
    case SQLServer: {
        static const QSet<QString> Words{
            QStringLiteral("add"), QStringLiteral("all"), QStringLiteral("alter"), QStringLiteral("and"),
            QStringLiteral("any"), QStringLiteral("as"), QStringLiteral("asc"),
            QStringLiteral("authorization"), QStringLiteral("backup"), QStringLiteral("begin"),
            QStringLiteral("between"), QStringLiteral("break"), QStringLiteral("browse"),
            QStringLiteral("bulk"), QStringLiteral("by"), QStringLiteral("cascade"), QStringLiteral("case"),
            QStringLiteral("check"), QStringLiteral("checkpoint"), QStringLiteral("close"),
            QStringLiteral("clustered"), QStringLiteral("coalesce"), QStringLiteral("collate"),
            QStringLiteral("column"), QStringLiteral("commit"), QStringLiteral("compute"),
            QStringLiteral("constraint"), QStringLiteral("contains"), QStringLiteral("containstable"),
            QStringLiteral("continue"), QStringLiteral("convert"), QStringLiteral("create"),
            QStringLiteral("cross"), QStringLiteral("current"), QStringLiteral("current_date"),
            QStringLiteral("current_time"), QStringLiteral("current_timestamp"),
            QStringLiteral("current_user"), QStringLiteral("cursor"), QStringLiteral("database"),
            QStringLiteral("dbcc"), QStringLiteral("deallocate"), QStringLiteral("declare"),
            QStringLiteral("default"), QStringLiteral("delete"), QStringLiteral("deny"),
            QStringLiteral("desc"), QStringLiteral("disk"), QStringLiteral("distinct"),
            QStringLiteral("distributed"), QStringLiteral("double"), QStringLiteral("drop"),
            QStringLiteral("dump"), QStringLiteral("else"), QStringLiteral("end"), QStringLiteral("errlvl"),
            QStringLiteral("escape"), QStringLiteral("except"), QStringLiteral("exec"),
            QStringLiteral("execute"), QStringLiteral("exists"), QStringLiteral("exit"),
            QStringLiteral("external"), QStringLiteral("fetch"), QStringLiteral("file"),
            QStringLiteral("fillfactor"), QStringLiteral("for"), QStringLiteral("foreign"),
            QStringLiteral("freetext"), QStringLiteral("freetexttable"), QStringLiteral("from"),
            QStringLiteral("full"), QStringLiteral("function"), QStringLiteral("goto"),
            QStringLiteral("grant"), QStringLiteral("group"), QStringLiteral("having"),
            QStringLiteral("holdlock"), QStringLiteral("identity"), QStringLiteral("identitycol"),
            QStringLiteral("identity_insert"), QStringLiteral("if"), QStringLiteral("in"),
            QStringLiteral("index"), QStringLiteral("inner"), QStringLiteral("insert"),
            QStringLiteral("intersect"), QStringLiteral("into"), QStringLiteral("is"), QStringLiteral("join"),
            QStringLiteral("key"), QStringLiteral("kill"), QStringLiteral("left"), QStringLiteral("like"),
            QStringLiteral("lineno"), QStringLiteral("load"), QStringLiteral("merge"),
            QStringLiteral("national"), QStringLiteral("nocheck"), QStringLiteral("nonclustered"),
            QStringLiteral("not"), QStringLiteral("null"), QStringLiteral("nullif"), QStringLiteral("of"),
            QStringLiteral("off"), QStringLiteral("offsets"), QStringLiteral("on"), QStringLiteral("open"),
            QStringLiteral("opendatasource"), QStringLiteral("openquery"), QStringLiteral("openrowset"),
            QStringLiteral("openxml"), QStringLiteral("option"), QStringLiteral("or"),
            QStringLiteral("order"), QStringLiteral("outer"), QStringLiteral("over"),
            QStringLiteral("percent"), QStringLiteral("pivot"), QStringLiteral("plan"),
            QStringLiteral("precision"), QStringLiteral("primary"), QStringLiteral("print"),
            QStringLiteral("proc"), QStringLiteral("procedure"), QStringLiteral("public"),
            QStringLiteral("raiserror"), QStringLiteral("read"), QStringLiteral("readtext"),
            QStringLiteral("reconfigure"), QStringLiteral("references"), QStringLiteral("replication"),
            QStringLiteral("restore"), QStringLiteral("restrict"), QStringLiteral("return"),
            QStringLiteral("revert"), QStringLiteral("revoke"), QStringLiteral("right"),
            QStringLiteral("rollback"), QStringLiteral("rowcount"), QStringLiteral("rowguidcol"),
            QStringLiteral("rule"), QStringLiteral("save"), QStringLiteral("schema"),
            QStringLiteral("securityaudit"), QStringLiteral("select"),
            QStringLiteral("semantickeyphrasetable"), QStringLiteral("semanticsimilaritydetailstable"),
            QStringLiteral("semanticsimilaritytable"), QStringLiteral("session_user"), QStringLiteral("set"),
            QStringLiteral("setuser"), QStringLiteral("shutdown"), QStringLiteral("some"),
            QStringLiteral("statistics"), QStringLiteral("system_user"), QStringLiteral("table"),
            QStringLiteral("tablesample"), QStringLiteral("textsize"), QStringLiteral("then"),
            QStringLiteral("to"), QStringLiteral("top"), QStringLiteral("tran"),
            QStringLiteral("transaction"), QStringLiteral("trigger"), QStringLiteral("truncate"),
            QStringLiteral("try_convert"), QStringLiteral("tsequal"), QStringLiteral("union"),
            QStringLiteral("unique"), QStringLiteral("unpivot"), QStringLiteral("update"),
            QStringLiteral("updatetext"), QStringLiteral("use"), QStringLiteral("user"),
            QStringLiteral("values"), QStringLiteral("varying"), QStringLiteral("view"),
            QStringLiteral("waitfor"), QStringLiteral("when"), QStringLiteral("where"),
            QStringLiteral("while"), QStringLiteral("with"), QStringLiteral("within"),
            QStringLiteral("writetext"),
        };
        return Words;
    }
    case Access: {
        static const QSet<QString> Words{
            QStringLiteral("add"), QStringLiteral("all"), QStringLiteral("alphanumeric"),
            QStringLiteral("alter"), QStringLiteral("and"), QStringLiteral("any"), QStringLiteral("as"),
            QStringLiteral("asc"), QStringLiteral("autoincrement"), QStringLiteral("avg"),
            QStringLiteral("between"), QStringLiteral("binary"), QStringLiteral("bit"),
            QStringLiteral("boolean"), QStringLiteral("by"), QStringLiteral("byte"), QStringLiteral("char"),
            QStringLiteral("character"), QStringLiteral("column"), QStringLiteral("constraint"),
            QStringLiteral("count"), QStringLiteral("counter"), QStringLiteral("create"),
            QStringLiteral("currency"), QStringLiteral("database"), QStringLiteral("date"),
            QStringLiteral("datetime"), QStringLiteral("delete"), QStringLiteral("desc"),
            QStringLiteral("disallow"), QStringLiteral("distinct"), QStringLiteral("distinctrow"),
            QStringLiteral("double"), QStringLiteral("drop"), QStringLiteral("else"), QStringLiteral("end"),
            QStringLiteral("eqv"), QStringLiteral("exists"), QStringLiteral("false"), QStringLiteral("float"),
            QStringLiteral("float4"), QStringLiteral("float8"), QStringLiteral("foreign"),
            QStringLiteral("from"), QStringLiteral("full"), QStringLiteral("function"),
            QStringLiteral("general"), QStringLiteral("group"), QStringLiteral("guid"),
            QStringLiteral("having"), QStringLiteral("ieeedouble"), QStringLiteral("ieeesingle"),
            QStringLiteral("if"), QStringLiteral("ignore"), QStringLiteral("imp"), QStringLiteral("in"),
            QStringLiteral("index"), QStringLiteral("inner"), QStringLiteral("insert"), QStringLiteral("int"),
            QStringLiteral("integer"), QStringLiteral("integer1"), QStringLiteral("integer2"),
            QStringLiteral("integer4"), QStringLiteral("into"), QStringLiteral("is"), QStringLiteral("join"),
            QStringLiteral("key"), QStringLiteral("left"), QStringLiteral("level"), QStringLiteral("like"),
            QStringLiteral("logical"), QStringLiteral("logical1"), QStringLiteral("long"),
            QStringLiteral("longbinary"), QStringLiteral("longtext"), QStringLiteral("max"),
            QStringLiteral("memo"), QStringLiteral("min"), QStringLiteral("mod"), QStringLiteral("money"),
            QStringLiteral("not"), QStringLiteral("null"), QStringLiteral("number"),
            QStringLiteral("numeric"), QStringLiteral("oleobject"), QStringLiteral("on"),
            QStringLiteral("option"), QStringLiteral("or"), QStringLiteral("order"), QStringLiteral("outer"),
            QStringLiteral("owneraccess"), QStringLiteral("parameters"), QStringLiteral("percent"),
            QStringLiteral("pivot"), QStringLiteral("primary"), QStringLiteral("procedure"),
            QStringLiteral("real"), QStringLiteral("references"), QStringLiteral("right"),
            QStringLiteral("select"), QStringLiteral("set"), QStringLiteral("short"),
            QStringLiteral("single"), QStringLiteral("smallint"), QStringLiteral("some"),
            QStringLiteral("stdev"), QStringLiteral("stdevp"), QStringLiteral("string"),
            QStringLiteral("sum"), QStringLiteral("table"), QStringLiteral("tableid"), QStringLiteral("text"),
            QStringLiteral("then"), QStringLiteral("time"), QStringLiteral("timestamp"),
            QStringLiteral("top"), QStringLiteral("transform"), QStringLiteral("true"),
            QStringLiteral("union"), QStringLiteral("unique"), QStringLiteral("update"),
            QStringLiteral("user"), QStringLiteral("value"), QStringLiteral("values"), QStringLiteral("var"),
            QStringLiteral("varbinary"), QStringLiteral("varchar"), QStringLiteral("varp"),
            QStringLiteral("where"), QStringLiteral("with"), QStringLiteral("xor"), QStringLiteral("yes"),
            QStringLiteral("yesno"),
        };
        return Words;
    }
    case Oracle: {
        static const QSet<QString> Words{
            QStringLiteral("access"), QStringLiteral("add"), QStringLiteral("all"), QStringLiteral("alter"),
            QStringLiteral("and"), QStringLiteral("any"), QStringLiteral("as"), QStringLiteral("asc"),
            QStringLiteral("audit"), QStringLiteral("between"), QStringLiteral("by"), QStringLiteral("char"),
            QStringLiteral("check"), QStringLiteral("cluster"), QStringLiteral("column"),
            QStringLiteral("comment"), QStringLiteral("compress"), QStringLiteral("connect"),
            QStringLiteral("create"), QStringLiteral("current"), QStringLiteral("date"),
            QStringLiteral("decimal"), QStringLiteral("default"), QStringLiteral("delete"),
            QStringLiteral("desc"), QStringLiteral("distinct"), QStringLiteral("drop"),
            QStringLiteral("else"), QStringLiteral("exclusive"), QStringLiteral("exists"),
            QStringLiteral("file"), QStringLiteral("float"), QStringLiteral("for"), QStringLiteral("from"),
            QStringLiteral("grant"), QStringLiteral("group"), QStringLiteral("having"),
            QStringLiteral("identified"), QStringLiteral("immediate"), QStringLiteral("in"),
            QStringLiteral("increment"), QStringLiteral("index"), QStringLiteral("initial"),
            QStringLiteral("insert"), QStringLiteral("integer"), QStringLiteral("intersect"),
            QStringLiteral("into"), QStringLiteral("is"), QStringLiteral("level"), QStringLiteral("like"),
            QStringLiteral("lock"), QStringLiteral("long"), QStringLiteral("maxextents"),
            QStringLiteral("minus"), QStringLiteral("mlslabel"), QStringLiteral("mode"),
            QStringLiteral("modify"), QStringLiteral("noaudit"), QStringLiteral("nocompress"),
            QStringLiteral("not"), QStringLiteral("nowait"), QStringLiteral("null"), QStringLiteral("number"),
            QStringLiteral("of"), QStringLiteral("offline"), QStringLiteral("on"), QStringLiteral("online"),
            QStringLiteral("option"), QStringLiteral("or"), QStringLiteral("order"),
            QStringLiteral("pctfree"), QStringLiteral("prior"), QStringLiteral("privileges"),
            QStringLiteral("public"), QStringLiteral("raw"), QStringLiteral("rename"),
            QStringLiteral("resource"), QStringLiteral("revoke"), QStringLiteral("row"),
            QStringLiteral("rowid"), QStringLiteral("rownum"), QStringLiteral("rows"),
            QStringLiteral("select"), QStringLiteral("session"), QStringLiteral("set"),
            QStringLiteral("share"), QStringLiteral("size"), QStringLiteral("smallint"),
            QStringLiteral("start"), QStringLiteral("successful"), QStringLiteral("synonym"),
            QStringLiteral("sysdate"), QStringLiteral("table"), QStringLiteral("then"), QStringLiteral("to"),
            QStringLiteral("trigger"), QStringLiteral("uid"), QStringLiteral("union"),
            QStringLiteral("unique"), QStringLiteral("update"), QStringLiteral("user"),
            QStringLiteral("validate"), QStringLiteral("values"), QStringLiteral("varchar"),
            QStringLiteral("varchar2"), QStringLiteral("view"), QStringLiteral("whenever"),
            QStringLiteral("where"), QStringLiteral("with"),
        };
        return Words;
    }
    case SQLite: {
        static const QSet<QString> Words{
            QStringLiteral("abort"), QStringLiteral("action"), QStringLiteral("add"), QStringLiteral("after"),
            QStringLiteral("all"), QStringLiteral("alter"), QStringLiteral("always"),
            QStringLiteral("analyze"), QStringLiteral("and"), QStringLiteral("as"), QStringLiteral("asc"),
            QStringLiteral("attach"), QStringLiteral("autoincrement"), QStringLiteral("before"),
            QStringLiteral("begin"), QStringLiteral("between"), QStringLiteral("by"),
            QStringLiteral("cascade"), QStringLiteral("case"), QStringLiteral("cast"),
            QStringLiteral("check"), QStringLiteral("collate"), QStringLiteral("column"),
            QStringLiteral("commit"), QStringLiteral("conflict"), QStringLiteral("constraint"),
            QStringLiteral("create"), QStringLiteral("cross"), QStringLiteral("current"),
            QStringLiteral("current_date"), QStringLiteral("current_time"),
            QStringLiteral("current_timestamp"), QStringLiteral("database"), QStringLiteral("default"),
            QStringLiteral("deferrable"), QStringLiteral("deferred"), QStringLiteral("delete"),
            QStringLiteral("desc"), QStringLiteral("detach"), QStringLiteral("distinct"),
            QStringLiteral("do"), QStringLiteral("drop"), QStringLiteral("each"), QStringLiteral("else"),
            QStringLiteral("end"), QStringLiteral("escape"), QStringLiteral("except"),
            QStringLiteral("exclude"), QStringLiteral("exclusive"), QStringLiteral("exists"),
            QStringLiteral("explain"), QStringLiteral("fail"), QStringLiteral("filter"),
            QStringLiteral("first"), QStringLiteral("following"), QStringLiteral("for"),
            QStringLiteral("foreign"), QStringLiteral("from"), QStringLiteral("full"),
            QStringLiteral("generated"), QStringLiteral("glob"), QStringLiteral("group"),
            QStringLiteral("groups"), QStringLiteral("having"), QStringLiteral("if"),
            QStringLiteral("ignore"), QStringLiteral("immediate"), QStringLiteral("in"),
            QStringLiteral("index"), QStringLiteral("indexed"), QStringLiteral("initially"),
            QStringLiteral("inner"), QStringLiteral("insert"), QStringLiteral("instead"),
            QStringLiteral("intersect"), QStringLiteral("into"), QStringLiteral("is"),
            QStringLiteral("isnull"), QStringLiteral("join"), QStringLiteral("key"), QStringLiteral("last"),
            QStringLiteral("left"), QStringLiteral("like"), QStringLiteral("limit"), QStringLiteral("match"),
            QStringLiteral("materialized"), QStringLiteral("natural"), QStringLiteral("no"),
            QStringLiteral("not"), QStringLiteral("nothing"), QStringLiteral("notnull"),
            QStringLiteral("null"), QStringLiteral("nulls"), QStringLiteral("of"), QStringLiteral("offset"),
            QStringLiteral("on"), QStringLiteral("or"), QStringLiteral("order"), QStringLiteral("others"),
            QStringLiteral("outer"), QStringLiteral("over"), QStringLiteral("partition"),
            QStringLiteral("plan"), QStringLiteral("pragma"), QStringLiteral("preceding"),
            QStringLiteral("primary"), QStringLiteral("query"), QStringLiteral("raise"),
            QStringLiteral("range"), QStringLiteral("recursive"), QStringLiteral("references"),
            QStringLiteral("regexp"), QStringLiteral("reindex"), QStringLiteral("release"),
            QStringLiteral("rename"), QStringLiteral("replace"), QStringLiteral("restrict"),
            QStringLiteral("returning"), QStringLiteral("right"), QStringLiteral("rollback"),
            QStringLiteral("row"), QStringLiteral("rows"), QStringLiteral("savepoint"),
            QStringLiteral("select"), QStringLiteral("set"), QStringLiteral("table"), QStringLiteral("temp"),
            QStringLiteral("temporary"), QStringLiteral("then"), QStringLiteral("ties"), QStringLiteral("to"),
            QStringLiteral("transaction"), QStringLiteral("trigger"), QStringLiteral("unbounded"),
            QStringLiteral("union"), QStringLiteral("unique"), QStringLiteral("update"),
            QStringLiteral("using"), QStringLiteral("vacuum"), QStringLiteral("values"),
            QStringLiteral("view"), QStringLiteral("virtual"), QStringLiteral("when"),
            QStringLiteral("where"), QStringLiteral("window"), QStringLiteral("with"),
            QStringLiteral("without"),
        };
        return Words;
    }
    case PostgreSQL: {
        static const QSet<QString> Words{
            QStringLiteral("all"), QStringLiteral("analyse"), QStringLiteral("analyze"),
            QStringLiteral("and"), QStringLiteral("any"), QStringLiteral("array"), QStringLiteral("as"),
            QStringLiteral("asc"), QStringLiteral("asymmetric"), QStringLiteral("authorization"),
            QStringLiteral("binary"), QStringLiteral("both"), QStringLiteral("case"), QStringLiteral("cast"),
            QStringLiteral("check"), QStringLiteral("collate"), QStringLiteral("collation"),
            QStringLiteral("column"), QStringLiteral("concurrently"), QStringLiteral("constraint"),
            QStringLiteral("create"), QStringLiteral("cross"), QStringLiteral("current_catalog"),
            QStringLiteral("current_date"), QStringLiteral("current_role"), QStringLiteral("current_schema"),
            QStringLiteral("current_time"), QStringLiteral("current_timestamp"),
            QStringLiteral("current_user"), QStringLiteral("default"), QStringLiteral("deferrable"),
            QStringLiteral("desc"), QStringLiteral("distinct"), QStringLiteral("do"), QStringLiteral("else"),
            QStringLiteral("end"), QStringLiteral("except"), QStringLiteral("false"), QStringLiteral("fetch"),
            QStringLiteral("for"), QStringLiteral("foreign"), QStringLiteral("freeze"),
            QStringLiteral("from"), QStringLiteral("full"), QStringLiteral("grant"), QStringLiteral("group"),
            QStringLiteral("having"), QStringLiteral("ilike"), QStringLiteral("in"),
            QStringLiteral("initially"), QStringLiteral("inner"), QStringLiteral("intersect"),
            QStringLiteral("into"), QStringLiteral("is"), QStringLiteral("isnull"), QStringLiteral("join"),
            QStringLiteral("lateral"), QStringLiteral("leading"), QStringLiteral("left"),
            QStringLiteral("like"), QStringLiteral("limit"), QStringLiteral("localtime"),
            QStringLiteral("localtimestamp"), QStringLiteral("natural"), QStringLiteral("not"),
            QStringLiteral("notnull"), QStringLiteral("null"), QStringLiteral("offset"), QStringLiteral("on"),
            QStringLiteral("only"), QStringLiteral("or"), QStringLiteral("order"), QStringLiteral("outer"),
            QStringLiteral("overlaps"), QStringLiteral("placing"), QStringLiteral("primary"),
            QStringLiteral("references"), QStringLiteral("returning"), QStringLiteral("right"),
            QStringLiteral("select"), QStringLiteral("session_user"), QStringLiteral("similar"),
            QStringLiteral("some"), QStringLiteral("symmetric"), QStringLiteral("system_user"),
            QStringLiteral("table"), QStringLiteral("tablesample"), QStringLiteral("then"),
            QStringLiteral("to"), QStringLiteral("trailing"), QStringLiteral("true"), QStringLiteral("union"),
            QStringLiteral("unique"), QStringLiteral("user"), QStringLiteral("using"),
            QStringLiteral("variadic"), QStringLiteral("verbose"), QStringLiteral("when"),
            QStringLiteral("where"), QStringLiteral("window"), QStringLiteral("with"),
        };
        return Words;
    }
    case MySQL: {
        static const QSet<QString> Words{
            QStringLiteral("accessible"), QStringLiteral("add"), QStringLiteral("all"),
            QStringLiteral("alter"), QStringLiteral("analyze"), QStringLiteral("and"), QStringLiteral("as"),
            QStringLiteral("asc"), QStringLiteral("asensitive"), QStringLiteral("before"),
            QStringLiteral("between"), QStringLiteral("bigint"), QStringLiteral("binary"),
            QStringLiteral("blob"), QStringLiteral("both"), QStringLiteral("by"), QStringLiteral("call"),
            QStringLiteral("cascade"), QStringLiteral("case"), QStringLiteral("change"),
            QStringLiteral("char"), QStringLiteral("character"), QStringLiteral("check"),
            QStringLiteral("collate"), QStringLiteral("column"), QStringLiteral("condition"),
            QStringLiteral("constraint"), QStringLiteral("continue"), QStringLiteral("convert"),
            QStringLiteral("create"), QStringLiteral("cross"), QStringLiteral("cube"),
            QStringLiteral("cume_dist"), QStringLiteral("current_date"), QStringLiteral("current_role"),
            QStringLiteral("current_time"), QStringLiteral("current_timestamp"),
            QStringLiteral("current_user"), QStringLiteral("cursor"), QStringLiteral("database"),
            QStringLiteral("databases"), QStringLiteral("day_hour"), QStringLiteral("day_microsecond"),
            QStringLiteral("day_minute"), QStringLiteral("day_second"), QStringLiteral("dec"),
            QStringLiteral("decimal"), QStringLiteral("declare"), QStringLiteral("default"),
            QStringLiteral("delayed"), QStringLiteral("delete"), QStringLiteral("dense_rank"),
            QStringLiteral("desc"), QStringLiteral("describe"), QStringLiteral("deterministic"),
            QStringLiteral("distinct"), QStringLiteral("distinctrow"), QStringLiteral("div"),
            QStringLiteral("double"), QStringLiteral("drop"), QStringLiteral("dual"), QStringLiteral("each"),
            QStringLiteral("else"), QStringLiteral("elseif"), QStringLiteral("empty"),
            QStringLiteral("enclosed"), QStringLiteral("escaped"), QStringLiteral("except"),
            QStringLiteral("exists"), QStringLiteral("exit"), QStringLiteral("explain"),
            QStringLiteral("false"), QStringLiteral("fetch"), QStringLiteral("first_value"),
            QStringLiteral("float"), QStringLiteral("float4"), QStringLiteral("float8"),
            QStringLiteral("for"), QStringLiteral("force"), QStringLiteral("foreign"), QStringLiteral("from"),
            QStringLiteral("fulltext"), QStringLiteral("function"), QStringLiteral("generated"),
            QStringLiteral("get"), QStringLiteral("grant"), QStringLiteral("group"),
            QStringLiteral("grouping"), QStringLiteral("groups"), QStringLiteral("having"),
            QStringLiteral("high_priority"), QStringLiteral("hour_microsecond"),
            QStringLiteral("hour_minute"), QStringLiteral("hour_second"), QStringLiteral("if"),
            QStringLiteral("ignore"), QStringLiteral("in"), QStringLiteral("index"), QStringLiteral("infile"),
            QStringLiteral("inner"), QStringLiteral("inout"), QStringLiteral("insensitive"),
            QStringLiteral("insert"), QStringLiteral("int"), QStringLiteral("int1"), QStringLiteral("int2"),
            QStringLiteral("int3"), QStringLiteral("int4"), QStringLiteral("int8"), QStringLiteral("integer"),
            QStringLiteral("intersect"), QStringLiteral("interval"), QStringLiteral("into"),
            QStringLiteral("io_after_gtids"), QStringLiteral("io_before_gtids"), QStringLiteral("is"),
            QStringLiteral("iterate"), QStringLiteral("join"), QStringLiteral("json_table"),
            QStringLiteral("key"), QStringLiteral("keys"), QStringLiteral("kill"), QStringLiteral("lag"),
            QStringLiteral("last_value"), QStringLiteral("lateral"), QStringLiteral("lead"),
            QStringLiteral("leading"), QStringLiteral("leave"), QStringLiteral("left"),
            QStringLiteral("like"), QStringLiteral("limit"), QStringLiteral("linear"),
            QStringLiteral("lines"), QStringLiteral("load"), QStringLiteral("localtime"),
            QStringLiteral("localtimestamp"), QStringLiteral("lock"), QStringLiteral("long"),
            QStringLiteral("longblob"), QStringLiteral("longtext"), QStringLiteral("loop"),
            QStringLiteral("low_priority"), QStringLiteral("master_bind"),
            QStringLiteral("master_ssl_verify_server_cert"), QStringLiteral("match"),
            QStringLiteral("maxvalue"), QStringLiteral("mediumblob"), QStringLiteral("mediumint"),
            QStringLiteral("mediumtext"), QStringLiteral("middleint"), QStringLiteral("minute_microsecond"),
            QStringLiteral("minute_second"), QStringLiteral("mod"), QStringLiteral("modifies"),
            QStringLiteral("natural"), QStringLiteral("not"), QStringLiteral("no_write_to_binlog"),
            QStringLiteral("nth_value"), QStringLiteral("ntile"), QStringLiteral("null"),
            QStringLiteral("numeric"), QStringLiteral("of"), QStringLiteral("offset"), QStringLiteral("on"),
            QStringLiteral("optimize"), QStringLiteral("optimizer_costs"), QStringLiteral("option"),
            QStringLiteral("optionally"), QStringLiteral("or"), QStringLiteral("order"),
            QStringLiteral("out"), QStringLiteral("outer"), QStringLiteral("outfile"), QStringLiteral("over"),
            QStringLiteral("partition"), QStringLiteral("percent_rank"), QStringLiteral("precision"),
            QStringLiteral("primary"), QStringLiteral("procedure"), QStringLiteral("purge"),
            QStringLiteral("range"), QStringLiteral("rank"), QStringLiteral("read"), QStringLiteral("reads"),
            QStringLiteral("read_write"), QStringLiteral("real"), QStringLiteral("recursive"),
            QStringLiteral("references"), QStringLiteral("regexp"), QStringLiteral("release"),
            QStringLiteral("rename"), QStringLiteral("repeat"), QStringLiteral("replace"),
            QStringLiteral("require"), QStringLiteral("resignal"), QStringLiteral("restrict"),
            QStringLiteral("return"), QStringLiteral("returning"), QStringLiteral("revoke"),
            QStringLiteral("right"), QStringLiteral("rlike"), QStringLiteral("row"), QStringLiteral("rows"),
            QStringLiteral("row_number"), QStringLiteral("schema"), QStringLiteral("schemas"),
            QStringLiteral("second_microsecond"), QStringLiteral("select"), QStringLiteral("sensitive"),
            QStringLiteral("separator"), QStringLiteral("set"), QStringLiteral("show"),
            QStringLiteral("signal"), QStringLiteral("smallint"), QStringLiteral("spatial"),
            QStringLiteral("specific"), QStringLiteral("sql"), QStringLiteral("sqlexception"),
            QStringLiteral("sqlstate"), QStringLiteral("sqlwarning"), QStringLiteral("sql_big_result"),
            QStringLiteral("sql_calc_found_rows"), QStringLiteral("sql_small_result"), QStringLiteral("ssl"),
            QStringLiteral("starting"), QStringLiteral("stored"), QStringLiteral("straight_join"),
            QStringLiteral("system"), QStringLiteral("table"), QStringLiteral("terminated"),
            QStringLiteral("then"), QStringLiteral("tinyblob"), QStringLiteral("tinyint"),
            QStringLiteral("tinytext"), QStringLiteral("to"), QStringLiteral("trailing"),
            QStringLiteral("trigger"), QStringLiteral("true"), QStringLiteral("undo"),
            QStringLiteral("union"), QStringLiteral("unique"), QStringLiteral("unlock"),
            QStringLiteral("unsigned"), QStringLiteral("update"), QStringLiteral("usage"),
            QStringLiteral("use"), QStringLiteral("using"), QStringLiteral("utc_date"),
            QStringLiteral("utc_time"), QStringLiteral("utc_timestamp"), QStringLiteral("values"),
            QStringLiteral("varbinary"), QStringLiteral("varchar"), QStringLiteral("varcharacter"),
            QStringLiteral("varying"), QStringLiteral("virtual"), QStringLiteral("when"),
            QStringLiteral("where"), QStringLiteral("while"), QStringLiteral("window"),
            QStringLiteral("with"), QStringLiteral("write"), QStringLiteral("xor"),
            QStringLiteral("year_month"), QStringLiteral("zerofill"),
        };
        return Words;
    }
    }
    return ReservedWords(SQLServer);
}
// clang-format on

bool IsPlainIdentifier(const QString &Name)
{
    if (Name.isEmpty() || !(Name[0].isLetter() || Name[0] == u'_'))
        return false;
    return std::all_of(Name.begin(), Name.end(), [](QChar C) { return C.isLetterOrNumber() || C == u'_'; });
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

} // namespace Gleaner
