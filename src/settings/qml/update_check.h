#pragma once

// The update check of the settings page's version line: one small JSON document ({"version": …, "url": …}) read
// from the program's download address at most once every 24 hours, its outcome kept in the preferences store.
// Nothing is downloaded or installed: the line only names a newer version.
//
// The address is a build setting (ZMK_UPDATE_URL, empty by default) that the environment variable of the same name
// overrides. While it is empty nothing is sent: this program has no download server of its own, and a fixed address
// would send every user's request to a host nobody runs.

#include "platform/preferences.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace zmk {

class Logger;

inline const QString lastVersionCheckTimeKey = QStringLiteral("last_version_check_time");
inline const QString lastVersionCheckResultKey = QStringLiteral("last_version_check_result");

// Below 0 when `version` is newer than `current`, 0 when their first three numbers agree (0.8.27.5 equals 0.8.27),
// above 0 when it is older; a missing number counts as 0 ("0.9" is 0.9.0). A piece that is not a decimal whole number
// ("v0", "27-beta", "") fails with FormatError.
int compareWithCurrentVersion(const QString &version, const QString &current);

// The update document's address: ZMK_UPDATE_URL from the environment when set, else the build's; empty for none.
QUrl updateDocumentUrl();

// Reads the document at `url` through a client of its own (30 s for the whole transfer): its "version" when that is
// newer than `current`; nothing when it is not newer, when `url` is empty (nothing is sent) or when anything fails
// (no connection, an error status, a body that is no JSON object, "version" or "url" missing or not a text, a
// version that does not read).
QCoro::Task<std::optional<QString>> fetchLatestVersion(QUrl url, QString current,
                                                       std::shared_ptr<Logger> logger = {});

// The 24-hour cache over fetchLatestVersion, in the preferences store: "last_version_check_time" holds the local
// time of the last check that reached the fetch (ISO 8601 without a zone), "last_version_check_result" the newer
// version it found (absent for none). Within 24 whole hours of that time the stored result is answered without a
// request; a failed fetch counts as a check too, so it is not repeated for a day.
class UpdateChecker
{
public:
    UpdateChecker(std::shared_ptr<PreferencesStore> preferences, QUrl url, QString current,
                  std::shared_ptr<Logger> logger = {});

    // A stored time later than now (the clock was set back) or one that does not read is taken as no check at
    // all, so that neither stops the checks for good. With no address nothing is asked and nothing stored.
    QCoro::Task<std::optional<QString>> latestVersion();

private:
    std::shared_ptr<PreferencesStore> m_preferences;
    QUrl m_url;
    QString m_current;
    std::shared_ptr<Logger> m_logger;
};

// The version line's state in QML: the built-in version as "v0.8.27" and, once the check of its scope's
// preferences found one, the newer version. The check starts once, when the object is complete.
class UpdateCheck : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    // The newer version found; empty while the check runs, when none was found and when it failed.
    Q_PROPERTY(QString latestVersion READ latestVersion NOTIFY latestVersionChanged)
    // The check has answered (a newer version or none).
    Q_PROPERTY(bool finished READ finished NOTIFY latestVersionChanged)

public:
    explicit UpdateCheck(QObject *parent = nullptr);

    QString versionText() const;
    QString latestVersion() const { return m_latest; }
    bool finished() const { return m_finished; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void latestVersionChanged();

private:
    QCoro::Task<void> run(std::shared_ptr<PreferencesStore> preferences, std::shared_ptr<Logger> logger);

    QString m_latest;
    bool m_finished = false;
};

} // namespace zmk
