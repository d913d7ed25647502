#pragma once

// A token repository against the fake account server, on memory preferences and a recording secret store, with a
// fixed clock and a manual scheduler whose waits pass at once (their delays are kept).

#include "credentials/token_repository.h"
#include "platform/clock.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/reactive/scheduler.h"
#include "platform/secrets/recording_secret_store.h"
#include "support/fake_account_server.h"
#include "support/wait.h"

#include <QSet>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QSet<QString> &texts, std::ostream *os)
{
    QStringList sorted(texts.begin(), texts.end());
    sorted.sort();
    *os << '{' << sorted.join(QStringLiteral(", ")).toStdString() << '}';
}

namespace zmk::test {

inline constexpr qint64 testNowSeconds = 1'700'000'000;

class TokenFixture : public ::testing::Test
{
protected:
    TokenFixture()
    {
        logger->addSink(logs);
        account.setNow(testNowSeconds);
        account.addUser("ana", "ana@example.com", "pw-ana");
    }

    std::shared_ptr<TokenRepository> repository(const QUrl &base)
    {
        auto made = std::make_shared<TokenRepository>(prefs, secrets, base, scheduler, logger);
        wait(made->load());
        return made;
    }
    std::shared_ptr<TokenRepository> repository() { return repository(account.url()); }

    template<typename T> T wait(QCoro::Task<T> task) { return waitFor(std::move(task), scheduler); }

    // The failure of a task, which must fail with an exception of type E.
    template<typename E, typename T> E failure(QCoro::Task<T> task)
    {
        try {
            wait(std::move(task));
        } catch (const E &e) {
            return e;
        }
        ADD_FAILURE() << "the expected failure did not occur";
        throw std::runtime_error("no failure");
    }

    // Every key of the preferences and the secret store.
    QSet<QString> preferenceKeys() const
    {
        const QStringList keys = prefs->keys();
        return QSet<QString>(keys.begin(), keys.end());
    }
    QSet<QString> secretKeys() const
    {
        const QStringList keys = secrets->values().keys();
        return QSet<QString>(keys.begin(), keys.end());
    }

    // A user signed in to the account and to sync, with a master key, as stored by an earlier run.
    void storeSignedIn(qint64 accessExpiry = testNowSeconds + 3600)
    {
        prefs->setString(tokenkeys::username, QStringLiteral("ana"));
        prefs->setString(tokenkeys::email, QStringLiteral("ana@example.com"));
        prefs->setBool(tokenkeys::emailVerified, false);
        secrets->setValue(tokenkeys::accountToken, QString::fromStdString(account.issueAccountKey("ana")));
        account.setAccessExpiry(accessExpiry);
        const auto [access, refresh] = account.issueTokens("ana");
        account.setAccessExpiry(4'000'000'000);
        secrets->setValue(tokenkeys::accessToken, QString::fromStdString(access));
        secrets->setValue(tokenkeys::refreshToken, QString::fromStdString(refresh));
        secrets->setValue(tokenkeys::masterKey, sampleKeyText());
    }

    static QString sampleKeyText()
    {
        // The text of the key 0, 7, 14, ... (32 bytes).
        return QStringLiteral("ZMKA-AADQ-4FI4-EMVD-COB7-IZGV-IW3C-NFYH-O7UF-RSJZ-VINI-V63L-3RGL-2LMQ");
    }

    FakeClock clock{testNowSeconds * 1'000'000};
    ScopedClock scopedClock{clock};
    FakeAccountServer account;
    std::shared_ptr<MemoryPreferences> prefs = std::make_shared<MemoryPreferences>();
    std::shared_ptr<RecordingSecretStore> secrets = std::make_shared<RecordingSecretStore>();
    ManualScheduler scheduler;
    std::shared_ptr<MemoryLogSink> logs = std::make_shared<MemoryLogSink>();
    std::shared_ptr<Logger> logger = std::make_shared<Logger>();
};

} // namespace zmk::test
