/*
 * Writes small files with exact bytes into a temporary directory, reads them back through the
 * UTF-8 reader and turns either the text or the kind of failure into one comparable string.
 */
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;

namespace {

class TextFile : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file closes as it goes out of scope, which flushes the bytes before the caller reads
        // them by path.
        return path;
    }

    // The kind of the failure, or "read" with the text.
    QString outcome(const QString &path, qint64 maxBytes = 1024)
    {
        try {
            return QStringLiteral("read:") + readUtf8TextFile(path, maxBytes);
        } catch (const TextFileError &e) {
            switch (e.kind()) {
            case TextFileError::Kind::missing:
                return QStringLiteral("missing");
            case TextFileError::Kind::unreadable:
                return QStringLiteral("unreadable");
            case TextFileError::Kind::tooLarge:
                return QStringLiteral("tooLarge");
            case TextFileError::Kind::notUtf8:
                return QStringLiteral("notUtf8");
            }
        }
        // Reached only for a kind the switch does not list. An empty string equals none of the
        // expected outcomes, since even an empty file gives "read:".
        return {};
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(TextFile, ReadsUtf8TextUpToTheLimit)
{
    EXPECT_EQ(outcome(write("tasks.txt", "Buy stamps\nCafé\n")), QStringLiteral("read:Buy stamps\nCafé\n"));
    // A leading byte order mark is no part of the text.
    EXPECT_EQ(outcome(write("bom.txt", "\xEF\xBB\xBFOne")), QStringLiteral("read:One"));
    EXPECT_EQ(outcome(write("empty.txt", "")), QStringLiteral("read:"));
    // The limit is inclusive: ten bytes pass with a limit of 10, and eleven fail in the next test.
    EXPECT_EQ(outcome(write("ten.txt", "0123456789"), 10), QStringLiteral("read:0123456789"));
}

TEST_F(TextFile, TellsWhatWentWrong)
{
    EXPECT_EQ(outcome(m_dir.filePath("nothing.txt")), QStringLiteral("missing"));
    // A directory exists but cannot be read as a file, so it is not reported as missing.
    EXPECT_EQ(outcome(m_dir.path()), QStringLiteral("unreadable"));
    EXPECT_EQ(outcome(write("eleven.txt", "0123456789A"), 10), QStringLiteral("tooLarge"));
    // In UTF-8 the byte E9 announces two more bytes, and none follow. In the next case C3
    // announces one more and the file ends.
    EXPECT_EQ(outcome(write("latin1.txt", "Caf\xE9")), QStringLiteral("notUtf8"));
    EXPECT_EQ(outcome(write("cut.txt", "Caf\xC3")), QStringLiteral("notUtf8"));
}
