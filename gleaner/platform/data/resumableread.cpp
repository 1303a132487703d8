#include "gleaner/platform/data/resumableread_p.h"

#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/data/sqlitetokens_p.h"

#include <QStringList>

#include <memory>

namespace Gleaner {

namespace {

using TTokens = QList<TSqliteToken>;

// Words that end a clause, or start one that cannot be resumed, wherever they stand outside
// parentheses.
constexpr QLatin1StringView ClauseWords[] = {
    QLatin1StringView("from"),   QLatin1StringView("where"),     QLatin1StringView("group"),
    QLatin1StringView("having"), QLatin1StringView("window"),    QLatin1StringView("order"),
    QLatin1StringView("limit"),  QLatin1StringView("offset"),    QLatin1StringView("union"),
    QLatin1StringView("except"), QLatin1StringView("intersect"), QLatin1StringView("select"),
};

// The built-in aggregates; min and max are aggregates with one argument only.
constexpr QLatin1StringView AggregateFunctions[] = {
    QLatin1StringView("count"),
    QLatin1StringView("sum"),
    QLatin1StringView("total"),
    QLatin1StringView("avg"),
    QLatin1StringView("group_concat"),
    QLatin1StringView("string_agg"),
    QLatin1StringView("json_group_array"),
    QLatin1StringView("json_group_object"),
    QLatin1StringView("jsonb_group_array"),
    QLatin1StringView("jsonb_group_object"),
};

// Values that differ from one statement to the next, so that a key made of them would not hold
// between two batches.
constexpr QLatin1StringView UnsteadyFunctions[] = {
    QLatin1StringView("random"),       QLatin1StringView("randomblob"),        QLatin1StringView("current_date"),
    QLatin1StringView("current_time"), QLatin1StringView("current_timestamp"),
};

template <std::size_t N>
bool IsOneOf(const QString &Name, const QLatin1StringView (&Words)[N])
{
    for (const QLatin1StringView Word : Words)
        if (Name.compare(Word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A range of tokens [First, Last) of one statement.
struct TRange {
    qsizetype First;
    qsizetype Last;
    bool Empty() const { return First >= Last; }
};

class TShape {
public:
    TShape(const QString &Text, const TTokens &Tokens)
        : FText(Text)
        , FTokens(Tokens)
    {
    }

    const TSqliteToken &At(qsizetype I) const { return FTokens[I]; }
    bool Word(qsizetype I, const char *Word) const
    {
        return I >= 0 && I < FTokens.size() && FTokens[I].Depth == 0
               && IsWord(FText, FTokens[I], QLatin1StringView(Word));
    }
    bool Symbol(qsizetype I, QChar Symbol) const
    {
        return I >= 0 && I < FTokens.size() && FTokens[I].Depth == 0 && IsSymbol(FText, FTokens[I], Symbol);
    }
    bool NameAt(qsizetype I) const
    {
        return I < FTokens.size()
               && (FTokens[I].Kind == TSqliteTokenKind::Word || FTokens[I].Kind == TSqliteTokenKind::Name);
    }
    QString Identifier(qsizetype I) const { return Unquoted(FText, FTokens[I]); }
    QString Text(TRange Range) const
    {
        return FText.sliced(FTokens[Range.First].Begin, FTokens[Range.Last - 1].End - FTokens[Range.First].Begin);
    }

    // The first token in Range at depth 0 for which Ends holds, or Range.Last.
    template <typename TPredicate>
    qsizetype Find(TRange Range, TPredicate Ends) const
    {
        for (qsizetype I = Range.First; I < Range.Last; ++I)
            if (FTokens[I].Depth == 0 && Ends(I))
                return I;
        return Range.Last;
    }

    bool HoldsClauseWord(TRange Range) const
    {
        return Find(Range,
                    [&](qsizetype I) {
                        return FTokens[I].Kind == TSqliteTokenKind::Word && IsOneOf(Identifier(I), ClauseWords);
                    })
               < Range.Last;
    }

    bool Holds(TRange Range, TSqliteTokenKind Kind) const
    {
        for (qsizetype I = Range.First; I < Range.Last; ++I)
            if (FTokens[I].Kind == Kind)
                return true;
        return false;
    }

    // The parts of Range between its commas outside parentheses.
    QList<TRange> Items(TRange Range) const
    {
        QList<TRange> Items;
        qsizetype From = Range.First;
        for (;;) {
            const qsizetype Comma = Find({From, Range.Last}, [&](qsizetype I) { return Symbol(I, u','); });
            Items.append({From, Comma});
            if (Comma == Range.Last)
                return Items;
            From = Comma + 1;
        }
    }

    // Whether Range calls an aggregate or a window function of this statement's own (not of a
    // subquery, whose rows are its own business).
    bool Aggregates(TRange Range) const
    {
        QList<bool> Enclosing;
        bool InSubquery = false;
        for (qsizetype I = Range.First; I < Range.Last; ++I) {
            const TSqliteToken &Token = FTokens[I];
            if (IsSymbol(FText, Token, u'(')) {
                Enclosing.append(InSubquery);
                InSubquery = InSubquery || (I + 1 < Range.Last && StartsSubquery(I + 1));
            } else if (IsSymbol(FText, Token, u')')) {
                InSubquery = Enclosing.takeLast();
            } else if (!InSubquery && NameAt(I)) {
                if (IsWord(FText, Token, QLatin1StringView("over")))
                    return true;
                if (I + 1 < Range.Last && IsSymbol(FText, FTokens[I + 1], u'(') && IsAggregateCall(I))
                    return true;
            }
        }
        return false;
    }

    bool Unsteady(TRange Range) const
    {
        for (qsizetype I = Range.First; I < Range.Last; ++I) {
            const TSqliteTokenKind Kind = FTokens[I].Kind;
            if ((NameAt(I) && IsOneOf(Identifier(I), UnsteadyFunctions))
                || (Kind == TSqliteTokenKind::String && Identifier(I).compare(u"now", Qt::CaseInsensitive) == 0))
                return true;
        }
        return false;
    }

    // A number alone, in parentheses or with a sign, maybe collated: SQLite takes it for the
    // number of a result column.
    bool ColumnNumber(TRange Range) const
    {
        while (Range.Last - Range.First > 2 && IsWord(FText, FTokens[Range.Last - 2], QLatin1StringView("collate")))
            Range.Last -= 2;
        bool Number = false;
        for (qsizetype I = Range.First; I < Range.Last; ++I) {
            const TSqliteToken &Token = FTokens[I];
            if (Token.Kind == TSqliteTokenKind::Number)
                Number = true;
            else if (!IsSymbol(FText, Token, u'(') && !IsSymbol(FText, Token, u')') && !IsSymbol(FText, Token, u'+')
                     && !IsSymbol(FText, Token, u'-'))
                return false;
        }
        return Number;
    }

    // The names the result columns may be given, for keys that would mean them: every name or
    // string that ends an item of more than one token after a word, a literal or a ")". More than
    // the real aliases (the "null" of "x is null"), which only costs a statement its resumption.
    QStringList Aliases(TRange List) const
    {
        QStringList Names;
        for (const TRange Item : Items(List)) {
            const qsizetype Last = Item.Last - 1;
            if (Item.Last - Item.First < 2
                || (FTokens[Last - 1].Kind == TSqliteTokenKind::Symbol && !Symbol(Last - 1, u')')))
                continue;
            if (NameAt(Last) || FTokens[Last].Kind == TSqliteTokenKind::String)
                Names.append(Identifier(Last));
        }
        return Names;
    }

    bool Names(TRange Range, const QStringList &Names) const
    {
        for (qsizetype I = Range.First; I < Range.Last; ++I)
            if (NameAt(I) && Names.contains(Identifier(I), Qt::CaseInsensitive))
                return true;
        return false;
    }

private:
    bool StartsSubquery(qsizetype I) const
    {
        return IsWord(FText, FTokens[I], QLatin1StringView("select"))
               || IsWord(FText, FTokens[I], QLatin1StringView("with"))
               || IsWord(FText, FTokens[I], QLatin1StringView("values"));
    }

    // The name at I is called (a "(" follows): an aggregate when it is one of the built-in ones.
    bool IsAggregateCall(qsizetype I) const
    {
        const QString Name = Identifier(I);
        if (IsOneOf(Name, AggregateFunctions))
            return true;
        if (Name.compare(u"min", Qt::CaseInsensitive) != 0 && Name.compare(u"max", Qt::CaseInsensitive) != 0)
            return false;
        const int Inside = FTokens[I + 1].Depth + 1;
        for (qsizetype J = I + 2; J < FTokens.size() && FTokens[J].Depth >= Inside; ++J)
            if (FTokens[J].Depth == Inside && IsSymbol(FText, FTokens[J], u','))
                return false;
        return true;
    }

    const QString &FText;
    const TTokens &FTokens;
};

} // namespace

std::optional<TResumableRead> TResumableRead::Of(const QString &Statement)
{
    const std::optional<TTokens> Tokens = SqliteTokens(Statement);
    if (!Tokens)
        return std::nullopt;
    const TShape Shape(Statement, *Tokens);
    qsizetype End = Tokens->size();
    if (Shape.Symbol(End - 1, u';'))
        --End;
    const TRange Whole{0, End};
    if (Shape.Holds(Whole, TSqliteTokenKind::Parameter)
        || Shape.Find(Whole, [&](qsizetype I) { return Shape.Symbol(I, u';'); }) < End)
        return std::nullopt;

    TResumableRead Read;
    qsizetype I = 0;
    if (!Shape.Word(I++, "select"))
        return std::nullopt;
    if (Shape.Word(I, "all"))
        ++I;
    const TRange List{I, Shape.Find({I, End}, [&](qsizetype J) { return Shape.Word(J, "from"); })};
    if (List.Empty() || List.Last == End || Shape.HoldsClauseWord(List) || Shape.Word(List.First, "distinct")
        || Shape.Aggregates(List))
        return std::nullopt;
    Read.FSelect = Shape.Text({0, List.Last});

    // The table, maybe in a schema, and its alias.
    const qsizetype From = List.Last;
    I = From + 1;
    if (!Shape.NameAt(I) || Shape.At(I).Depth != 0)
        return std::nullopt;
    Read.FTable = Shape.Identifier(I);
    qsizetype TableEnd = ++I;
    if (Shape.Symbol(I, u'.')) {
        if (!Shape.NameAt(I + 1))
            return std::nullopt;
        Read.FSchema = Read.FTable;
        Read.FTable = Shape.Identifier(I + 1);
        I += 2;
        TableEnd = I;
    }
    TRange Qualifier{From + 1, TableEnd};
    if (Shape.Word(I, "as")) {
        if (!Shape.NameAt(I + 1))
            return std::nullopt;
        Qualifier = {I + 1, I + 2};
        I += 2;
    } else if (Shape.NameAt(I) && !Shape.HoldsClauseWord({I, I + 1}) && !Shape.Word(I, "indexed")
               && !Shape.Word(I, "not")) {
        Qualifier = {I, I + 1};
        ++I;
    }
    if (Shape.Word(I, "indexed") && Shape.Word(I + 1, "by") && Shape.NameAt(I + 2))
        I += 3;
    else if (Shape.Word(I, "not") && Shape.Word(I + 1, "indexed"))
        I += 2;
    Read.FFrom = Shape.Text({From, I});
    Read.FRowid = Shape.Text(Qualifier) + QStringLiteral("._rowid_");

    if (Shape.Word(I, "where")) {
        const TRange Condition{I + 1, Shape.Find({I + 1, End}, [&](qsizetype J) {
                                   return Shape.Word(J, "order") && Shape.Word(J + 1, "by");
                               })};
        if (Condition.Empty() || Shape.HoldsClauseWord(Condition))
            return std::nullopt;
        Read.FCondition = Shape.Text(Condition);
        I = Condition.Last;
    }
    if (Shape.Word(I, "order") && Shape.Word(I + 1, "by")) {
        const TRange Keys{I + 2, End};
        if (Keys.Empty() || Shape.HoldsClauseWord(Keys) || Shape.Holds(Keys, TSqliteTokenKind::Placeholder))
            return std::nullopt;
        const QStringList Aliases = Shape.Aliases(List);
        for (TRange Key : Shape.Items(Keys)) {
            TKey Parsed{QString(), false, false};
            std::optional<bool> NullsFirst;
            if (Key.Last - Key.First > 2 && Shape.Word(Key.Last - 2, "nulls")) {
                if (!Shape.Word(Key.Last - 1, "first") && !Shape.Word(Key.Last - 1, "last"))
                    return std::nullopt;
                NullsFirst = Shape.Word(Key.Last - 1, "first");
                Key.Last -= 2;
            }
            if (Shape.Word(Key.Last - 1, "desc") || Shape.Word(Key.Last - 1, "asc")) {
                Parsed.Descending = Shape.Word(Key.Last - 1, "desc");
                --Key.Last;
            }
            // NULL is the smallest value to SQLite.
            Parsed.NullsFirst = NullsFirst.value_or(!Parsed.Descending);
            if (Key.Empty() || Shape.ColumnNumber(Key) || Shape.Aggregates(Key) || Shape.Unsteady(Key)
                || Shape.Names(Key, Aliases))
                return std::nullopt;
            Parsed.Expression = Shape.Text(Key);
            Read.FKeys.append(Parsed);
        }
        Read.FOrderBy = Shape.Text(Keys);
        I = End;
    }
    if (I != End)
        return std::nullopt;
    return Read;
}

QString TResumableRead::Statement(const QString &Predicate) const
{
    QString Text = FSelect;
    for (const TKey &Key : FKeys)
        Text += QStringLiteral(", (") + Key.Expression + u')';
    Text += QStringLiteral(", ") + FRowid + u' ' + FFrom;
    if (!FCondition.isEmpty() && !Predicate.isEmpty())
        Text += QStringLiteral(" where (") + FCondition + QStringLiteral(") and (") + Predicate + u')';
    else if (!FCondition.isEmpty() || !Predicate.isEmpty())
        Text += QStringLiteral(" where ") + FCondition + Predicate;
    Text += QStringLiteral(" order by ");
    if (!FOrderBy.isEmpty())
        Text += FOrderBy + QStringLiteral(", ");
    return Text + FRowid;
}

TResumeBatch TResumableRead::First(const QVariantList &StatementValues, int Limit) const
{
    return {Statement(QString()) + QStringLiteral(" limit ?"), StatementValues + QVariantList{Limit}};
}

TResumeBatch TResumableRead::After(const QVariantList &StatementValues, const QVariantList &LastKeys, int Limit) const
{
    Q_ASSERT(LastKeys.size() == KeyCount());
    // Lexicographic over the keys, then the rowid, from the innermost term out: a row comes
    // after the last one when its key i does, or when it equals and the rest comes after.
    QString Predicate = FRowid + QStringLiteral(" > ?");
    QVariantList Values{LastKeys.last()};
    for (qsizetype I = FKeys.size() - 1; I >= 0; --I) {
        const TKey &Key = FKeys[I];
        const QString Expression = u'(' + Key.Expression + u')';
        const QVariant &Last = LastKeys[I];
        QString Later;
        QVariantList LaterValues;
        if (Last.isNull()) {
            if (Key.NullsFirst)
                Later = Expression + QStringLiteral(" is not null or ");
        } else {
            Later = Expression + (Key.Descending ? QStringLiteral(" < ? or ") : QStringLiteral(" > ? or "));
            if (!Key.NullsFirst)
                Later += Expression + QStringLiteral(" is null or ");
            LaterValues = {Last};
        }
        // The key stands on the left, so that the comparison takes its collation as ORDER BY does.
        const QString Same = Expression + (Last.isNull() ? QStringLiteral(" is null") : QStringLiteral(" = ?"));
        const QVariantList SameValues = Last.isNull() ? QVariantList() : QVariantList{Last};
        Predicate = Later + Same + QStringLiteral(" and (") + Predicate + u')';
        Values = LaterValues + SameValues + Values;
    }
    // A range on the first key, which lets SQLite seek in an index of it: exact where no NULL
    // can come after a value.
    if (!FKeys.isEmpty() && FKeys.first().NullsFirst && !LastKeys.first().isNull()) {
        const QString Expression = u'(' + FKeys.first().Expression + u')';
        Predicate = Expression + (FKeys.first().Descending ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?"))
                    + QStringLiteral(" and (") + Predicate + u')';
        Values.prepend(LastKeys.first());
    }
    return {Statement(Predicate) + QStringLiteral(" limit ?"), StatementValues + Values + QVariantList{Limit}};
}

bool TResumableRead::ConfirmedBy(sqlite3 *Connection) const
{
    const TSqliteClient &Sqlite = SqliteClient();
    // SQLite answers for the rowid, or for a column of the table that takes its name.
    const QByteArray Schema = FSchema.toUtf8();
    const QByteArray Table = FTable.toUtf8();
    const char *Type = nullptr;
    int PrimaryKey = 0;
    if (Sqlite.table_column_metadata(Connection, FSchema.isEmpty() ? nullptr : Schema.constData(), Table.constData(),
                                     "_rowid_", &Type, nullptr, nullptr, &PrimaryKey, nullptr)
            != SQLITE_OK
        || PrimaryKey == 0 || qstricmp(Type, "integer") != 0)
        return false;
    // Where no row qualifies, a statement that aggregates still gives its one row.
    const QByteArray Text = Statement(QStringLiteral("0")).toUtf8();
    sqlite3_stmt *Prepared = nullptr;
    const int Code = Sqlite.prepare_v2(Connection, Text.constData(), static_cast<int>(Text.size()), &Prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> Owned(Prepared, Sqlite.finalize);
    return Code == SQLITE_OK && Prepared != nullptr && Sqlite.step(Prepared) == SQLITE_DONE;
}

} // namespace Gleaner
