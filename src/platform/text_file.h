#pragma once

// Reading a whole text file that the user chose (an import from a file): at most a given number of bytes, and
// only UTF-8. A failure says which of the four things went wrong, so that the screen can tell the user.

#include "platform/errors.h"

#include <QString>

namespace zmk {

class TextFileError : public Error
{
public:
    enum class Kind { missing, unreadable, tooLarge, notUtf8 };
    TextFileError(Kind kind, QString message) : Error(std::move(message)), m_kind(kind) {}
    Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};

// The file's text, a leading byte order mark left out. TextFileError when the file does not exist, is no
// readable file (a folder, no permission, a read failure), holds more than `maxBytes` bytes or is not UTF-8.
QString readUtf8TextFile(const QString &path, qint64 maxBytes);

} // namespace zmk
