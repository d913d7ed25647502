/*
 * Drives the bridge to the native inference library with real shared libraries: loading, the
 * content hash check, calls, and the errors made from failed replies. A second library with
 * another hash serves for the mismatch and for failures on demand. Calls are coroutines, and
 * test::waitFor runs them to their result. The tests make bridges of their own, except the last,
 * which needs the process-wide instance still uninitialised; a new test must therefore not call
 * initNativeBridge().
 */
#include "service/native_bridge.h"

#include "model/record_test_helpers.h"
#include "support/qt_app_environment.h"
#include "support/wait.h"
#include "zmk_infer_core.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zmk;

namespace {

const QString realLibrary = QStringLiteral(ZMK_TEST_INFER_CORE);
const QString testCopy = QStringLiteral(ZMK_TEST_INFER_CORE_COPY);
// The hash that the test copy reports. It differs from infercore::kContentHash, so a bridge made
// with the default expectation refuses the copy.
constexpr quint32 testCopyHash = 0x5eed0001u;

template<typename F> QString failureOf(F &&f)
{
    return test::errorOf<Error>(std::forward<F>(f));
}

// Pads the number to twelve decimal digits: 7 gives "0190a0b0-0000-7000-8000-000000000007".
QString uuidText(int n)
{
    return QStringLiteral("0190a0b0-0000-7000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

} // namespace

TEST(NativeBridge, LoadsTheLibraryAndChecksItsContentHash)
{
    NativeBridge bridge;
    EXPECT_FALSE(bridge.isInitialized());
    bridge.init({realLibrary});
    ASSERT_TRUE(bridge.isInitialized());
    EXPECT_EQ(bridge.api().contentHash(), infercore::kContentHash);
    // Compared as canonical paths, so that a symbolic link or a relative part in either path makes
    // no difference.
    EXPECT_EQ(QFileInfo(bridge.api().libraryPath()).canonicalFilePath(), QFileInfo(realLibrary).canonicalFilePath());
}

TEST(NativeBridge, ExpandsOutputsThroughTheLibrary)
{
    NativeBridge bridge;
    bridge.init({realLibrary});
    // The flags after the parent are "off" and "no triggers". Plan 2 follows its outputting
    // parent; plan 3 would too, but it is off.
    const QList<PlanNode> plans{
        {uuidText(1), std::nullopt, false, false},
        {uuidText(2), uuidText(1), false, true},
        {uuidText(3), uuidText(1), true, true},
    };
    // The answer holds positions in the list, counted from 0, and not ids: 1 is the second plan.
    EXPECT_EQ(test::waitFor(bridge.expandOutputs({{true}, {false}, {false}}, plans)), QList<quint32>{1});
    // Nothing to switch: the library answers none.
    EXPECT_EQ(test::waitFor(bridge.expandOutputs({{false}, {false}, {false}}, plans)), std::nullopt);
}

TEST(NativeBridge, GrowsTheRequestBufferForLargeRequests)
{
    NativeBridge bridge;
    bridge.init({realLibrary});
    // A parent and 300 trigger-less sub-plans with long ids: far beyond the first 8 bytes of the buffer.
    QList<PlanNode> plans{{QStringLiteral("parent-") + QString(200, QLatin1Char('p')), std::nullopt, false, false}};
    QList<OutputFlag> outputs{{true}};
    QList<quint32> expected;
    for (int i = 1; i <= 300; ++i) {
        // The added characters make the id 43 bytes of UTF-8 but 39 characters, so a length
        // counted in characters would garble the request. With the 207-byte parent id, each
        // sub-plan takes 261 bytes, about 78,000 for all 300.
        plans.append(PlanNode{uuidText(i) + QStringLiteral("-日程"), plans.first().id, false, true});
        outputs.append(OutputFlag{false});
        expected.append(quint32(i));
    }
    EXPECT_EQ(test::waitFor(bridge.expandOutputs(outputs, plans)), expected);
}

TEST(NativeBridge, ErrorRepliesFailTheCall)
{
    NativeBridge bridge;
    bridge.init({realLibrary});
    try {
        // One output flag and no plans: the library itself notices the difference, and its text,
        // plans first, comes back as "0 != 1".
        test::waitFor(bridge.expandOutputs({{true}}, {}));
        FAIL() << "no failure";
    } catch (const NativeCallError &e) {
        EXPECT_EQ(e.kind(), NativeCallError::Kind::errorReply);
        EXPECT_EQ(e.message(), QStringLiteral("Native call failed: plans and outputs differ in length: 0 != 1"));
    }
    // An unknown function: call() gives the raw reply, whose envelope carries the library's message.
    const QByteArray raw = test::waitFor(bridge.api().call(2, [](ByteWriter &) {}));
    EXPECT_EQ(failureOf([&] { openReplyEnvelope(raw); }), QStringLiteral("Native call failed: unknown function id 2"));
}

TEST(NativeBridge, PanicsAndBridgeSignalsFailTheCall)
{
    // Told to expect the copy's hash, this bridge accepts the library that the default one turns
    // down.
    NativeBridge bridge(testCopyHash);
    bridge.init({testCopy});
    NativeInferApi &api = bridge.api();
    // Function 900 panics inside the library, yet the caller gets an ordinary reply whose status
    // says so; opening the envelope is what turns it into an error.
    EXPECT_EQ(failureOf([&] { openReplyEnvelope(test::waitFor(api.call(900, [](ByteWriter &) {}))); }),
              QStringLiteral("Native library panicked: deliberate failure"));
    EXPECT_EQ(failureOf([&] { openReplyEnvelope(test::waitFor(api.call(901, [](ByteWriter &) {}))); }),
              QStringLiteral("Native call was ended by the bridge"));
}

TEST(NativeBridge, ContentHashMismatchIsAStateError)
{
    NativeBridge bridge;
    try {
        bridge.init({testCopy});
        FAIL() << "no failure";
    } catch (const StateError &e) {
        // The message names both hashes, the expected one and the one found, which tells a reader
        // which side is out of date.
        EXPECT_TRUE(e.message().contains(QStringLiteral("out of sync"))) << e.what();
        EXPECT_TRUE(e.message().contains(QString::number(infercore::kContentHash))) << e.what();
        EXPECT_TRUE(e.message().contains(QString::number(testCopyHash))) << e.what();
    }
    // The file could be loaded, but a failed check leaves the bridge as if init() had not been
    // called.
    EXPECT_FALSE(bridge.isInitialized());
}

TEST(NativeBridge, MissingLibraryOrEntryPointFails)
{
    NativeBridge bridge;
    QTemporaryDir empty;
    EXPECT_TRUE(failureOf([&] {
                    bridge.init({empty.filePath(QStringLiteral("libzmk_infer_core.so"))});
                }).startsWith(QStringLiteral("Failed to load the native inference library: ")));
    // This library exists and loads, but lacks the entry point, so the message must differ from
    // that of a missing file.
    EXPECT_TRUE(failureOf([&] {
                    bridge.init({QStringLiteral(ZMK_TEST_NOT_INFER_CORE)});
                }).endsWith(QStringLiteral("has no entry point zmk_infer_core_content_hash")));
    EXPECT_FALSE(bridge.isInitialized());
}

TEST(NativeBridge, LooksInTheProgramFolderFirstAndNeverInTheWorkingDirectory)
{
    // The library in the program's folder wins over the system's search: here it is the test copy, whose hash
    // gives it away.
    const QString copyDir = QFileInfo(testCopy).absolutePath();
    EXPECT_EQ(NativeBridge::defaultLibraryCandidates(copyDir),
              (QStringList{QDir(copyDir).absoluteFilePath(QStringLiteral("libzmk_infer_core.so")),
                           QStringLiteral("libzmk_infer_core.so")}));
    NativeBridge fromCopy;
    EXPECT_TRUE(failureOf([&] {
                    fromCopy.init(NativeBridge::defaultLibraryCandidates(copyDir));
                }).contains(QStringLiteral("out of sync")));

    // A program folder without the library, and a working directory that has one: nothing loads.
    QTemporaryDir programDir;
    // The working directory belongs to the whole process. Both attempts are made first and it is
    // set back before their results are checked, so later tests run where they started.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(realLibrary).absolutePath()));
    NativeBridge bridge;
    const QString failure = failureOf([&] { bridge.init(NativeBridge::defaultLibraryCandidates(programDir.path())); });
    // A relative path is refused even when given outright, although the file is there in the
    // working directory.
    const QString relative = failureOf([&] { bridge.init({QStringLiteral("./libzmk_infer_core.so")}); });
    QDir::setCurrent(previous);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Failed to load the native inference library: ")))
        << qPrintable(failure);
    EXPECT_TRUE(relative.startsWith(QStringLiteral("Failed to load the native inference library: ")))
        << qPrintable(relative);
    EXPECT_FALSE(bridge.isInitialized());
}

// The one test of the process-wide bridge: before, during and after start-up's initialisation.
TEST(NativeBridge, ProcessWideBridgeInitialisesOnce)
{
    NativeBridge &bridge = NativeBridge::instance();
    // Fatal, because the checks after it mean nothing once something else in the process has
    // initialised the bridge.
    ASSERT_FALSE(bridge.isInitialized());
    EXPECT_TRUE(failureOf([&] { bridge.api(); }).contains(QStringLiteral("initNativeBridge()")));
    EXPECT_THROW(test::waitFor(bridge.expandOutputs({}, {})), StateError);

    // The test program has the library beside it, as the application does.
    initNativeBridge();
    ASSERT_TRUE(bridge.isInitialized());
    EXPECT_EQ(QFileInfo(bridge.api().libraryPath()).absolutePath(), QCoreApplication::applicationDirPath());
    // A second start-up call is an error, but it leaves the loaded library in place and usable.
    EXPECT_THROW(initNativeBridge(), StateError);
    EXPECT_TRUE(bridge.isInitialized());
    EXPECT_EQ(test::waitFor(bridge.expandOutputs({}, {})), std::nullopt);
}
