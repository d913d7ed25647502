// The day view's message when the inference server that comes with the program cannot be started, in the four
// languages of the interface, from the application's own translations.
#include "inference/local_infer_server.h"

#include "support/gui_application.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace zmk;

TEST(InferServerTexts, AMissingServerIsToldInEachLanguage)
{
    // The application object has to exist before a translator is installed in it.
    test::ensureGuiApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is new and nothing is put there under this name, so the start fails because the
    // file is missing.
    const QString program = dir.filePath(QStringLiteral("zelmarik-inferd"));
    const std::pair<const char *, QString> cases[] = {
        {"en", QStringLiteral("The inference server could not be started: %1 was not found. Install Zelmarik again "
                              "to bring it back.")},
        {"es", QStringLiteral("No se pudo iniciar el servidor de inferencia: no se encontró %1. Vuelve a instalar "
                              "Zelmarik para recuperarlo.")},
        {"ja", QStringLiteral("推論サーバーを起動できませんでした：%1 が見つかりません。Zelmarik を再インストールして元に戻"
                              "してください。")},
        {"zh", QStringLiteral("无法启动推理服务器：找不到 %1。请重新安装 Zelmarik 以恢复它。")},
    };
    for (const auto &[language, text] : cases) {
        SCOPED_TRACE(language);
        QTranslator translator;
        // English is the language of the source texts, so it needs no translation file and the
        // translator stays empty.
        if (qstrcmp(language, "en") != 0) {
            ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/zelmarik_") + QString::fromLatin1(language) +
                                        QStringLiteral(".qm")));
            QCoreApplication::installTranslator(&translator);
        }
        LocalInferServer server(program, LocalInferServer::logPathIn(dir.path()));
        // If the start throws nothing, this stays empty and the comparison below fails.
        QString shown;
        try {
            // The wait is inside the try as well, so an error is caught whether start() throws it
            // or the wait does.
            test::waitFor(server.start(LoopbackEndpoint{QStringLiteral("127.0.0.1"), 1}));
        } catch (const InferServerStartError &e) {
            shown = e.message();
        }
        // The translator goes before the next language comes. For English none was installed, and
        // the call does nothing.
        QCoreApplication::removeTranslator(&translator);
        EXPECT_EQ(shown, text.arg(program));
    }
}
