/*
 * Finds a locking clause by sliding a window of at most four words over the statement's tokens.
 * AddWord puts each word in and compares the window's end with every clause; a comment leaves the
 * window alone, and any other token empties it. Code inside a comment that the server runs goes
 * through the same finder, so a clause may begin outside such a comment and end inside it. The
 * first match ends the search.
 */
#include "gleaner/platform/data/lockingclause_p.h"

#include "gleaner/platform/sql/sqllexer_p.h"

#include <QStringList>

#include <span>
#include <string_view>
#include <vector>

namespace Gleaner {

namespace {

constexpr std::u16string_view ForUpdate[] = {u"for", u"update"};
constexpr std::u16string_view ForNoKeyUpdate[] = {u"for", u"no", u"key", u"update"};
constexpr std::u16string_view ForShare[] = {u"for", u"share"};
constexpr std::u16string_view ForKeyShare[] = {u"for", u"key", u"share"};
constexpr std::u16string_view LockInShareMode[] = {u"lock", u"in", u"share", u"mode"};
constexpr std::span<const std::u16string_view> Clauses[] = {ForUpdate, ForNoKeyUpdate, ForShare, ForKeyShare,
                                                            LockInShareMode};
// The word count of the longest clauses above, FOR NO KEY UPDATE and LOCK IN SHARE MODE. With a
// smaller value the window would never hold them whole, and they would not be found.
constexpr std::size_t LongestClause = 4;

bool IsDigit(QChar C)
{
    return C >= u'0' && C <= u'9';
}

// Reads a statement's words one after the other, comments between them or not, up to the first
// run of words that is a locking clause.
class TClauseFinder {
public:
    explicit TClauseFinder(const TLexicalRules &Lexis)
        : FLexis(Lexis)
    {
    }

    std::optional<QString> Find(QStringView Text)
    {
        TSqlLexer Lexer(Text, FLexis);
        TSqlToken Token;
        while (Lexer.Next(Token)) {
            const QStringView Piece = Text.sliced(Token.Begin, Token.End - Token.Begin);
            switch (Token.Kind) {
            case TSqlTokenKind::Comment:
                if (const std::optional<QStringView> Code = RunCommentCode(Piece, Token.Closed)) {
                    if (std::optional<QString> Clause = Find(*Code))
                        return Clause;
                }
                break;
            case TSqlTokenKind::Word:
                if (std::optional<QString> Clause = AddWord(Piece))
                    return Clause;
                break;
            case TSqlTokenKind::Number:
            case TSqlTokenKind::Text:
            case TSqlTokenKind::QuotedName:
            case TSqlTokenKind::Open:
            case TSqlTokenKind::Close:
            case TSqlTokenKind::Symbol:
                // Words on either side of such a token are not neighbours: "for, update" is no
                // clause.
                FWords.clear();
                break;
            }
        }
        return std::nullopt;
    }

private:
    // What the server runs of a "/*!" or "/*M!" comment: its text behind the mark and the least
    // version, before the "*/".
    std::optional<QStringView> RunCommentCode(QStringView Comment, bool Closed) const
    {
        if (!FLexis.RunComments || !(Comment.startsWith(u"/*!") || Comment.startsWith(u"/*M!")))
            return std::nullopt;
        qsizetype From = Comment.indexOf(u'!') + 1;
        while (From < Comment.size() && IsDigit(Comment[From]))
            ++From;
        const qsizetype To = Closed ? Comment.size() - 2 : Comment.size();
        return Comment.sliced(From, std::max<qsizetype>(To - From, 0));
    }

    // Adds a word to the run of words read one after the other: the clause they end, if any.
    std::optional<QString> AddWord(QStringView Word)
    {
        FWords.push_back(Word);
        if (FWords.size() > LongestClause)
            FWords.erase(FWords.begin());
        for (const std::span<const std::u16string_view> Clause : Clauses) {
            if (FWords.size() < Clause.size())
                continue;
            // Only the last words are compared: for "from t for update" the window holds four
            // words, and FOR UPDATE is matched from the third.
            const auto First = FWords.end() - static_cast<std::ptrdiff_t>(Clause.size());
            bool Matches = true;
            for (std::size_t Index = 0; Index < Clause.size() && Matches; ++Index) {
                const std::u16string_view Keyword = Clause[Index];
                Matches = First[static_cast<std::ptrdiff_t>(Index)].compare(
                              QStringView(Keyword.data(), static_cast<qsizetype>(Keyword.size())), Qt::CaseInsensitive)
                          == 0;
            }
            if (Matches) {
                QStringList Written;
                for (auto Word = First; Word != FWords.end(); ++Word)
                    Written << Word->toString();
                return Written.join(u' ');
            }
        }
        return std::nullopt;
    }

    const TLexicalRules &FLexis;
    // Views into the statement, whose text must stay alive until Find returns; the clause found is
    // copied into a string of its own.
    std::vector<QStringView> FWords;
};

} // namespace

std::optional<QString> LockingClause(QStringView Statement, const TLexicalRules &Lexis)
{
    return TClauseFinder(Lexis).Find(Statement);
}

} // namespace Gleaner
