#pragma once

#include "service/native_codec.h"

#include <QCoro/QCoroTask>
#include <QLibrary>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zmk {

// The calls into a loaded zmk_infer_core: its entry points, looked up once. Calls are asynchronous; each has a reply
// port of its own, and the reply arrives through the event loop of the calling thread (also when the library
// answers at once, or from a thread of its own).
class NativeInferApi
{
public:
    struct EntryPoints;
    NativeInferApi(std::unique_ptr<QLibrary> library, std::unique_ptr<EntryPoints> entries);
    ~NativeInferApi();

    QString libraryPath() const;
    quint32 contentHash() const;

    // One call: the request is written by `encode` into a buffer of the library, which is handed over with the call.
    // Gives the raw reply (envelope included).
    QCoro::Task<QByteArray> call(std::int32_t functionId, std::function<void(ByteWriter &)> encode);

    // "Expand outputs" (function 1): the positions of the outputs to switch to output, or none.
    QCoro::Task<std::optional<QList<quint32>>> expandOutputs(QList<OutputFlag> outputs, QList<PlanNode> plans);

private:
    std::unique_ptr<QLibrary> m_library;
    std::unique_ptr<EntryPoints> m_entries;
};

// The bridge to the native inference library. One process-wide instance (`instance`) is initialised at start-up
// by initNativeBridge; tests make their own.
class NativeBridge
{
public:
    // The file of the library on this platform ("libzmk_infer_core.so" on Linux).
    static QString libraryFileName();
    // Where the library is looked for, in order: the file in the program's own folder, then the plain file name,
    // found by the system's library search. Never the current working directory, which other programs control.
    static QStringList defaultLibraryCandidates(const QString &applicationDir);

    explicit NativeBridge(quint32 expectedContentHash);
    NativeBridge();
    ~NativeBridge();

    static NativeBridge &instance();

    // Loads the library from the first candidate (a path is used only when its file exists; a plain name goes
    // through the system's search), checks its content hash and builds the API object. StateError when already
    // initialised or when the hashes differ; Error with the loader's text when nothing loads or an entry point is
    // missing.
    void init(const QStringList &candidates);
    bool isInitialized() const { return m_api != nullptr; }

    // The API object; StateError before init.
    NativeInferApi &api() const;

    QCoro::Task<std::optional<QList<quint32>>> expandOutputs(QList<OutputFlag> outputs, QList<PlanNode> plans);

private:
    quint32 m_expectedHash;
    std::unique_ptr<NativeInferApi> m_api;
};

// Initialises the process-wide bridge from the default candidates of the application's folder. Called once at
// start-up, after the application object exists and before anything else.
void initNativeBridge();

} // namespace zmk
