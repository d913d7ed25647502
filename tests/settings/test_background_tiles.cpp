// The background tiles of the settings page against a fake web server on 127.0.0.1, with the application's cache
// folder in a temporary folder: what a confirmed address, a picked file and "Clear" do to the stored settings and
// to the copies.
#include "app/state/catalogue.h"
#include "platform/logger.h"
#include "platform/preferences.h"
#include "platform/recording_screen_port.h"
#include "settings/qml/background_download.h"
#include "settings/qml/background_image_tile_model.h"
#include "settings/qml/settings_page_model.h"
#include "settings/settings_repository.h"
#include "state/providers.h"
#include "support/fake_https_server.h"
#include "support/qt_app_environment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace zmk;
using zmk::test::FakeHttpServer;
using zmk::test::FakeHttpsServer;

namespace {

// Encodes a one-colour picture in memory. The format alone decides the bytes, so a test can serve
// PNG bytes under any path or extension.
QByteArray pictureBytes(const char *format, QSize size = {8, 6})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The handler captures the body and the type by value, because it runs on requests that arrive
// after the caller's own bytes are gone.
FakeHttpServer::Handler serve(QByteArray body, std::string type = "image/png")
{
    return [body, type](const httplib::Request &, httplib::Response &res) {
        res.set_content(body.toStdString(), type);
    };
}

// Every test gets its own temporary folder, web server, settings store and page. Both tiles share
// the one page, so what they do lands in the same settings; setDark(true) makes m_dark work on
// backgroundImageDark while m_light works on backgroundImage.
class BackgroundTiles : public ::testing::Test
{
protected:
    BackgroundTiles()
    {
        // cache() asks QStandardPaths, which follows this variable on Unix, so the copies land
        // under m_home and not in the user's own cache.
        qputenv("XDG_CACHE_HOME", m_home.path().toLocal8Bit());
        // The same PNG bytes stand behind all four paths, one of them ending in .jpg, so the
        // extension of a stored copy cannot come from the content.
        const QByteArray png = pictureBytes("PNG");
        for (const char *path : {"/pics/sunset.PNG", "/pics/sunset", "/pics/", "/pics/other.jpg"})
            m_server.get(path, serve(png));
        m_server.get("/text.png", serve("not a picture at all", "text/plain"));
        // One byte above 20 MiB (20,971,521 bytes), sent as a whole body, so its length is
        // announced before the data.
        m_server.get("/huge.png", serve(QByteArray(20 * 1024 * 1024 + 1, 'x')));
        m_server.get("/streamed.png", [](const httplib::Request &, httplib::Response &res) {
            // No length announced: the cap ends the transfer as the bytes arrive.
            res.set_chunked_content_provider("image/png", [](size_t offset, httplib::DataSink &sink) {
                // The offset grows by 256 KiB with each call. At exactly 21 MiB (84 chunks) the
                // test is still false, so an 85th chunk goes out and the stream ends by itself at
                // 21.25 MiB, even for a client that never stops reading.
                if (offset > 21u * 1024 * 1024) {
                    sink.done();
                    return true;
                }
                const std::string chunk(256 * 1024, 'y');
                // A write that fails because the client hung up returns false, which ends the
                // stream early.
                return sink.write(chunk.data(), chunk.size());
            });
        });
        m_server.get("/missing.png", [](const httplib::Request &, httplib::Response &res) { res.status = 404; });
        m_server.get("/moved", [this](const httplib::Request &, httplib::Response &res) {
            res.status = 302;
            // The address is built when the request comes in, at which time the server has been
            // started.
            res.set_header("Location", m_server.url("/pics/other.jpg").toString().toStdString());
        });
        // The address redirects to itself, so only a limit on the client's side ends the chain.
        m_server.get("/loop", [](const httplib::Request &, httplib::Response &res) {
            res.status = 302;
            res.set_header("Location", "/loop");
        });
        m_server.start();

        // The page has its scope and its port before either tile is given the page.
        m_page.attach(m_scope);
        m_page.setPort(&m_port);
        m_light.setPage(&m_page);
        m_dark.setPage(&m_page);
        m_dark.setDark(true);
    }
    // The variable belongs to the whole process. The destructor body runs before the members are
    // destroyed, so it is unset before the folder it names is removed.
    ~BackgroundTiles() override { qunsetenv("XDG_CACHE_HOME"); }

    QString cache() const { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); }
    // Sorted by name, so the list can be compared as a whole. A cache folder that does not exist
    // yet gives an empty list.
    QStringList copies() const
    {
        return QDir(cache()).entryList({QStringLiteral("background_*")}, QDir::Files, QDir::Name);
    }
    // Reads through a new repository on each call, so a test sees what reached the store and not
    // what the page holds in memory.
    SettingsModel stored() const { return SettingsRepository(*m_store).load(); }
    QString url(const char *path) const { return m_server.url(QString::fromLatin1(path)).toString(); }

    // Confirms `text` in a tile's URL field and waits for a download to end.
    void confirm(BackgroundImageTileModel &tile, const QString &text)
    {
        // The spy is connected before the text is applied, so an early end of the download is not
        // missed.
        QSignalSpy ended(&tile, &BackgroundImageTileModel::finished);
        tile.applyImageUrl(text);
        // A built-in value, an empty text or an ignored address starts no download, and waiting
        // for one would run into the 40 seconds. A timeout fails the test but returns only from
        // this helper; the caller goes on.
        if (tile.busy())
            ASSERT_TRUE(ended.wait(40000)) << text.toStdString();
    }

    // Declared first and so destroyed last: the folder outlives the server, the page and the tiles
    // that work with it.
    QTemporaryDir m_home;
    FakeHttpServer m_server;
    std::shared_ptr<MemoryPreferences> m_store = std::make_shared<MemoryPreferences>();
    // Built from m_store, which therefore has to be declared above it. stored() reads the same
    // store that the page writes through this scope.
    ProviderContainer m_scope{{.overrides = rootOverrides({m_store, nullptr, std::make_shared<Logger>()})}};
    RecordingScreenPort m_port;
    SettingsPageModel m_page;
    BackgroundImageTileModel m_light;
    BackgroundImageTileModel m_dark;
};

} // namespace

// The cases run one after another on the same tile, so each download from the second on also
// replaces the copy of the one before. The extension keeps its case (.PNG), and a path without
// one, or ending in a slash, gives .jpg.
TEST_F(BackgroundTiles, ADownloadedPictureIsStoredAsACopyNamedByTheAddressPath)
{
    const std::vector<std::pair<const char *, const char *>> cases{
        {"/pics/sunset.PNG", ".PNG"}, {"/pics/sunset", ".jpg"}, {"/pics/", ".jpg"},
        // A redirect is followed; the extension is the confirmed address's.
        {"/moved", ".jpg"}};
    for (const auto &[path, extension] : cases) {
        confirm(m_light, url(path));
        const QString value = stored().backgroundImage.value_or(QString());
        EXPECT_TRUE(value.startsWith(cache() + "/background_")) << path << " " << value.toStdString();
        EXPECT_TRUE(value.endsWith(extension)) << path << " " << value.toStdString();
        EXPECT_TRUE(QFile::exists(value));
        EXPECT_EQ(m_light.value(), value);
        // The previous copy is gone: one copy per side.
        EXPECT_EQ(copies().size(), 1) << path;
    }
    // Nothing of it asks for Save.
    EXPECT_FALSE(m_page.hasChanges());
}

TEST_F(BackgroundTiles, AFailedOrRefusedDownloadKeepsTheSideAndItsCopy)
{
    // A good copy comes first, so that each refusal below has both a stored value and a file to
    // leave alone.
    confirm(m_dark, url("/pics/sunset.PNG"));
    const QString kept = stored().backgroundImageDark.value_or(QString());
    ASSERT_FALSE(kept.isEmpty());
    for (const char *path : {"/text.png", "/huge.png", "/streamed.png", "/missing.png", "/loop"}) {
        confirm(m_dark, url(path));
        EXPECT_EQ(stored().backgroundImageDark, kept) << path;
        EXPECT_EQ(copies(), QStringList{QFileInfo(kept).fileName()}) << path;
    }
    // Five redirects are followed at most: the sixth request is never made.
    EXPECT_EQ(m_server.countOf("/loop"), 6);
    // No server at the address.
    confirm(m_dark, QStringLiteral("http://127.0.0.1:1/pics/sunset.PNG"));
    EXPECT_EQ(stored().backgroundImageDark, kept);
}

TEST_F(BackgroundTiles, ClearingDeletesTheCopyOnceAndBuiltInValuesAreNeverDeleted)
{
    confirm(m_light, url("/pics/sunset.PNG"));
    // The stored value is the path of the copy itself, so it can be looked up on disk after the
    // tile has moved on.
    const QString copy = m_light.value();
    ASSERT_TRUE(QFile::exists(copy));

    // A built-in picture is taken as it is; the copy it replaces stays on disk until the side moves through a
    // download, a picked file or clearing.
    confirm(m_light, builtInDayBackground);
    EXPECT_EQ(stored().backgroundImage, builtInDayBackground);
    EXPECT_TRUE(QFile::exists(copy));
    // The stored built-in value is not a file path; the preview turns it into an address in the
    // program's resources.
    EXPECT_EQ(m_light.previewSource(), QUrl("qrc:/assets/images/zelmarik_day.png"));

    // Clearing a built-in value deletes nothing.
    m_light.clearImage();
    EXPECT_EQ(stored().backgroundImage, std::nullopt);
    EXPECT_TRUE(QFile::exists(copy));

    // An empty URL field clears the side and deletes its copy; a second time there is nothing more to delete.
    confirm(m_light, url("/pics/other.jpg"));
    const QString second = m_light.value();
    confirm(m_light, QString());
    EXPECT_EQ(stored().backgroundImage, std::nullopt);
    EXPECT_FALSE(QFile::exists(second));
    confirm(m_light, QString());
    EXPECT_EQ(stored().backgroundImage, std::nullopt);
    // What remains is the very first copy. The built-in value took its place in the settings, so
    // the later clearings no longer had its path and deleted only the second one.
    EXPECT_EQ(copies(), QStringList{QFileInfo(copy).fileName()});
}

TEST_F(BackgroundTiles, ALocalPathTypedIntoTheFieldIsIgnored)
{
    confirm(m_light, builtInNightBackground);
    // The name has the shape of a real copy, so only the folder tells this file from one.
    const QString elsewhere = m_home.filePath(QStringLiteral("background_1.jpg"));
    QFile file(elsewhere);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pictureBytes("JPG"));
    file.close();
    // A bare path, a file address and a scheme that is not a web address: each leaves the stored
    // built-in value as it was.
    for (const QString &text : {elsewhere, QStringLiteral("file://") + elsewhere, QStringLiteral("ftp://x/y.png")}) {
        confirm(m_light, text);
        EXPECT_EQ(stored().backgroundImage, builtInNightBackground) << text.toStdString();
    }
    // A stored value naming a file outside the cache folder is never deleted by clearing it.
    m_scope.notifier(settingsProvider)->plain().update(
        [&](const SettingsModel &s) { return s.copyWith([&](SettingsModel &m) { m.backgroundImage = elsewhere; }); });
    // The value was written past the tile, since the field would have ignored it. A second page
    // attached afterwards reads it from the settings as a newly opened one would.
    SettingsPageModel reopened;
    reopened.attach(m_scope);
    BackgroundImageTileModel tile;
    tile.setPage(&reopened);
    EXPECT_EQ(tile.value(), elsewhere);
    tile.clearImage();
    EXPECT_TRUE(QFile::exists(elsewhere));
}

TEST_F(BackgroundTiles, APickedPictureIsScaledDownAndSavedAsJpeg)
{
    const QString picked = m_home.filePath(QStringLiteral("big.png"));
    QFile out(picked);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pictureBytes("PNG", {3000, 1000}));
    out.close();

    // Unlike a download, picking needs no wait: the copy is written and stored by the time the
    // call returns.
    m_light.pickImage(QUrl::fromLocalFile(picked));
    const QString copy = m_light.value();
    EXPECT_TRUE(copy.endsWith(".jpg"));
    QImage saved(copy);
    // The width is brought down to 1920 and the height follows in proportion: 1000 * 1920 / 3000 =
    // 640.
    EXPECT_EQ(saved.size(), QSize(1920, 640));
    QFile read(copy);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_TRUE(read.read(2) == QByteArray("\xFF\xD8", 2)); // a JPEG whatever the picked format

    // A file that is no picture changes nothing and says so.
    const QString notAPicture = m_home.filePath(QStringLiteral("notes.txt"));
    QFile text(notAPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello");
    text.close();
    m_light.pickImage(QUrl::fromLocalFile(notAPicture));
    EXPECT_EQ(m_light.value(), copy);
    // The list holds this one message only, so the successful pick before it said nothing.
    EXPECT_EQ(m_port.messages(), QStringList{"The picture could not be read"});
}

TEST_F(BackgroundTiles, ADownloadEndingAfterThePageLeftStoresNothing)
{
    confirm(m_light, builtInDayBackground);
    QSignalSpy ended(&m_light, &BackgroundImageTileModel::busyChanged);
    m_light.applyImageUrl(url("/pics/sunset.PNG"));
    ASSERT_TRUE(m_light.busy());
    // The event loop has not turned since the download began, so the page is hidden before the
    // answer can be handled.
    m_port.setShown(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_light.busy(); }, 20000));
    EXPECT_EQ(stored().backgroundImage, builtInDayBackground);
    // The downloaded bytes leave no file behind either, not just no setting.
    EXPECT_TRUE(copies().isEmpty());
}

TEST_F(BackgroundTiles, AnHttpsAddressIsNeverLeftForPlainHttp)
{
    FakeHttpsServer secure;
    const QByteArray png = pictureBytes("PNG");
    secure.get("/sunset.png", serve(png));
    // The encrypted server answers with a redirect to the plain one, where a real picture waits,
    // so a refusal can only come from the change of scheme.
    secure.get("/down.png", [this](const httplib::Request &, httplib::Response &res) {
        res.status = 301;
        res.set_header("Location", m_server.url("/pics/other.jpg").toString().toStdString());
    });
    secure.start();
    // The default configuration holds for the whole process. It is saved here and put back at the
    // end, so that later tests do not accept this server's certificate.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    // Adding the fake server's own certificate as an authority lets the first download succeed;
    // without it both would fail in the handshake and the redirect would not be tested.
    trusting.addCaCertificates(QSslCertificate::fromData(secure.certificatePem()));
    QSslConfiguration::setDefaultConfiguration(trusting);

    confirm(m_light, secure.url("/sunset.png").toString());
    const QString copy = stored().backgroundImage.value_or(QString());
    EXPECT_TRUE(copy.endsWith(".png"));
    confirm(m_light, secure.url("/down.png").toString());
    EXPECT_EQ(stored().backgroundImage, copy);
    // The plain server was not even asked, so the redirect was not followed, rather than followed
    // and its answer dropped.
    EXPECT_EQ(m_server.countOf("/pics/other.jpg"), 0);
    QSslConfiguration::setDefaultConfiguration(saved);
}
