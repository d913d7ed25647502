// The encryption key's actions on a scope as the program makes it, with a recording port in place of the page: a
// key reaches the store only as 32 bytes and never over a key already set, "Generate" makes one, deleting asks
// first, and each change builds the token repository anew from the store. The key text shows in no message.

#include "catalogue_fixture.h"

#include "account/master_key_actions.h"
#include "credentials/master_key.h"
#include "credentials/token_repository.h"
#include "platform/recording_screen_port.h"
#include "support/fake_account_server.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"

using namespace zmk;
using namespace zmk::testing;

namespace {

// The display text of a fixed key, for tests that need a well-formed key whose bytes they know in
// advance.
QString zeroKeyText()
{
    return formatMasterKeyForDisplay(QByteArray(32, '\0'));
}

// Each test starts an action, answers the question it leaves on the port, then looks at the
// repository, the messages or the clipboard.
class MasterKeyActionsTest : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Only the fourth address is set, to the fake account server; the other three stay unset.
        storeServerAddresses(*m_db, {std::nullopt, std::nullopt, std::nullopt, m_account.url().toString()});
    }

    // Asks the scope anew at each call, so after a key change it gives the rebuilt repository,
    // while a pointer taken earlier still holds the old one.
    std::shared_ptr<TokenRepository> tokens()
    {
        return test::waitFor(scope().future(tokenRepositoryProvider), m_scheduler);
    }

    // Runs `action` on the port, answering its one question with `answer`.
    void runAnswering(QCoro::Task<void> action, const QVariant &answer)
    {
        // The task passed in has already run up to its question, since a QCoro task starts when it
        // is called. A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_EQ(m_port.pendingCount(), 1);
        ASSERT_TRUE(m_port.answerNext(answer));
        test::waitFor(std::move(action), m_scheduler);
    }

    bool mentionsKey(const QString &keyText) const
    {
        // Looks for 14 characters from the sixth on, ignoring case, so a message that quotes just
        // this stretch of the key counts as well.
        for (const QString &message : m_port.messages())
            if (message.contains(keyText.mid(5, 14), Qt::CaseInsensitive))
                return true;
        return false;
    }

    test::FakeAccountServer m_account;
    RecordingScreenPort m_port;
};

TEST_F(MasterKeyActionsTest, ATypedKeyIsStoredAndTheRepositoryBuiltAnew)
{
    // Held to the end of the test, so the old object stays alive and the new one cannot turn up at
    // the same address, which would make the comparison below meaningless.
    const std::shared_ptr<TokenRepository> before = tokens();
    // The blanks around the key must not count: the stored key is still the 32 bytes.
    const QString typed = QStringLiteral("  ") + zeroKeyText() + QStringLiteral(" ");
    runAnswering(enterOrGenerateMasterKey(&m_port, scope(), before), typed);
    const std::shared_ptr<TokenRepository> after = tokens();
    EXPECT_NE(after, before);
    ASSERT_TRUE(after->masterKey());
    EXPECT_EQ(*after->masterKey(), QByteArray(32, '\0'));
    EXPECT_TRUE(m_port.messages().isEmpty());
}

TEST_F(MasterKeyActionsTest, GenerateMakesANewKey)
{
    runAnswering(enterOrGenerateMasterKey(&m_port, scope(), tokens()), generateKeyAnswer);
    ASSERT_TRUE(tokens()->masterKey());
    EXPECT_EQ(tokens()->masterKey()->size(), 32);
    EXPECT_NE(*tokens()->masterKey(), QByteArray(32, '\0'));
}

// The dialog lets only a 32-byte key text through; any other caller's text is judged the same way.
TEST_F(MasterKeyActionsTest, OnlyA32ByteKeyTextIsTaken)
{
    // Four characters short, so it looks like a key but cannot give 32 bytes.
    const QString shortKey = zeroKeyText().left(zeroKeyText().size() - 4);
    // The third text is close to a generate request but ends in a blank; it must be refused as a
    // key and not start a generation.
    for (const QString &text : {shortKey, QStringLiteral("ZMKA-"), QStringLiteral("__generate__ "),
                                QStringLiteral("not a key")}) {
        // Starts each text with an empty port, so the exact message list below belongs to this
        // text alone.
        m_port.reset();
        runAnswering(enterOrGenerateMasterKey(&m_port, scope(), tokens()), text);
        EXPECT_FALSE(tokens()->masterKey()) << text.toStdString();
        EXPECT_EQ(m_port.messages(), QStringList{QStringLiteral("Invalid key format")}) << text.toStdString();
    }
    EXPECT_FALSE(mentionsKey(shortKey));
}

TEST_F(MasterKeyActionsTest, AKeyAlreadySetIsNeverReplaced)
{
    const std::shared_ptr<TokenRepository> held = tokens();
    // Made directly on the repository, not through the action, so the port has neither question
    // nor message yet.
    const QByteArray first = test::waitFor(held->createMasterKey(), m_scheduler);
    // Asked while a key is set: no dialog.
    test::waitFor(enterOrGenerateMasterKey(&m_port, scope(), held), m_scheduler);
    EXPECT_EQ(m_port.pendingCount(), 0);
    EXPECT_EQ(m_port.messages(),
              QStringList{QStringLiteral("A key is already set. Delete it before adding another one.")});
    EXPECT_EQ(*held->masterKey(), first);
    EXPECT_FALSE(mentionsKey(formatMasterKeyForDisplay(first)));
}

TEST_F(MasterKeyActionsTest, AKeyMadeWhileTheDialogWasOpenIsKept)
{
    const std::shared_ptr<TokenRepository> held = tokens();
    // The action is now waiting at its question, asked while no key was set. The key made next
    // comes before the answer, so the check before the dialog is not enough: the action has to
    // look again after it.
    QCoro::Task<void> action = enterOrGenerateMasterKey(&m_port, scope(), held);
    const QByteArray made = test::waitFor(held->createMasterKey(), m_scheduler);
    runAnswering(std::move(action), zeroKeyText());
    EXPECT_EQ(*tokens()->masterKey(), made);
    // The late answer is not dropped silently; the user gets one message.
    EXPECT_EQ(m_port.messages().size(), 1);
}

TEST_F(MasterKeyActionsTest, NothingWhenThePageWentDuringTheDialog)
{
    QCoro::Task<void> action = enterOrGenerateMasterKey(&m_port, scope(), tokens());
    // Nobody answers the question here: hiding the page must itself end the wait, or the next line
    // would not finish.
    m_port.setShown(false);
    test::waitFor(std::move(action), m_scheduler);
    EXPECT_FALSE(tokens()->masterKey());
    EXPECT_TRUE(m_port.messages().isEmpty());
}

TEST_F(MasterKeyActionsTest, DeletingAsksFirst)
{
    test::waitFor(tokens()->createMasterKey(), m_scheduler);
    // false is a refusal, the invalid QVariant a dialog closed without an answer; both must keep
    // the key.
    for (const QVariant &answer : {QVariant(false), QVariant()}) {
        runAnswering(confirmDeleteMasterKey(&m_port, scope(), tokens()), answer);
        EXPECT_TRUE(tokens()->masterKey());
    }
    const std::shared_ptr<TokenRepository> before = tokens();
    runAnswering(confirmDeleteMasterKey(&m_port, scope(), before), true);
    const QVariantMap question = m_port.lastQuestion();
    EXPECT_EQ(question.value(QStringLiteral("kind")).toString(), QStringLiteral("confirm"));
    // A repository built anew has no key only if the deletion reached the store, not just the old
    // object.
    const std::shared_ptr<TokenRepository> after = tokens();
    EXPECT_NE(after, before);
    EXPECT_FALSE(after->masterKey());
}

TEST_F(MasterKeyActionsTest, CopyingPutsTheKeyTextOnTheClipboard)
{
    // With no key set, copying does nothing: the clipboard stays empty and no success message
    // shows.
    copyMasterKey(m_port, *tokens());
    EXPECT_TRUE(m_port.clipboard().text().isEmpty());
    EXPECT_TRUE(m_port.messages().isEmpty());
    const QByteArray key = test::waitFor(tokens()->createMasterKey(), m_scheduler);
    copyMasterKey(m_port, *tokens());
    EXPECT_EQ(m_port.clipboard().text(), formatMasterKeyForDisplay(key));
    EXPECT_EQ(m_port.messages(), QStringList{QStringLiteral("Copied to clipboard")});
}

} // namespace
