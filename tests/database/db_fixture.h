#pragma once

#include "database/app_database.h"
#include "qt_printing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A test with its own database file in a temporary folder.
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = zmk::db::AppDatabase::withPath(m_dir.filePath(QStringLiteral("zelmarik.db")));
    }

    // The 16-byte id whose every byte is `b`.
    static zmk::Uuid id(char b) { return zmk::Uuid::fromBytes(QByteArray(16, b)); }

    qint64 count(const QString &table)
    {
        return m_db->select(QStringLiteral("SELECT count(*) AS n FROM ") + table).first().read<qint64>("n");
    }

    QTemporaryDir m_dir;
    std::unique_ptr<zmk::db::AppDatabase> m_db;
};
