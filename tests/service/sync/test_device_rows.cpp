#include "database/dao.h"
#include "database/db_fixture.h"
#include "database/schema.h"

#include <gtest/gtest.h>

using namespace zmk;

namespace {

// A fresh file, or one made before the devices table had its unique app id (the same table without the clause).
class DeviceRows : public DatabaseTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (!GetParam())
            return;
        db::TableDecl plain = db::devicesTable();
        plain.uniqueKeys.clear();
        for (db::ColumnDecl &column : plain.columns)
            if (column.name == QLatin1String("app_id"))
                column.constraint.clear();
        const QList<sql::SqlRow> servers = m_db->select(QStringLiteral("SELECT app_id, name, identity, uri, created_at FROM devices"));
        m_db->runStatement(QStringLiteral("DROP TABLE devices"));
        m_db->runStatement(plain.createSql());
        for (const sql::SqlRow &row : servers)
            m_db->runStatement(
                QStringLiteral("INSERT INTO devices (app_id, name, identity, uri, created_at) VALUES (?, ?, ?, ?, ?)"),
                {row.at(0), row.at(1), row.at(2), row.at(3), row.at(4)});
    }
    db::ServerDao &rows() { return m_db->serverDao(); }
    QStringList clientRows()
    {
        QStringList out;
        for (const db::Device &d : rows().listClientRows())
            out << d.identity + QLatin1Char(':') + d.appId + QLatin1Char(':') + d.name;
        return out;
    }
};

} // namespace

TEST_P(DeviceRows, ThisDevicesIdAndTheAccountsDevicesAreKeptByAppId)
{
    const QString tableSql =
        m_db->select(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'devices'")).first().at(0).toText();
    EXPECT_EQ(tableSql.contains(QStringLiteral("UNIQUE")), !GetParam());
    EXPECT_FALSE(rows().findMe().has_value());
    rows().saveClientId(QStringLiteral("c-1"));
    EXPECT_EQ(rows().findMe()->appId, QStringLiteral("c-1"));

    // The account's list: this device is left out, others added, then renamed; one missing later stays.
    rows().upsertClients({{QStringLiteral("c-1"), QStringLiteral("Me")}, {QStringLiteral("c-2"), QStringLiteral("Laptop")},
                          {QStringLiteral("c-3"), QStringLiteral("Phone")}});
    rows().upsertClients({{QStringLiteral("c-2"), QStringLiteral("Work laptop")}});
    EXPECT_EQ(clientRows(), (QStringList{"me:c-1:", "client:c-2:Work laptop", "client:c-3:Phone"}));

    // A new id for this device: the old row is no longer this device's.
    rows().saveClientId(QStringLiteral("c-9"));
    EXPECT_EQ(rows().findMe()->appId, QStringLiteral("c-9"));
    EXPECT_EQ(clientRows(), (QStringList{"client:c-2:Work laptop", "client:c-3:Phone", "me:c-9:"}));
    // An id a row already holds keeps that row (name and address emptied).
    rows().saveClientId(QStringLiteral("c-3"));
    EXPECT_EQ(clientRows(), (QStringList{"client:c-2:Work laptop", "client:c-3:", "me:c-9:"}));

    rows().deleteClientRow(QStringLiteral("c-2"));
    rows().deleteMe();
    EXPECT_EQ(clientRows(), QStringList{"client:c-3:"});
    EXPECT_EQ(m_db->select(QStringLiteral("SELECT count(*) FROM devices WHERE identity IN "
                                          "('inferServer', 'syncServer', 'accountServer')"))
                  .first()
                  .at(0)
                  .toInt64(),
              3)
        << "the server rows stay";
}

INSTANTIATE_TEST_SUITE_P(FreshAndOldFiles, DeviceRows, ::testing::Values(false, true));
