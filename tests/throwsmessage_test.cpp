// The check that the other tests use for raised errors: it passes only on the right type with the
// right message, and each way of missing is reported with what came instead.
#include "support/throwsmessage.h"
#include "gleaner/platform/objectmodel/exception.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Gleaner;

namespace {

// Decodes Message as UTF-8, as TExpectedMessage does with a plain literal, so texts outside ASCII
// compare equal.
[[noreturn]] void RaiseListError(const char *Message)
{
    throw EListError(QString::fromUtf8(Message));
}

TEST(expect_throw_msg, passes_on_the_type_or_one_derived_from_it_with_the_message)
{
    EXPECT_THROW_MSG(RaiseListError("List index out of bounds (3)"), EListError, "List index out of bounds (3)");
    // EListError is caught here as its base class Exception, and the expected text comes as a
    // QString instead of a literal.
    EXPECT_THROW_MSG(RaiseListError("List index out of bounds (3)"), Exception,
                     QStringLiteral("List index out of bounds (3)"));
    EXPECT_THROW_MSG(RaiseListError("Field '公司' not found"), EListError, "Field '公司' not found");
    // std::runtime_error is no Gleaner::Exception, so its text is taken from what(). Only the head
    // has to match; "denied" is left open.
    EXPECT_THROW_MSG(throw std::runtime_error("Cannot create x: denied"), std::runtime_error,
                     MessageStartingWith(QStringLiteral("Cannot create x:")));
    EXPECT_THROW_MSG(RaiseListError("List index out of bounds (3)"), EListError,
                     MessageContaining(QStringLiteral("bounds")));
}

// EXPECT_NONFATAL_FAILURE wants exactly one non-fatal failure whose text contains the given piece,
// so most cases below quote just the part that matters to them.
TEST(expect_throw_msg, each_miss_fails_and_says_what_came_instead)
{
    const int Zero = 0;
    // A statement that raises nothing runs past every handler to the last return of
    // RaisesWithMessage.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG((void)Zero, EListError, "x"),
                            "Expected: (void)Zero raises EListError with the message \"x\"\n"
                            "  Actual: it raises nothing");
    // The expected type is printed as written in the macro, the raised one by its demangled name,
    // hence Gleaner:: only in the second.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(throw EReadError(QStringLiteral("bad.json: 读")), EListError, "x"),
                            "Actual: it raises Gleaner::EReadError with the message \"bad.json: 读\"");
    // An error unrelated to EListError falls to the std::exception handler, which still reports
    // its class and text.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(throw std::out_of_range("at 3"), EListError, "x"),
                            "Actual: it raises std::out_of_range with the message \"at 3\"");
    // An int has neither a class name nor a text to report, so the catch-all handler gives a fixed
    // phrase.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(throw 3, EListError, "x"),
                            "Actual: it raises something that is no std::exception");
    // The type is right and the texts differ only in 3 against 4, so the message alone decides.
    EXPECT_NONFATAL_FAILURE(
        EXPECT_THROW_MSG(RaiseListError("List index out of bounds (4)"), EListError, "List index out of bounds (3)"),
        "with the message \"List index out of bounds (3)\"\n"
        "  Actual: it raises Gleaner::EListError with the message "
        "\"List index out of bounds (4)\"");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_THROW_MSG(RaiseListError("List index"), EListError, MessageContaining(QStringLiteral("bounds"))),
        "with a message containing \"bounds\"\n"
        "  Actual: it raises Gleaner::EListError with the message \"List index\"");
    // "out of bounds" holds "bounds" at position 7, which would satisfy MessageContaining but not
    // a check of the beginning.
    EXPECT_NONFATAL_FAILURE(
        EXPECT_THROW_MSG(RaiseListError("out of bounds"), EListError, MessageStartingWith(QStringLiteral("bounds"))),
        "with a message starting with \"bounds\"\n"
        "  Actual: it raises Gleaner::EListError with the message \"out of bounds\"");
    // A whole message must be whole: a piece of it is not enough.
    EXPECT_NONFATAL_FAILURE(
        EXPECT_THROW_MSG(RaiseListError("List index out of bounds (3)"), EListError, "List index out of bounds"),
        "Actual: it raises Gleaner::EListError");
}

} // namespace
