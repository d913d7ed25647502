#pragma once
// The bytes a test finds in a file: what the program wrote there, or nothing when the file is not there.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace zmk::test {

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zmk::test
