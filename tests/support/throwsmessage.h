// EXPECT_THROW_MSG(statement, Type, message): the check that a statement raises an error of Type
// whose message is the one given (or, with MessageContaining and MessageStartingWith, holds it).
// GoogleTest's EXPECT_THROW checks the type alone; a failure here says what came instead: no
// error, an error of another type with its text, or the message beside the one expected.
#pragma once

#include "gleaner/platform/objectmodel/exception.h"

#include <QString>
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

/// What the message of the raised error must be: the whole text (from a QString or UTF-8), or
/// a piece of it.
class TExpectedMessage {
public:
    TExpectedMessage(const QString &Text)
        : FText(Text)
    {
    }
    TExpectedMessage(const char *Text)
        : FText(QString::fromUtf8(Text))
    {
    }

    friend TExpectedMessage MessageContaining(const QString &Piece);
    friend TExpectedMessage MessageStartingWith(const QString &Head);

    bool Matches(const QString &Message) const
    {
        switch (FHow) {
        case THow::Whole:
            return Message == FText;
        case THow::Containing:
            return Message.contains(FText);
        case THow::StartingWith:
            return Message.startsWith(FText);
        }
        return false;
    }

    std::string Describe() const
    {
        switch (FHow) {
        case THow::Containing:
            return "a message containing \"" + FText.toStdString() + '"';
        case THow::StartingWith:
            return "a message starting with \"" + FText.toStdString() + '"';
        case THow::Whole:
            break;
        }
        return "the message \"" + FText.toStdString() + '"';
    }

private:
    enum class THow { Whole, Containing, StartingWith };

    TExpectedMessage(THow How, const QString &Text)
        : FHow(How)
        , FText(Text)
    {
    }

    THow FHow = THow::Whole;
    QString FText;
};

/// A message that holds Piece somewhere.
inline TExpectedMessage MessageContaining(const QString &Piece)
{
    return {TExpectedMessage::THow::Containing, Piece};
}

/// A message that begins with Head.
inline TExpectedMessage MessageStartingWith(const QString &Head)
{
    return {TExpectedMessage::THow::StartingWith, Head};
}

namespace ThrowsMessageDetail {

// The name of the class of what was raised, as the source spells it: the reader of a failure
// learns which error came, not only that it was the wrong one.
inline std::string TypeName(const std::type_info &Type)
{
    int Status = 0;
    const std::unique_ptr<char, void (*)(void *)> Name(abi::__cxa_demangle(Type.name(), nullptr, nullptr, &Status),
                                                       std::free);
    return Status == 0 && Name ? std::string(Name.get()) : std::string(Type.name());
}

template <class TError>
QString MessageOf(const TError &Error)
{
    if constexpr (std::is_base_of_v<Gleaner::Exception, TError>)
        return Error.Message();
    else
        return QString::fromUtf8(Error.what());
}

} // namespace ThrowsMessageDetail

/// Runs Statement; success when it raises TError (or a class derived from it) with the Expected
/// message. StatementText and TypeText are the source of both, for the failure's message.
template <class TError, class TStatement>
::testing::AssertionResult RaisesWithMessage(TStatement &&Statement, const char *StatementText, const char *TypeText,
                                             const TExpectedMessage &Expected)
{
    static_assert(std::is_base_of_v<std::exception, TError>, "the errors checked have a message: std::exception's");
    const auto Failure = [&] {
        return ::testing::AssertionFailure() << "Expected: " << StatementText << " raises " << TypeText << " with "
                                             << Expected.Describe() << "\n  Actual: it raises ";
    };
    try {
        Statement();
    } catch (const TError &Error) {
        const QString Message = ThrowsMessageDetail::MessageOf(Error);
        if (Expected.Matches(Message))
            return ::testing::AssertionSuccess();
        return Failure() << ThrowsMessageDetail::TypeName(typeid(Error)) << " with the message \""
                         << Message.toStdString() << '"';
    } catch (const std::exception &Error) {
        return Failure() << ThrowsMessageDetail::TypeName(typeid(Error)) << " with the message \"" << Error.what()
                         << '"';
    } catch (...) {
        return Failure() << "something that is no std::exception";
    }
    return Failure() << "nothing";
}

// One statement that may stand under an if of its own; the switch spares such an if the warning
// about a dangling else, as in GoogleTest's macros.
#define EXPECT_THROW_MSG(statement, type, expected)                                                                    \
    switch (0)                                                                                                         \
    case 0:                                                                                                            \
    default:                                                                                                           \
        if (const ::testing::AssertionResult GleanerRaised = RaisesWithMessage<type>([&] { statement; }, #statement,   \
                                                                                     #type, (expected))) {             \
        } else                                                                                                         \
            ADD_FAILURE() << GleanerRaised.message()
