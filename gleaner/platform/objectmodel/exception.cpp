/*
 * Converts the message to UTF-8 once and keeps the bytes, so the pointer from what() stays valid
 * as long as the exception.
 */
#include "gleaner/platform/objectmodel/exception.h"

Exception::Exception(const QString &Message)
    : FMessage(Message)
    , FUtf8(Message.toUtf8())
{
}
