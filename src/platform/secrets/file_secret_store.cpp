/*
 * Keeps named secrets as one JSON object of strings in a single file with owner-only permissions.
 * Nothing is cached: each read, write or remove loads the whole file, and a change puts the whole
 * map back through `save`. The coroutines never suspend, so no other call on the same thread comes
 * between a load and its save. Failures are thrown as SecretStoreError and reach the caller when
 * it awaits the task.
 */
#include "platform/secrets/file_secret_store.h"

#include "platform/json_limits.h"
#include "platform/private_files.h"

#include "platform/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace zmk {

namespace {

constexpr QFileDevice::Permissions ownerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions ownerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// A mask for `load`: a file of mode 0644 shares the two read bits with it and is tightened, one of
// 0600 shares none and is left alone.
constexpr QFileDevice::Permissions othersAccess = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther;

SecretStoreError fileError(const QString &what, const QString &path)
{
    return SecretStoreError(QStringLiteral("The secret file %1 cannot be %2").arg(path, what));
}

} // namespace

FileSecretStore::FileSecretStore(QString filePath) : m_path(std::move(filePath)) {}

QString FileSecretStore::defaultPath()
{
    // This location is built from the application's name, which therefore has to be set before the
    // call.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/secrets/secrets.json");
}

QCoro::Task<std::optional<QString>> FileSecretStore::read(QString key)
{
    const QMap<QString, QString> values = load();
    const auto it = values.constFind(key);
    co_return it == values.cend() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<void> FileSecretStore::write(QString key, QString value)
{
    QMap<QString, QString> values = load();
    values.insert(key, value);
    save(values);
    co_return;
}

QCoro::Task<void> FileSecretStore::remove(QString key)
{
    QMap<QString, QString> values = load();
    // An unknown key causes no write, so removing from a store that has no file yet does not
    // create one.
    if (values.remove(key) > 0)
        save(values);
    co_return;
}

QMap<QString, QString> FileSecretStore::load() const
{
    QFile file(m_path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(QStringLiteral("read"), m_path);
    // A file left readable by others (an older copy, a restored backup) is closed to them before anything else.
    if (file.permissions() & othersAccess)
        file.setPermissions(ownerFile);
    const QByteArray text = file.readAll();
    // Text that does not parse becomes a null value, which is no object and so reads as an empty
    // store.
    const Json parsed = tryParseJson(text).value_or(Json());
    QMap<QString, QString> values;
    if (!parsed.is_object())
        return values;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (it.value().is_string())
            values.insert(QString::fromStdString(it.key()), jsonToQString(it.value()));
    }
    return values;
}

void FileSecretStore::save(const QMap<QString, QString> &values) const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!makePrivateFolder(folder) || !QFile::setPermissions(folder, ownerFolder))
        throw fileError(QStringLiteral("written (its folder cannot be made private)"), m_path);

    Json object = Json::object();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object[it.key().toStdString()] = toJson(it.value());

    QSaveFile file(m_path);
    // The permissions are narrowed while the file is still empty, before any secret is written to
    // it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerFile))
        throw fileError(QStringLiteral("written"), m_path);
    const QByteArray text = dumpJson(object).toUtf8();
    // Only the commit puts the new text in the old file's place; after a short write the old file
    // stays as it was.
    if (file.write(text) != text.size() || !file.commit())
        throw fileError(QStringLiteral("written"), m_path);
}

} // namespace zmk
