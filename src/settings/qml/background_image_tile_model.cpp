/*
 * Connects one side of the page's background setting to QML. New values go through set() into the
 * page's draft, and the page's draftChanged comes back as valueChanged, so value and preview are
 * read from the page and not cached here. File picks finish within the call, while web addresses
 * run in a coroutine that may outlive both page and tile. The busy flag keeps a second URL entry
 * out until that coroutine has resumed.
 */
#include "settings/qml/background_image_tile_model.h"

#include "settings/qml/background_download.h"

namespace zmk {

BackgroundImageTileModel::BackgroundImageTileModel(QObject *parent)
    : QObject(parent), m_client(std::make_shared<net::HttpClient>(net::HttpClientOptions{}))
{}

BackgroundImageTileModel::~BackgroundImageTileModel() = default;

void BackgroundImageTileModel::setPage(SettingsPageModel *page)
{
    if (page == m_page)
        return;
    // Without this, a page that was swapped out but still alive would go on triggering
    // valueChanged here.
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    m_page = page;
    if (m_page)
        connect(m_page, &SettingsPageModel::draftChanged, this, &BackgroundImageTileModel::valueChanged);
    Q_EMIT pageChanged();
    Q_EMIT valueChanged();
}

void BackgroundImageTileModel::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    // The dark property shares pageChanged as its notifier; valueChanged follows because value and
    // preview now read the other side.
    Q_EMIT pageChanged();
    Q_EMIT valueChanged();
}

QString BackgroundImageTileModel::value() const
{
    if (!m_page)
        return {};
    return m_dark ? m_page->backgroundImageDark() : m_page->backgroundImage();
}

QUrl BackgroundImageTileModel::previewSource() const
{
    const QString current = value();
    switch (backgroundKindOf(current)) {
    case BackgroundKind::builtIn:
        return QUrl(QStringLiteral("qrc:/") + current);
    case BackgroundKind::localCopy:
        return QUrl::fromLocalFile(current);
    case BackgroundKind::web:
    case BackgroundKind::none:
        break;
    }
    return {};
}

void BackgroundImageTileModel::set(const std::optional<QString> &value)
{
    if (m_page)
        m_page->setBackground(m_dark, value);
}

void BackgroundImageTileModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void BackgroundImageTileModel::pickImage(const QUrl &file)
{
    if (!m_page || !file.isLocalFile())
        return;
    const std::optional<QByteArray> bytes = pickedImageBytes(file.toLocalFile());
    if (!bytes) {
        if (ScreenPort *port = m_page->screenPort(); port && port->isShown())
            port->showMessage(tr("The picture could not be read"));
        Q_EMIT finished(false);
        return;
    }
    const QString old = value();
    const QString copy = m_folder.replaceBackgroundFile(old, *bytes, QStringLiteral("jpg"));
    set(copy);
    Q_EMIT finished(copy != old);
}

void BackgroundImageTileModel::clearImage()
{
    // The path has to be read before set(), after which value() no longer gives the old copy that
    // is to be deleted.
    const QString old = value();
    set(std::nullopt);
    m_folder.deleteBackgroundFile(old);
}

void BackgroundImageTileModel::applyImageUrl(const QString &text)
{
    if (!m_page || m_busy)
        return;
    const QString old = value();
    if (text.isEmpty()) {
        set(std::nullopt);
        m_folder.deleteBackgroundFile(old);
    } else if (text.startsWith(QLatin1String("http"))) {
        download(old, text);
    } else if (text.startsWith(builtInImagePrefix)) {
        // No check that such a picture exists: the preview shows the broken picture when it does not.
        set(text);
    }
}

QCoro::Task<void> BackgroundImageTileModel::download(QString old, QString url)
{
    QPointer<BackgroundImageTileModel> self(this);
    // The coroutine's own reference keeps the client alive through the await even if the tile, and
    // m_client with it, is destroyed meanwhile.
    const std::shared_ptr<net::HttpClient> client = m_client;
    setBusy(true);
    const auto stillWanted = [self] {
        ScreenPort *port = self && self->m_page ? self->m_page->screenPort() : nullptr;
        return port && port->isShown();
    };
    const QString value = co_await downloadBackgroundImage(*client, m_folder, old, url, stillWanted);
    if (!self)
        co_return;
    // Cleared before the page check, so a tile whose page was closed does not stay busy and refuse
    // later addresses.
    setBusy(false);
    if (!stillWanted())
        co_return;
    // A failed download sets the side to the value it had, which stores it again.
    set(value);
    Q_EMIT finished(value != old);
}

} // namespace zmk
