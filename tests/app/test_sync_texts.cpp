// The sync dashboard's clean-up messages in the four languages of the interface, from the application's own
// translations.
#include "service/sync/cloud_space_cleanup.h"
#include "service/sync/sync_actions.h"

#include "support/gui_application.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace zmk;

TEST(SyncTexts, TheCloudSpaceCleanupMessagesInEachLanguage)
{
    test::ensureGuiApplication();
    struct Case
    {
        const char *language;
        QStringList texts;
    };
    // The texts stand in the order in which `shown` is built below: not connected, nothing to
    // clean, requested, failed. The lists are compared whole, so a swapped pair fails as well as a
    // wrong text.
    const Case cases[] = {
        {"en",
         {"Not connected to sync server", "No deleted data on this device to clean up.",
          "Cloud sync space cleanup requested", "Request failed. Check your network and try again."}},
        {"es",
         {"No conectado al servidor de sincronización", "No hay datos borrados que limpiar en este dispositivo",
          "Limpieza de espacio solicitada", "La solicitud falló. Revisa tu conexión e inténtalo de nuevo."}},
        {"ja",
         {"同期サーバーに接続していません", "この端末に整理すべき削除データはありません", "同期スペースの整理を依頼しました",
          "依頼に失敗しました。接続を確認して再試行してください。"}},
        {"zh", {"未连接同步服务器", "本机没有已删除的数据需要清理", "已通知云同步清理空间", "通知失败，请检查网络后重试"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        QTranslator translator;
        const QString language = QString::fromLatin1(c.language);
        // English is the language of the source texts, so it is checked with no translator
        // installed.
        if (language != QLatin1String("en")) {
            ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/zelmarik_") + language + QStringLiteral(".qm")));
            QCoreApplication::installTranslator(&translator);
        }
        // The messages are looked up at this point, so the list has to be built while the
        // translator is installed; taken after the removal it would hold English in all four
        // cases.
        const QStringList shown = {cloudCleanupMessage(CloudCleanupOutcome::notConnected),
                                   cloudCleanupMessage(CloudCleanupOutcome::nothingToClean),
                                   cloudCleanupMessage(CloudCleanupOutcome::requested),
                                   cloudCleanupMessage(CloudCleanupOutcome::failed)};
        // Removed before the comparison, so that the next language starts without this one. For
        // English nothing was installed, and the call then just returns false.
        QCoreApplication::removeTranslator(&translator);
        EXPECT_EQ(shown, c.texts);
    }
}

TEST(SyncTexts, TheSyncActionsTextsInEachLanguage)
{
    test::ensureGuiApplication();
    struct Case
    {
        const char *language;
        QStringList texts;
    };
    // Sync failed; the full-sync-needed text; success; the error prefix of a failed cycle.
    const Case cases[] = {
        {"en", {"Sync failed", "Requires full upload or full download first", "Sync successful", "Sync error: x"}},
        {"es",
         {"Sincronización fallida", "Requiere una subida o descarga completa primero", "Sincronización exitosa",
          "Error de sincronización: x"}},
        {"ja", {"同期失敗", "最初に全量アップロードまたは全量ダウンロードが必要です", "同期成功", "同期エラー：x"}},
        {"zh", {"同步失败", "需要先全量上传或全量下载", "同步成功", "同步错误：x"}},
    };
    sync::UploadResponse up;
    up.success = true;
    sync::DownloadResponse down;
    down.success = true;
    // Copied after `success` is set, so this answer differs from `down` in its reset flag alone;
    // that flag is what turns the success text into the one asking for a full sync.
    sync::DownloadResponse reset = down;
    reset.reset = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        QTranslator translator;
        const QString language = QString::fromLatin1(c.language);
        if (language != QLatin1String("en")) {
            ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/zelmarik_") + language + QStringLiteral(".qm")));
            QCoreApplication::installTranslator(&translator);
        }
        // One entry for each expected text, in the same order: no result at all gives the failure,
        // a download with reset gives the full-sync text although both halves report success, two
        // plain successes give the success text, and "x" shows that the detail follows the
        // translated prefix.
        const QStringList shown = {syncResultMessage(std::nullopt),
                                   syncResultMessage(sync::SyncCycleResult{reset, up}),
                                   syncResultMessage(sync::SyncCycleResult{down, up}),
                                   syncErrorMessage(QStringLiteral("x"))};
        // Every text of the actions has its translation.
        for (const char *source : {"Enable Sync", "Please enter your password to enable sync", "Enable",
                                   "Local device removed", "Full Download", "Sync server URL is empty",
                                   "Download successful", "Upload successful", "Not connected to sync server"}) {
            // Without a translator translate() returns the source itself, so the inequality can
            // hold only for the other three languages.
            if (language != QLatin1String("en"))
                EXPECT_NE(QCoreApplication::translate("SyncActions", source), QString::fromLatin1(source)) << source;
        }
        QCoreApplication::removeTranslator(&translator);
        EXPECT_EQ(shown, c.texts);
    }
}
