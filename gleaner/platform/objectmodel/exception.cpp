/*
 * Keeps a UTF-8 copy of the message, so that the pointer what() returns stays valid.
 */
#include "gleaner/platform/objectmodel/exception.h"

namespace Gleaner {

Exception::Exception(const QString &Message)
    : FMessage(Message)
    , FUtf8(Message.toUtf8())
{
}

} // namespace Gleaner
