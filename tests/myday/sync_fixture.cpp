/*
 * Gives a status button test a working sync repository below the parent scope, with a fake server
 * at the other end. The first successful attach builds the server, database, connection state,
 * tokens, repository and child container; further calls reuse them and just hand the scope to the
 * model. The order matters, because the repository is made from the database and the state, and
 * the container hands both repository and state out. setStatus and setRun use the state unchecked,
 * so attach has to succeed before either is called.
 */
#include "sync_fixture.h"

#include "account/qml/sync_status_model.h"
#include "credentials/token_repository.h"
#include "database/dao.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/secrets/recording_secret_store.h"
#include "service/sync/sync_engine.h"
#include "service/sync/sync_providers.h"
#include "state/providers.h"
#include "support/fake_sync_server.h"
#include "support/wait.h"

namespace zmk::testing {

namespace {

const QString accessToken = QStringLiteral("status-button-access");

} // namespace

SyncFixture::SyncFixture(ProviderContainer &parentScope, QObject *parent)
    : QObject(parent), m_parentScope(parentScope)
{
}

SyncFixture::~SyncFixture()
{
    release();
}

void SyncFixture::release()
{
    // Resetting an empty pointer does nothing, so the destructor may repeat a release the test has
    // already made.
    m_scope.reset();
}

bool SyncFixture::attach(QObject *statusModel)
{
    auto *model = qobject_cast<SyncStatusModel *>(statusModel);
    // A null object and one of another class both end here, before anything is built.
    if (!model)
        return false;
    if (!m_scope) {
        m_server = std::make_unique<test::FakeSyncServer>();
        m_server->acceptToken(accessToken.toStdString(), "ana");
        m_database = db::AppDatabase::withPath(m_dir.filePath(QStringLiteral("status.db")));
        m_database->serverDao().saveClientId(QString::fromStdString(m_server->addDevice("ana", "this one")));
        m_database->serverDao().setLastUploadAt(sync::markerrows::me, 1'690'000'000'000);
        m_database->serverDao().setLastDownloadAt(sync::markerrows::syncServer, 0);
        // A scheduler of its own keeps the state's timers apart from the repository's: running
        // them in setRun leaves m_scheduler alone.
        m_state = std::make_unique<sync::SyncConnectionState>(m_stateScheduler);

        auto preferences = std::make_shared<MemoryPreferences>();
        auto secrets = std::make_shared<RecordingSecretStore>();
        secrets->setValue(tokenkeys::accountToken, QStringLiteral("account"));
        secrets->setValue(tokenkeys::accessToken, accessToken);
        secrets->setValue(tokenkeys::refreshToken, QStringLiteral("refresh"));
        auto tokens = std::make_shared<TokenRepository>(preferences, secrets, QUrl(QStringLiteral("http://127.0.0.1:9/")),
                                                        m_scheduler, std::make_shared<Logger>());
        test::waitFor(tokens->load());
        auto repository = std::make_shared<sync::SyncRepository>(*m_database, preferences, *m_state, m_scheduler);
        repository->init();
        ServerConfig config;
        config.syncServerUrl = m_server->url().toString();
        config.syncServerAppId = QStringLiteral("zelmarik");
        test::waitFor(repository->connect(config, tokens, {}, false));

        std::vector<ProviderOverride> overrides{
            syncConnectionStateProvider.overrideWithValue(m_state.get()),
            syncRepositoryProvider.overrideWith(
                [repository](Ref) -> QCoro::Task<std::shared_ptr<sync::SyncRepository>> { co_return repository; }),
        };
        m_scope = std::make_unique<ProviderContainer>(
            ContainerOptions{&m_parentScope, overrides, {}, &m_scheduler});
        test::waitFor(m_scope->future(syncRepositoryProvider));
    }
    model->attach(*m_scope);
    return true;
}

void SyncFixture::setStatus(const QString &status)
{
    if (status == QLatin1String("connected")) {
        // Reopening and resuming first lets this word follow an earlier "closed" or "paused".
        m_state->reopen();
        m_state->resume();
        m_state->markConnected();
    } else if (status == QLatin1String("disconnected")) {
        m_state->reopen();
        m_state->resume();
        m_state->markDisconnected();
    } else if (status == QLatin1String("paused")) {
        m_state->pause();
    } else if (status == QLatin1String("closed")) {
        m_state->close();
    }
}

void SyncFixture::setRun(const QString &run)
{
    // "completed:3" differs from "completed", so it reaches the prefix test, where the text after
    // the 10 characters of the prefix gives 3; text that is no number gives 0. Other words, not
    // just "idle", run the state's pending timers.
    if (run == QLatin1String("running"))
        m_state->startUpload();
    else if (run == QLatin1String("completed"))
        m_state->complete();
    else if (run.startsWith(QLatin1String("completed:"))) // with the number of changes that could not be read
        m_state->complete(run.mid(10).toInt());
    else if (run == QLatin1String("failed"))
        m_state->fail();
    else
        m_stateScheduler.runAll();
}

int SyncFixture::uploads() const
{
    return m_server ? int(m_server->countOf("POST", "/v1/sync/delta")) : 0;
}

} // namespace zmk::testing
