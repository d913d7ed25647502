#pragma once

// Small helpers shared by the record tests.

#include "model/uuid.h"
#include "platform/errors.h"
#include "platform/json.h"

#include <QByteArray>
#include <QString>

namespace zmk::test {

inline Json js(const char *text)
{
    return parseJson(QString::fromUtf8(text));
}

// An id whose last byte is `last`, all others zero.
inline Uuid idOf(uint8_t last)
{
    QByteArray bytes(16, '\0');
    bytes[15] = char(last);
    return Uuid::fromBytes(bytes);
}

// The message of the error `f` raises, or "" when it raises none.
template<typename E, typename F> QString errorOf(F &&f)
{
    try {
        f();
    } catch (const E &e) {
        return e.message();
    }
    return {};
}

} // namespace zmk::test
