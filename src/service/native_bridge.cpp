/*
 * Loads the native inference library, checks that it matches this program and turns its
 * callback-style calls into coroutines. NativeBridge::init finds the file, resolves the entry
 * points, compares content hashes and only then builds the NativeInferApi, which registers the
 * reply sink. A call opens a port, encodes its request into a library buffer, dispatches both and
 * suspends until the port signals. The sink finds the port by id in a registry shared by all
 * threads and queues the bytes to the port's own thread. The codec then unpacks the reply.
 */
#include "service/native_bridge.h"

#include "zmk_infer_core.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <cstring>

namespace zmk {

namespace {

// Where one call's reply arrives.
class ReplyPort final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void replied(const QByteArray &reply);
};

// The open ports of the process, by id. The library's reply sink may run on any thread: it copies the bytes and
// queues them to the port's thread; a reply for a port already gone is dropped.
struct PortRegistry
{
    // Guards `ports`; nextId is atomic and is taken without the lock.
    QMutex mutex;
    QHash<qint64, QPointer<ReplyPort>> ports;
    std::atomic<qint64> nextId{1};

    static PortRegistry &get()
    {
        static PortRegistry registry;
        return registry;
    }
};

void deliverReply(int64_t port, const uint8_t *data, int32_t length)
{
    // A deep copy, because the queued delivery runs after this function has returned to the
    // library. A negative length counts as an empty reply.
    QByteArray bytes(reinterpret_cast<const char *>(data), length > 0 ? length : 0);
    PortRegistry &registry = PortRegistry::get();
    // Held until the delivery is posted. ~OpenPort takes the same mutex before its port dies, so
    // the target found here cannot be destroyed between the lookup and the post.
    QMutexLocker lock(&registry.mutex);
    ReplyPort *target = registry.ports.value(port).data();
    if (!target)
        return;
    // With the port as context object, Qt runs the lambda on the port's thread and discards it if
    // the port is destroyed first.
    QMetaObject::invokeMethod(
        target, [target, bytes] { Q_EMIT target->replied(bytes); }, Qt::QueuedConnection);
}

// A port registered for as long as the call waits.
class OpenPort
{
public:
    // Both members are constructed before the body runs, so the registry never holds a port that
    // is still being built.
    OpenPort() : m_id(PortRegistry::get().nextId++)
    {
        PortRegistry &registry = PortRegistry::get();
        QMutexLocker lock(&registry.mutex);
        registry.ports.insert(m_id, &m_port);
    }
    // The entry goes before m_port is destroyed, since members are destroyed after the destructor
    // body. A reply that comes later finds no port under this id.
    ~OpenPort()
    {
        PortRegistry &registry = PortRegistry::get();
        QMutexLocker lock(&registry.mutex);
        registry.ports.remove(m_id);
    }
    qint64 id() const { return m_id; }
    ReplyPort *port() { return &m_port; }

private:
    qint64 m_id;
    ReplyPort m_port;
};

} // namespace

// The pointer types come from the library header's own declarations, so a changed signature there
// shows up as a compile error at the calls. decltype does not evaluate its operand, so naming the
// functions here does not link against the library.
struct NativeInferApi::EntryPoints
{
    decltype(&zmk_infer_core_content_hash) contentHash = nullptr;
    decltype(&zmk_infer_core_set_reply_sink) setReplySink = nullptr;
    decltype(&zmk_infer_core_buffer_new) bufferNew = nullptr;
    decltype(&zmk_infer_core_buffer_resize) bufferResize = nullptr;
    decltype(&zmk_infer_core_buffer_free) bufferFree = nullptr;
    decltype(&zmk_infer_core_dispatch) dispatch = nullptr;
};

namespace {

// The request buffer, owned by the library: created with 8 bytes and grown through the library.
class LibraryBufferWriter final : public ByteWriter
{
public:
    explicit LibraryBufferWriter(const NativeInferApi::EntryPoints &entries) : m_entries(entries)
    {
        m_data = m_entries.bufferNew(m_capacity);
        if (!m_data)
            throw Error(QStringLiteral("The native library could not allocate a request buffer"));
    }
    // Frees the buffer only when it was not dispatched, for example when encoding threw. The
    // library is given the capacity along with the pointer, so m_data and m_capacity must change
    // together.
    ~LibraryBufferWriter() override
    {
        if (m_data)
            m_entries.bufferFree(m_data, m_capacity);
    }

    void append(const char *data, qsizetype size) override
    {
        // Written as a subtraction because m_length + size could overflow. Past this check the new
        // length fits in an int32_t.
        if (size > std::numeric_limits<int32_t>::max() - m_length)
            throw ArgumentError(QStringLiteral("Native request too large"));
        if (m_length + size > m_capacity) {
            // Doubles the capacity, or takes the exact need when that is larger: with capacity 8
            // and length 4, appending 20 bytes asks for max(16, 24) = 24. The cap below can cut
            // the doubling but not the need, which was checked above.
            qint64 wanted = qMax<qint64>(qint64(m_capacity) * 2, qint64(m_length) + size);
            wanted = qMin<qint64>(wanted, std::numeric_limits<int32_t>::max());
            uint8_t *grown = m_entries.bufferResize(m_data, m_capacity, int32_t(wanted));
            if (!grown)
                throw Error(QStringLiteral("The native library could not grow the request buffer"));
            m_data = grown;
            m_capacity = int32_t(wanted);
        }
        std::memcpy(m_data + m_length, data, size_t(size));
        m_length += int32_t(size);
    }

    // Hands the buffer over to a dispatch.
    void dispatch(int32_t functionId, qint64 port)
    {
        // Ownership passes to the library with the call, so the pointer is cleared first and the
        // destructor will not free the buffer again. Nothing may be appended afterwards.
        uint8_t *data = m_data;
        m_data = nullptr;
        m_entries.dispatch(functionId, port, data, m_capacity, m_length);
    }

private:
    const NativeInferApi::EntryPoints &m_entries;
    uint8_t *m_data = nullptr;
    int32_t m_capacity = 8;
    int32_t m_length = 0;
};

} // namespace

NativeInferApi::NativeInferApi(std::unique_ptr<QLibrary> library, std::unique_ptr<EntryPoints> entries)
    : m_library(std::move(library)), m_entries(std::move(entries))
{
    m_entries->setReplySink(&deliverReply);
}

// Defined here because EntryPoints is only forward-declared in the header, and unique_ptr needs
// the complete type to delete it.
NativeInferApi::~NativeInferApi() = default;

QString NativeInferApi::libraryPath() const
{
    return m_library->fileName();
}

quint32 NativeInferApi::contentHash() const
{
    return m_entries->contentHash();
}

QCoro::Task<QByteArray> NativeInferApi::call(std::int32_t functionId, std::function<void(ByteWriter &)> encode)
{
    // Registered before the dispatch, so even a reply given during the dispatch finds its port. It
    // lives in the coroutine frame and is unregistered when the call ends, also by an exception.
    OpenPort port;
    {
        LibraryBufferWriter buffer(*m_entries);
        encode(buffer);
        buffer.dispatch(functionId, port.id());
    }
    // A reply that arrived early is still waiting in the event queue: control has not gone back to
    // the event loop since the port was opened, so the signal cannot be emitted before this await
    // connects to it.
    const QByteArray reply = co_await qCoro(port.port(), &ReplyPort::replied);
    co_return reply;
}

QCoro::Task<std::optional<QList<quint32>>> NativeInferApi::expandOutputs(QList<OutputFlag> outputs,
                                                                         QList<PlanNode> plans)
{
    // Named, not a temporary inside the co_await expression (GCC 12 destroys those twice).
    std::function<void(ByteWriter &)> encode = [&](ByteWriter &out) { encodeExpandOutputsRequest(out, plans, outputs); };
    const QByteArray reply = co_await call(infercore::kExpandOutputs, std::move(encode));
    co_return decodeExpandOutputsResult(openReplyEnvelope(reply));
}

QString NativeBridge::libraryFileName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("zmk_infer_core.dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("libzmk_infer_core.dylib");
#else
    return QStringLiteral("libzmk_infer_core.so");
#endif
}

QStringList NativeBridge::defaultLibraryCandidates(const QString &applicationDir)
{
    QStringList out;
    // An empty or relative folder adds no path of its own. On Linux "/opt/app" gives
    // "/opt/app/libzmk_infer_core.so" followed by the bare name, while an empty folder gives the
    // bare name alone.
    if (!applicationDir.isEmpty() && QDir::isAbsolutePath(applicationDir))
        out << QDir(applicationDir).absoluteFilePath(libraryFileName());
    out << libraryFileName();
    return out;
}

NativeBridge::NativeBridge(quint32 expectedContentHash) : m_expectedHash(expectedContentHash) {}

NativeBridge::NativeBridge() : NativeBridge(infercore::kContentHash) {}

NativeBridge::~NativeBridge() = default;

NativeBridge &NativeBridge::instance()
{
    static NativeBridge bridge;
    return bridge;
}

namespace {

std::unique_ptr<QLibrary> loadFirst(const QStringList &candidates)
{
    QString lastError = QStringLiteral("no library candidates");
    for (const QString &candidate : candidates) {
        // Either slash marks a path on every platform; anything else is a plain name left to the
        // system's library search.
        const bool isPath = candidate.contains(QLatin1Char('/')) || candidate.contains(QLatin1Char('\\'));
        if (isPath) {
            // A path is taken only as an absolute file that exists; a relative one would depend on the working
            // directory.
            if (!QDir::isAbsolutePath(candidate) || !QFileInfo(candidate).isFile())
                continue;
        }
        auto library = std::make_unique<QLibrary>(candidate);
        // The first library that loads wins. A plain name that fails lets the loop go on, and the
        // last loader error ends up in the exception.
        if (library->load())
            return library;
        lastError = library->errorString();
        // A file that exists but does not load is a failure of its own, not a reason to look elsewhere.
        if (isPath)
            break;
    }
    throw Error(QStringLiteral("Failed to load the native inference library: ") + lastError);
}

// Fn is deduced from the field passed as `target`, so the untyped address gets the signature
// declared in EntryPoints.
template<typename Fn> void resolve(QLibrary &library, const char *symbol, Fn &target)
{
    target = reinterpret_cast<Fn>(library.resolve(symbol));
    if (!target)
        throw Error(QStringLiteral("The native inference library %1 has no entry point %2")
                        .arg(library.fileName(), QString::fromLatin1(symbol)));
}

} // namespace

void NativeBridge::init(const QStringList &candidates)
{
    // m_api is set only by the last statement of this function, so an init that threw leaves the
    // bridge uninitialised and may be tried again.
    if (m_api)
        throw StateError(QStringLiteral("NativeBridge is already initialized; initNativeBridge must not be called "
                                        "twice"));
    std::unique_ptr<QLibrary> library = loadFirst(candidates);
    auto entries = std::make_unique<NativeInferApi::EntryPoints>();
    resolve(*library, infercore::kSymbolContentHash, entries->contentHash);
    resolve(*library, infercore::kSymbolSetReplySink, entries->setReplySink);
    resolve(*library, infercore::kSymbolBufferNew, entries->bufferNew);
    resolve(*library, infercore::kSymbolBufferResize, entries->bufferResize);
    resolve(*library, infercore::kSymbolBufferFree, entries->bufferFree);
    resolve(*library, infercore::kSymbolDispatch, entries->dispatch);

    // The hash function is the only entry point called before the comparison. On a mismatch no
    // reply sink is registered and no buffer is requested.
    const quint32 libraryHash = entries->contentHash();
    if (libraryHash != m_expectedHash)
        throw StateError(QStringLiteral("The program and the native inference library are out of sync (built from "
                                        "different versions of the bindings): the program carries content hash "
                                        "%1, the library %2")
                             .arg(m_expectedHash)
                             .arg(libraryHash));
    m_api = std::make_unique<NativeInferApi>(std::move(library), std::move(entries));
}

NativeInferApi &NativeBridge::api() const
{
    if (!m_api)
        throw StateError(QStringLiteral("NativeBridge is not initialized; call initNativeBridge() at start-up first"));
    return *m_api;
}

QCoro::Task<std::optional<QList<quint32>>> NativeBridge::expandOutputs(QList<OutputFlag> outputs, QList<PlanNode> plans)
{
    // In a coroutine the StateError of an uninitialised bridge is stored in the task and comes out
    // when it is awaited. The reference is used across the suspension, so the bridge must outlive
    // the call.
    NativeInferApi &native = api();
    co_return co_await native.expandOutputs(std::move(outputs), std::move(plans));
}

void initNativeBridge()
{
    // applicationDirPath() needs the application object; without one the empty string leaves only
    // the system's search.
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    NativeBridge::instance().init(NativeBridge::defaultLibraryCandidates(appDir));
}

} // namespace zmk

#include "native_bridge.moc"
