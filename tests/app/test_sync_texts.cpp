// The sync dashboard's clean-up messages in the four languages of the interface, from the application's own
// translations.
#include "service/sync/cloud_space_cleanup.h"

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
        if (language != QLatin1String("en")) {
            ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/zelmarik_") + language + QStringLiteral(".qm")));
            QCoreApplication::installTranslator(&translator);
        }
        const QStringList shown = {cloudCleanupMessage(CloudCleanupOutcome::notConnected),
                                   cloudCleanupMessage(CloudCleanupOutcome::nothingToClean),
                                   cloudCleanupMessage(CloudCleanupOutcome::requested),
                                   cloudCleanupMessage(CloudCleanupOutcome::failed)};
        QCoreApplication::removeTranslator(&translator);
        EXPECT_EQ(shown, c.texts);
    }
}
