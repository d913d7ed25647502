#pragma once

// The sync account card of the account page: how much of the account's sync space is used (the share is not
// clamped: above 100 % when the quota is exceeded, while the bar stays full), the account's role, identity tags and
// devices as the sync repository last knew them, whether a token repository exists and holds a master key, the
// connection status, and the card's actions: enabling sync for this device (with the account password), decrypting
// the stored data, and the encryption key's add, delete and copy.
//
// The card follows the unconnected and the connected sync repository, the token repository and the encryption
// helper, and the connection state's changes. When it is made while the connected repository is there, it reads the
// account information once (a failure shows nothing: the last known values stay). Its port, language, scope, sync
// actions and "Decrypt Data" are those of the sections that offer it (`DecryptSectionModel`).

#include "account/sync_section_model.h"
#include "platform/reactive/provider.h"
#include "service/sync/encryption.h"
#include "service/sync/sync_repository.h"

#include <QStringList>
#include <memory>

namespace zmk {

// A size in KB as the card shows it: "N KB" below 1024, "x.y MB" below 1024 × 1024, else "x.y GB" (one decimal,
// fixed point).
QString formatStorageSize(qint64 kb);
// The share of the quota used, as a real number; 0 for a quota of 0 or less. Not clamped.
double storageShare(qint64 usedKb, qint64 quotaKb);
// The share × 100 with exactly one decimal and "%": "0.0%", "12.5%", "112.5%".
QString storagePercentText(double share);

class SyncAccountModel : public DecryptSectionModel
{
    Q_OBJECT
    Q_PROPERTY(double share READ share NOTIFY accountChanged)
    // The bar's value: the share, at most 1.
    Q_PROPERTY(double barValue READ barValue NOTIFY accountChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY accountChanged)
    // "<used> / <quota>".
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY accountChanged)
    Q_PROPERTY(QString role READ role NOTIFY accountChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY accountChanged)
    // The tags joined by ", "; empty without tags.
    Q_PROPERTY(QString tagsText READ tagsText NOTIFY accountChanged)
    // "<registered>/<allowed>".
    Q_PROPERTY(QString devicesText READ devicesText NOTIFY accountChanged)
    // "closed", "connected", "paused" or "disconnected"; "closed" without a repository.
    Q_PROPERTY(QString status READ status NOTIFY accountChanged)
    Q_PROPERTY(bool closed READ closed NOTIFY accountChanged)
    // This device is connected: the repository has its API client.
    Q_PROPERTY(bool hasApiClient READ hasApiClient NOTIFY accountChanged)
    // An account server is configured (the key section shows), and whether its repository holds a key.
    Q_PROPERTY(bool hasTokenRepository READ hasTokenRepository NOTIFY accountChanged)
    Q_PROPERTY(bool hasKey READ hasKey NOTIFY accountChanged)
    // A key is stored but cannot be read: sync uploads nothing until it is entered again (the key section says so).
    Q_PROPERTY(bool keyUnreadable READ keyUnreadable NOTIFY accountChanged)
    // Enabling sync for this device runs (after the password was given).
    Q_PROPERTY(bool enabling READ enabling NOTIFY enablingChanged)

public:
    explicit SyncAccountModel(QObject *parent = nullptr);
    ~SyncAccountModel() override;

    double share() const { return storageShare(m_used, m_quota); }
    double barValue() const { return qMin(share(), 1.0); }
    QString percentText() const { return storagePercentText(share()); }
    QString sizeText() const;
    QString role() const { return m_role; }
    QStringList tags() const { return m_tags; }
    QString tagsText() const { return m_tags.join(QStringLiteral(", ")); }
    QString devicesText() const;
    QString status() const { return m_status; }
    bool closed() const { return m_status == QStringLiteral("closed"); }
    bool hasApiClient() const { return m_hasApiClient; }
    bool hasTokenRepository() const { return m_hasTokens; }
    bool hasKey() const { return m_hasKey; }
    bool keyUnreadable() const { return m_keyUnreadable; }
    bool enabling() const { return actions() && actions()->isBusy(); }

    // "Enable Sync": the password, then this device registered and connected; nothing while it runs.
    Q_INVOKABLE void enableSync();
    // The encryption key section's buttons.
    Q_INVOKABLE void addKey();
    Q_INVOKABLE void deleteKey();
    Q_INVOKABLE void copyKey();

Q_SIGNALS:
    void accountChanged();
    void enablingChanged();

protected:
    void subscribe(ProviderContainer &scope, SyncActions &actions) override;

private:
    QCoro::Task<void> refreshAccount(std::shared_ptr<sync::SyncRepository> repository);
    std::shared_ptr<TokenRepository> tokens() const;
    void rebuild();

    qint64 m_used = 0;
    qint64 m_quota = 0;
    qint64 m_clientCount = 0;
    qint64 m_maxDevices = 0;
    QString m_role;
    QStringList m_tags;
    QString m_status = QStringLiteral("closed");
    bool m_hasApiClient = false;
    bool m_hasTokens = false;
    bool m_hasKey = false;
    bool m_keyUnreadable = false;

    ProviderSubscription<std::shared_ptr<sync::SyncRepository>> m_base;
    ProviderSubscription<AsyncValue<std::shared_ptr<TokenRepository>>> m_tokens;
    ProviderSubscription<std::shared_ptr<const sync::EncryptionHelper>> m_helper;
    ProviderSubscription<AsyncValue<std::shared_ptr<sync::SyncRepository>>> m_connected;
};

} // namespace zmk
