#include "gleaner/component/glSplice.h"

#include "gleaner/platform/sql/sqldialect_p.h"
#include "gleaner/platform/sql/sqllexer_p.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Gleaner {

int FindOccurrence(const QString &Sought, const QString &Text, int N)
{
    if (Sought.isEmpty() || Text.isEmpty() || N == 0)
        return 0;
    // Occurrences never overlap: each search resumes behind the previous occurrence.
    std::vector<int> Positions;
    for (qsizetype From = 0;;) {
        const qsizetype Found = Text.indexOf(Sought, From);
        if (Found < 0)
            break;
        Positions.push_back(static_cast<int>(Found) + 1);
        if (N > 0 && static_cast<int>(Positions.size()) == N)
            return Positions.back();
        From = Found + Sought.size();
    }
    if (N > 0)
        return 0;
    const auto Count = static_cast<qint64>(Positions.size());
    return Count >= -static_cast<qint64>(N) ? Positions[static_cast<std::size_t>(Count + N)] : 0;
}

namespace {

// What a word outside parentheses means to the splice.
enum TWordKind : quint8 {
    wkName,       // a name or a number: a complete operand
    wkOperand,    // a keyword an operand must follow ("and", "select", "like", ...)
    wkQuantifier, // "all", "distinct": a block goes on behind them
    wkValues,     // a block of values, which takes no WHERE
    wkBy,
    wkWith,
    wkOr,
    wkXor, // MySQL's exclusive or, which binds as loosely as "or"
    // Keywords only where a clause can start:
    wkCompound, // a new block begins
    wkFrom,
    wkWhere,
    wkClause,      // a clause that must follow WHERE
    wkCountClause, // the same, and its number may carry a sign ("limit -1")
    wkClauseBy,    // a clause when "by" follows
    wkClauseWith,  // a clause when "with" follows
};

struct TWord {
    std::u16string_view Text;
    TWordKind Kind = wkName;
};

// clang-format off
constexpr TWord Words[] = {
    {u"union", wkCompound},      {u"intersect", wkCompound}, {u"except", wkCompound},
    {u"minus", wkCompound},      {u"from", wkFrom},          {u"where", wkWhere},
    {u"having", wkClause},       {u"window", wkClause},      {u"fetch", wkClause},
    {u"for", wkClause},          {u"limit", wkCountClause},  {u"offset", wkCountClause},
    {u"group", wkClauseBy},      {u"order", wkClauseBy},     {u"connect", wkClauseBy},
    {u"start", wkClauseWith},    {u"by", wkBy},              {u"with", wkWith},
    {u"or", wkOr},               {u"xor", wkXor},               {u"all", wkQuantifier},     {u"distinct", wkQuantifier},
    {u"values", wkValues},       {u"and", wkOperand},        {u"not", wkOperand},
    {u"select", wkOperand},      {u"top", wkOperand},        {u"join", wkOperand},
    {u"on", wkOperand},          {u"using", wkOperand},      {u"as", wkOperand},
    {u"in", wkOperand},          {u"is", wkOperand},         {u"like", wkOperand},
    {u"between", wkOperand},     {u"escape", wkOperand},     {u"exists", wkOperand},
    {u"any", wkOperand},         {u"some", wkOperand},       {u"case", wkOperand},
    {u"when", wkOperand},        {u"then", wkOperand},       {u"else", wkOperand},
    {u"of", wkOperand},
};
// clang-format on

// The keywords by their first letter, for a look-up that compares few of them.
constexpr std::size_t MostWordsOfALetter = 6;
constexpr auto WordsByLetter = [] {
    std::array<std::array<TWord, MostWordsOfALetter>, 26> Table{};
    std::array<std::size_t, 26> Counts{};
    for (const TWord &Word : Words) {
        const std::size_t Letter = static_cast<std::size_t>(Word.Text[0] - u'a');
        Table[Letter][Counts[Letter]++] = Word; // out of bounds fails the compilation
    }
    return Table;
}();

// What a token outside parentheses is, for the words around it.
enum TTokenKind : quint8 {
    tkWord,
    tkOperand, // a quoted text or name, a closing parenthesis, "?" and the like
    tkOpen,
    tkOperator, // an operator, "." or ","
    tkSign,     // "+" or "-"
    tkStar,     // "*": all columns where an operand is expected, else an operator
};

// What a symbol is to the words around it.
constexpr std::array<TTokenKind, 128> SymbolKinds = [] {
    std::array<TTokenKind, 128> Kinds{};
    Kinds.fill(tkOperand); // "?", "{", "}" and the like end an operand
    for (const char16_t C : std::u16string_view(u"=<>!%|&^~:.,/;"))
        Kinds[C] = tkOperator;
    Kinds[u'*'] = tkStar;
    Kinds[u'+'] = Kinds[u'-'] = tkSign;
    return Kinds;
}();

// Finds, in one pass, where a condition goes into the last top-level SELECT block of a statement.
// The statement can be large, and only the few tokens outside parentheses need a closer look:
// inside them it runs from mark to mark.
class TStatementScanner {
public:
    TStatementScanner(const QString &Statement, const TLexicalRules &Rules)
        : Units(reinterpret_cast<const char16_t *>(Statement.constData()))
        , Size(Statement.size())
        , OrOperators(Rules.OrOperators)
    {
        Scan(TSqlLexer(Statement, Rules));
    }

    /// Where the condition goes: in front of the first clause that must follow WHERE, else in
    /// front of the closing ";" or trailing comments, else at the end.
    qsizetype InsertionPoint() const
    {
        const TClause &Clause = HasFrom ? ClauseAfterFrom : ClauseAnywhere;
        if (Clause.Position >= 0)
            return Clause.Position;
        return TrailStart >= 0 ? TrailStart : Size;
    }

    bool HasWhereBefore(qsizetype Position) const { return Where >= 0 && Where < Position; }

    /// The condition of the block's WHERE, from its first to its last significant character in
    /// front of Position, when an "or" outside parentheses joins its parts; else none.
    std::optional<std::pair<qsizetype, qsizetype>> WhereWithOr(qsizetype Position) const
    {
        const TClause &Clause = HasFrom ? ClauseAfterFrom : ClauseAnywhere;
        const qsizetype BodyEnd = Clause.Position == Position ? Clause.BodyEnd : LastEnd;
        if (!HasWhereBefore(Position) || Or < 0 || Or >= Position || BodyStart < 0 || BodyEnd > Position
            || BodyStart >= BodyEnd)
            return std::nullopt;
        return std::pair{BodyStart, BodyEnd};
    }

    /// Why the last block cannot take a WHERE, or empty when it can.
    QString Refusal() const
    {
        switch (Shape) {
        case bsParenthesized:
            return QStringLiteral("Cannot add the search condition: the last query of the statement "
                                  "stands in parentheses, where no WHERE can follow it. Select from the "
                                  "statement as a sub-query instead: select * from (...) as T");
        case bsValues:
            return QStringLiteral("Cannot add the search condition: the last query of the statement is "
                                  "a VALUES list, which takes no WHERE");
        case bsSelect:
            break;
        }
        return {};
    }

private:
    using TUnit = const char16_t *;

    enum TBlockShape : quint8 { bsSelect, bsParenthesized, bsValues };

    struct TClause {
        qsizetype Position = -1;
        qsizetype BodyEnd = -1; ///< end of the last significant character in front of it
    };

    void Scan(TSqlLexer Lexer)
    {
        int Depth = 0;
        for (TSqlToken Token;;) {
            // Inside parentheses no word is a keyword of this block: run to the next mark, unless
            // a comment in front waits for a character that ends the closing run.
            if (Depth > 0 && TrailStart < 0)
                Lexer.SkipToMark();
            if (!Lexer.Next(Token))
                break;
            switch (Token.Kind) {
            case TSqlTokenKind::Comment:
                Trail(Token.Begin);
                break;
            case TSqlTokenKind::Word:
            case TSqlTokenKind::Number:
                Significant(Depth, tkWord, Token);
                break;
            case TSqlTokenKind::Text:
            case TSqlTokenKind::QuotedName:
                Significant(Depth, tkOperand, Token);
                break;
            case TSqlTokenKind::Open:
                Significant(Depth, tkOpen, Token);
                ++Depth;
                break;
            case TSqlTokenKind::Close:
                if (Depth > 0)
                    --Depth;
                Significant(Depth, tkOperand, Token);
                break;
            case TSqlTokenKind::Symbol:
                Symbol(Depth, Token);
                break;
            }
        }
        // A keyword at the very end has nothing behind it that could make it a name.
        if (Pending)
            Apply(*Pending);
    }

    void Symbol(int Depth, const TSqlToken &Token)
    {
        const char16_t C = Units[Token.Begin];
        if (C == u';' && Depth == 0)
            return Trail(Token.Begin);
        if (C == u'|' && OrOperators && Token.End < Size && Units[Token.End] == u'|')
            NoteOr(Depth, Token.Begin);
        Significant(Depth, C < SymbolKinds.size() ? SymbolKinds[C] : tkOperand, Token);
    }

    // Word is a keyword in lower case; the text matches it in any letter case of ASCII.
    static bool WordIs(TUnit WordBegin, TUnit WordEnd, std::u16string_view Word)
    {
        if (WordEnd - WordBegin != static_cast<qsizetype>(Word.size()))
            return false;
        for (const char16_t Letter : Word) {
            const char16_t C = *WordBegin++;
            if ((C >= u'A' && C <= u'Z' ? C + (u'a' - u'A') : C) != Letter)
                return false;
        }
        return true;
    }

    static TWordKind KindOf(TUnit WordBegin, TUnit WordEnd)
    {
        // Most words are names: every keyword has 2 to 9 letters.
        const qsizetype Length = WordEnd - WordBegin;
        if (Length < 2 || Length > 9)
            return wkName;
        const char16_t First = *WordBegin | 0x20; // ASCII letters in lower case
        if (First < u'a' || First > u'z')
            return wkName;
        for (const TWord &Word : WordsByLetter[First - u'a']) {
            if (Word.Text.empty())
                break;
            if (WordIs(WordBegin, WordEnd, Word.Text))
                return Word.Kind;
        }
        return wkName;
    }

    // A character that is neither blank nor part of a comment or of the closing ";". Outside
    // parentheses it is a token, which decides what the words in front of and behind it are.
    void Significant(int Depth, TTokenKind Token, const TSqlToken &Lexed)
    {
        TrailStart = -1;
        if (Depth > 0)
            return;
        const TWordKind Word = Token == tkWord ? KindOf(Units + Lexed.Begin, Units + Lexed.End) : wkName;
        if (Pending) {
            const TKeyword Keyword = *Pending;
            Pending.reset();
            if (Confirms(Keyword.Kind, Token, Word)) {
                Apply(Keyword);
                AfterOperand = false;
            } else {
                AfterOperand = true; // the word was a name
            }
        }
        if (AwaitBlockStart && !(Token == tkWord && Word == wkQuantifier)) {
            AwaitBlockStart = false;
            Shape = Token == tkOpen ? bsParenthesized : Token == tkWord && Word == wkValues ? bsValues : bsSelect;
        }
        if (AwaitBody) {
            AwaitBody = false;
            BodyStart = Lexed.Begin;
        }
        switch (Token) {
        case tkWord:
            if (Word >= wkCompound && AfterOperand) {
                Pending = TKeyword{Word, Lexed.Begin, LastEnd};
                AfterOperand = false;
            } else {
                if (Word == wkOr || (Word == wkXor && OrOperators))
                    NoteOr(Depth, Lexed.Begin);
                AfterOperand = Word == wkName || Word >= wkCompound || (Word == wkXor && !OrOperators);
            }
            break;
        case tkOperand:
            AfterOperand = true;
            break;
        case tkStar:
            AfterOperand = !AfterOperand;
            break;
        case tkOpen:
        case tkOperator:
        case tkSign:
            AfterOperand = false;
            break;
        }
        LastEnd = Lexed.End;
    }

    struct TKeyword {
        TWordKind Kind;
        qsizetype Position;
        qsizetype BodyEnd;
    };

    // Whether the token behind a keyword keeps it a keyword: an operator, "." or "," after it
    // makes it a name, and a two-word keyword needs its second word.
    static bool Confirms(TWordKind Keyword, TTokenKind Token, TWordKind Word)
    {
        switch (Keyword) {
        case wkClauseBy:
            return Token == tkWord && Word == wkBy;
        case wkClauseWith:
            return Token == tkWord && Word == wkWith;
        case wkCountClause:
            return Token != tkOperator && Token != tkStar;
        default:
            return Token != tkOperator && Token != tkSign && Token != tkStar;
        }
    }

    void Apply(const TKeyword &Keyword)
    {
        switch (Keyword.Kind) {
        case wkCompound:
            HasFrom = false;
            Where = BodyStart = Or = -1;
            AwaitBody = false;
            ClauseAnywhere = ClauseAfterFrom = TClause{};
            AwaitBlockStart = true;
            break;
        case wkFrom:
            HasFrom = true;
            break;
        case wkWhere:
            if (Where < 0) {
                Where = Keyword.Position;
                AwaitBody = true;
            }
            break;
        default:
            if (ClauseAnywhere.Position < 0)
                ClauseAnywhere = TClause{Keyword.Position, Keyword.BodyEnd};
            if (HasFrom && ClauseAfterFrom.Position < 0)
                ClauseAfterFrom = TClause{Keyword.Position, Keyword.BodyEnd};
            break;
        }
    }

    // An "or" (or what joins as loosely) at P: it matters in the block's WHERE.
    void NoteOr(int Depth, qsizetype Position)
    {
        if (Depth == 0 && Where >= 0 && Or < 0)
            Or = Position;
    }

    void Trail(qsizetype Position)
    {
        if (TrailStart < 0)
            TrailStart = Position;
    }

    const TUnit Units;
    const qsizetype Size;
    const bool OrOperators;
    // A clause can start here: at the start, or behind a complete operand.
    bool AfterOperand = true;
    std::optional<TKeyword> Pending; // a keyword that the next token confirms or makes a name
    bool AwaitBlockStart = true;
    TBlockShape Shape = bsSelect;
    bool HasFrom = false;
    qsizetype Where = -1;
    bool AwaitBody = false;
    qsizetype BodyStart = -1; // first significant character of the WHERE's condition
    qsizetype Or = -1;        // first "or" outside parentheses behind the WHERE
    qsizetype LastEnd = 0;    // end of the last significant character outside parentheses
    TClause ClauseAnywhere;
    TClause ClauseAfterFrom;
    qsizetype TrailStart = -1; // start of the closing run of ";" and comments
};

} // namespace

QString MergeCondition(const QString &Statement, const QString &Condition)
{
    return MergeCondition(Statement, Condition, SQLServer);
}

QString MergeCondition(const QString &Statement, const QString &Condition, TDatabaseType Dialect)
{
    if (Condition.isEmpty())
        return Statement;
    const TStatementScanner Scanner(Statement, DialectOf(Dialect).Lexis);
    if (const QString Refusal = Scanner.Refusal(); !Refusal.isEmpty())
        throw ESpliceError(Refusal);
    const qsizetype Split = Scanner.InsertionPoint();
    const QStringView Text(Statement);
    QString Result;
    Result.reserve(Statement.size() + Condition.size() + 10);
    if (!Scanner.HasWhereBefore(Split)) {
        Result.append(Text.first(Split)).append(QStringLiteral(" where ("));
    } else if (const auto Body = Scanner.WhereWithOr(Split)) {
        // "and" binds before "or": the whole of the WHERE's condition must be what it joins.
        const auto [BodyStart, BodyEnd] = *Body;
        Result.append(Text.first(BodyStart))
            .append(u'(')
            .append(Text.sliced(BodyStart, BodyEnd - BodyStart))
            .append(u')')
            .append(Text.sliced(BodyEnd, Split - BodyEnd))
            .append(QStringLiteral(" and ("));
    } else {
        Result.append(Text.first(Split)).append(QStringLiteral(" and ("));
    }
    Result.append(Condition).append(QStringLiteral(") ")).append(Text.sliced(Split));
    return Result;
}

} // namespace Gleaner
