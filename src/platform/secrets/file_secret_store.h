#pragma once

// The secret store of a machine without a keyring: one JSON file of texts by key, readable by its owner only (0600,
// in a folder of mode 0700), replaced as a whole on every change (written aside, then renamed over the old one), so
// a crash never leaves half a file. Each operation reads the file anew, so two contexts of the program see each
// other's writes.

#include "platform/secrets/secret_store.h"

#include <QMap>

namespace zmk {

class FileSecretStore final : public SecretStore
{
public:
    explicit FileSecretStore(QString filePath);

    // "<application data folder>/secrets/secrets.json".
    static QString defaultPath();

    const QString &filePath() const { return m_path; }

    QString kind() const override { return QStringLiteral("file"); }
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    // Every text the file holds, by key.
    QMap<QString, QString> values() const { return load(); }

private:
    // The file's texts; empty when there is no file, or one that does not hold a JSON object of texts (it is
    // replaced by the next write). SecretStoreError when the file exists but cannot be read.
    QMap<QString, QString> load() const;
    void save(const QMap<QString, QString> &values) const;

    QString m_path;
};

} // namespace zmk
