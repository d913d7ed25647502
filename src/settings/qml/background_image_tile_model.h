#pragma once

// One background image tile of the Appearance card: the light side ("Background Image") or the dark one ("Dark Mode
// Background") of the page's working copy. It picks a picture from a file, clears the side, and takes what the URL
// field confirms: an empty text clears the side, a web address is downloaded (background_download.h), a built-in
// picture's name is taken as it is, and anything else (a local path) is ignored. Every new value is stored at once
// through the page.
//
// A download waits; when the page is gone by the time it ends, nothing is written and the side keeps its value.
// The tile's HTTP client is its own.

#include "platform/net/http_client.h"
#include "settings/background_images.h"
#include "settings/qml/settings_page_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

class BackgroundImageTileModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The settings page whose working copy the tile changes.
    Q_PROPERTY(zmk::SettingsPageModel *page READ page WRITE setPage NOTIFY pageChanged)
    // The dark side (`backgroundImageDark`) rather than the light one.
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY pageChanged)
    // The side's stored value; empty when none is set.
    Q_PROPERTY(QString value READ value NOTIFY valueChanged)
    // What the preview shows: the packaged picture or the copy's file; empty for a web address (the program fetches
    // nothing but through its HTTP client, and the tiles never store one) and for none.
    Q_PROPERTY(QUrl previewSource READ previewSource NOTIFY valueChanged)
    // A download runs.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit BackgroundImageTileModel(QObject *parent = nullptr);
    ~BackgroundImageTileModel() override;

    SettingsPageModel *page() const { return m_page; }
    void setPage(SettingsPageModel *page);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    QString value() const;
    QUrl previewSource() const;
    bool busy() const { return m_busy; }

    // The picked file (a file URL): its copy becomes the side's value, replacing the old copy. A file that is no
    // picture shows "The picture could not be read".
    Q_INVOKABLE void pickImage(const QUrl &file);
    // The side is cleared, then its old copy deleted.
    Q_INVOKABLE void clearImage();
    // What the URL field confirmed; returns at once (a download runs on).
    Q_INVOKABLE void applyImageUrl(const QString &text);

Q_SIGNALS:
    void pageChanged();
    void valueChanged();
    void busyChanged();
    // A download or a picked picture was taken (`applied`) or left the side as it was.
    void finished(bool applied);

private:
    QCoro::Task<void> download(QString old, QString url);
    void set(const std::optional<QString> &value);
    void setBusy(bool busy);

    QPointer<SettingsPageModel> m_page;
    bool m_dark = false;
    bool m_busy = false;
    // The application's cache folder.
    BackgroundFolder m_folder;
    std::shared_ptr<net::HttpClient> m_client;
};

} // namespace zmk
