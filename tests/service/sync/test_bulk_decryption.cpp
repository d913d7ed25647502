/*
 * Tests the action that decrypts stored records in bulk, from the rows it rewrites to the message
 * it shows. Rows are sealed with a key, imported in wire form, run through the action and read
 * back with plain SQL. The message goes to a recording screen port, which the tests inspect
 * afterwards. Besides the normal run they cover a foreign key, a missing key, a database that
 * cannot be opened and a page that closes while work is in progress.
 */
#include "service/sync/bulk_decryption.h"

#include "database/db_fixture.h"
#include "platform/recording_screen_port.h"
#include "sample_rows.h"
#include "service/sync/wire_rows.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"

#include <gtest/gtest.h>
#include <vector>

using namespace zmk;
using namespace zmk::sync;
using zmk::test::idOf;
using zmk::test::waitFor;
using zmk::test::withIds;

namespace {

class BulkDecryption : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The same helper seals the sample values and is the default key of a run, so what
        // sealed() makes can be opened again.
        helper = std::make_shared<EncryptionHelper>(QByteArray(32, 'k'));
    }

    QString sealed(const char *plain) const { return helper->encryptValue(QString::fromUtf8(plain)); }

    // Takes the wire name of a table, such as planInfos, while row() below takes the SQL name,
    // plan_infos.
    void put(const QString &entity, const Json &rows) { importRowsOf(*m_db, *wireTableNamed(entity), rows); }

    // The id is bound as raw bytes, the form the column stores, not as the base64 text of the wire
    // rows. The row must exist, since the first result is taken unchecked.
    sql::SqlRow row(const char *table, int id)
    {
        return m_db
            ->select(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table) + QStringLiteral(" WHERE uuid = ?"),
                     {idOf(uint8_t(id)).toBytes()})
            .first();
    }

    // Each run gets a fresh port, so the returned messages belong to that run alone. A null key
    // falls back to the fixture's helper; a test of the missing key therefore has to call the
    // action directly.
    QStringList run(const char *language = "en", std::shared_ptr<const EncryptionHelper> key = {})
    {
        RecordingScreenPort port;
        waitFor(decryptAllRecords(&port, *m_db, key ? key : helper, QString::fromLatin1(language)),
                std::function<void()>());
        return port.messages();
    }

    std::shared_ptr<EncryptionHelper> helper;
};

} // namespace

TEST_F(BulkDecryption, EnvelopesOfTheKeyBecomePlainTextAndNothingElseChanges)
{
    const EncryptionHelper other(QByteArray(32, 'o'));
    // The version, status and time are set to recognisable values so that the checks below can
    // show decryption leaves them alone.
    Json plans = withIds(R"([{"uuid": "@4", "version": 7, "sync_status": "pending", "updated_at": 1700000000004,
        "seq": 1, "tags_joined": "home"}])");
    plans[0]["json"] = sealed("{\"desc\":\"Water\"}").toStdString();
    plans[0]["comment"] = sealed("weekly").toStdString();
    put("planInfos", plans);
    // Neither task may change: the first text merely resembles an envelope, with a capital V, and
    // the second is a real envelope sealed with another key.
    Json tasks = withIds(R"([
        {"uuid": "@6", "time_type": "floating", "seq": 1, "assign": "{}", "tags_joined": "", "done": false,
         "content": "V1.not an envelope"},
        {"uuid": "@7", "time_type": "floating", "seq": 1, "assign": "{}", "tags_joined": "", "done": false}])");
    tasks[1]["content"] = other.encryptValue(QStringLiteral("theirs")).toStdString();
    put("independentTasks", tasks);
    Json situations = withIds(R"([{"uuid": "@3", "desc": "", "duration": 0, "times": 0, "seq": 1, "deleted": true}])");
    situations[0]["name"] = sealed("Running").toStdString();
    put("taskProgressSituations", situations);

    // A live query of the main connection hears of the worker's writes.
    int notices = 0;
    // The query itself is trivial; what counts is the table it is tied to, whose changes trigger
    // it.
    Subscription watching = m_db->watchSql(QStringLiteral("SELECT 1"), {}, {QStringLiteral("plan_infos")})
                                .subscribe([&](const QList<sql::SqlRow> &) { ++notices; });
    // Discards any notice that came with subscribing, so the count below reflects the run.
    notices = 0;

    // The count is of rows, not of values: the plan has two sealed columns but counts once, and
    // the progress row makes 2. The envelope of the other key is passed over without an error.
    EXPECT_EQ(run(), QStringList{QStringLiteral("Decryption complete, 2 items decrypted")});
    const sql::SqlRow plan = row("plan_infos", 4);
    EXPECT_EQ(plan.value("json").toText(), "{\"desc\":\"Water\"}");
    EXPECT_EQ(plan.value("comment").toText(), "weekly");
    EXPECT_EQ(plan.value("tags_joined").toText(), "home");
    EXPECT_EQ(plan.value("sync_status").toText(), "pending");
    EXPECT_EQ(plan.value("version").toInt64(), 7);
    EXPECT_EQ(plan.value("updated_at").toInt64(), 1700000000004);
    EXPECT_EQ(row("task_progress_situations", 3).value("name").toText(), "Running"); // deleted rows too
    EXPECT_EQ(row("independent_tasks", 6).value("content").toText(), "V1.not an envelope");
    EXPECT_TRUE(row("independent_tasks", 7).value("content").toText().startsWith("v1."));
    // A lower bound, because the number of notices depends on how the writes are grouped.
    EXPECT_GE(notices, 1);

    // A second run finds nothing left to do.
    EXPECT_EQ(run(), QStringList{QStringLiteral("Decryption complete, 0 items decrypted")});
}

TEST_F(BulkDecryption, TheActionSpeaksTheUiLanguage)
{
    struct Case
    {
        const char *language, *noKey, *done, *error;
    };
    const Case cases[] = {
        {"en", "No encryption key set, cannot decrypt", "Decryption complete, 0 items decrypted", "Decrypt error: "},
        {"es", "No hay clave de cifrado, no se puede descifrar", "Descifrado completado, 0 elementos descifrados",
         "Error de descifrado: "},
        {"ja", "暗号化キーが設定されていません。復号できません。", "復号完了、0件のデータを復号しました",
         "復号エラー: "},
        {"zh", "没有加密密钥，无法解密", "解密完成，共解密 0 条数据", "解密错误: "},
    };
    for (const Case &c : cases) {
        RecordingScreenPort port;
        // Without a key the missing-key text is the sole message, with no completion line after
        // it.
        waitFor(decryptAllRecords(&port, *m_db, nullptr, QString::fromLatin1(c.language)), std::function<void()>());
        EXPECT_EQ(port.messages(), QStringList{QString::fromUtf8(c.noKey)}) << c.language;
        // No rows were put in by this test, so the count is 0 in each language.
        EXPECT_EQ(run(c.language), QStringList{QString::fromUtf8(c.done)}) << c.language;
    }
    // A worker that cannot open the file reports its failure.
    const auto broken = db::AppDatabase::withPath(m_dir.filePath(QStringLiteral("missing/dir/x.db")));
    RecordingScreenPort port;
    bool busy = false;
    std::vector<bool> flags;
    // The flag must be raised once and lowered again even though the run fails, or the page would
    // stay busy.
    waitFor(decryptAllRecordsWithBusyFlag(&port, *broken, helper, QStringLiteral("ja"),
                                          [&](bool b) {
                                              flags.push_back(b);
                                              busy = b;
                                          }),
            std::function<void()>());
    ASSERT_EQ(port.messages().size(), 1);
    // Only the translated prefix is compared, as the rest is the detail of the failure.
    EXPECT_TRUE(port.messages()[0].startsWith(QStringLiteral("復号エラー: "))) << port.messages()[0].toStdString();
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

// Leaving the page while the worker decrypts destroys the page's port: the run ends without a message and without
// touching it, and the busy flag is left alone (its owner went with the page).
TEST_F(BulkDecryption, APageLeftWhileTheWorkerRunsGetsNoMessage)
{
    Json plans = withIds(R"([{"uuid": "@4", "seq": 1, "tags_joined": "", "comment": ""}])");
    plans[0]["json"] = sealed("{\"desc\":\"Water\"}").toStdString();
    put("planInfos", plans);
    // Both entry points are tried on the same stored row; the first pass decrypts it, so the
    // second finds plain text.
    for (const bool withFlag : {false, true}) {
        auto port = std::make_unique<RecordingScreenPort>();
        std::vector<bool> flags;
        // A QCoro task starts running when it is called, so the busy flag is already true before
        // the port is destroyed.
        QCoro::Task<void> run = withFlag ? decryptAllRecordsWithBusyFlag(port.get(), *m_db, helper, QStringLiteral("en"),
                                                                         [&](bool b) { flags.push_back(b); })
                                         : decryptAllRecords(port.get(), *m_db, helper, QStringLiteral("en"));
        port.reset(); // the page goes while the worker runs
        waitFor(std::move(run), std::function<void()>());
        if (withFlag)
            EXPECT_EQ(flags, std::vector<bool>{true});
    }
    // The decrypted text was still written although the page was gone.
    EXPECT_EQ(row("plan_infos", 4).value("json").toText(), "{\"desc\":\"Water\"}");
}
