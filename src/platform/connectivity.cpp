/*
 * Reports the kinds of network connection as a list, read afresh from Qt's network information
 * whenever it is asked. A change signal makes the source read the state again and push it into its
 * stream controller, from which subscribers get it. watchConnectivity puts the present state in
 * front of those changes. The fake source feeds the same kind of stream by hand.
 */
#include "platform/connectivity.h"

#include <QNetworkInformation>

#include <algorithm>

namespace zmk {

QString connectionKindText(ConnectionKind kind)
{
    // Indexed by the enum value, so the order must match the declaration of ConnectionKind: wifi
    // is 1 and picks the second name.
    static const char *const names[] = {"bluetooth", "wifi", "ethernet", "mobile", "vpn", "satellite", "other", "none"};
    return QStringLiteral("ConnectionKind.") + QLatin1String(names[int(kind)]);
}

QString connectionKindsText(const QList<ConnectionKind> &kinds)
{
    QStringList parts;
    for (const ConnectionKind kind : kinds)
        parts << connectionKindText(kind);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

bool hasConnection(const QList<ConnectionKind> &kinds)
{
    return std::any_of(kinds.cbegin(), kinds.cend(), [](ConnectionKind k) { return k != ConnectionKind::none; });
}

Stream<QList<ConnectionKind>> watchConnectivity(std::shared_ptr<const ConnectivitySource> source)
{
    return Stream<QList<ConnectionKind>>([source](StreamSink<QList<ConnectionKind>> sink) -> std::function<void()> {
        sink.add(source->current());
        // Held through a shared pointer because a std::function must be copyable; cancelling the
        // watch cancels this subscription.
        auto sub = std::make_shared<Subscription>(source->changes().subscribe(
            [sink](const QList<ConnectionKind> &kinds) { sink.add(kinds); }, {}, [sink] { sink.close(); }));
        return [sub] { sub->cancel(); };
    });
}

namespace {

QList<ConnectionKind> kindsOf(const QNetworkInformation *info)
{
    if (!info)
        return {ConnectionKind::other};
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        return {ConnectionKind::none};
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return {ConnectionKind::ethernet};
    case QNetworkInformation::TransportMedium::WiFi:
        return {ConnectionKind::wifi};
    case QNetworkInformation::TransportMedium::Cellular:
        return {ConnectionKind::mobile};
    case QNetworkInformation::TransportMedium::Bluetooth:
        return {ConnectionKind::bluetooth};
    case QNetworkInformation::TransportMedium::Unknown:
        break;
    }
    return {ConnectionKind::other};
}

} // namespace

NetworkInformationConnectivity::NetworkInformationConnectivity()
    : m_changes(std::make_unique<StreamController<QList<ConnectionKind>>>())
{
    // A backend that is already loaded in the process is used as it is.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    if (QNetworkInformation *info = QNetworkInformation::instance()) {
        auto tell = [this] { m_changes->add(current()); };
        // With m_context as the receiver the connections end when it is destroyed with this
        // object, so the lambda's `this` is not used afterwards.
        QObject::connect(info, &QNetworkInformation::reachabilityChanged, &m_context, tell);
        QObject::connect(info, &QNetworkInformation::transportMediumChanged, &m_context, tell);
    }
}

NetworkInformationConnectivity::~NetworkInformationConnectivity() = default;

bool NetworkInformationConnectivity::hasBackend() const
{
    return QNetworkInformation::instance() != nullptr;
}

QList<ConnectionKind> NetworkInformationConnectivity::current() const
{
    return kindsOf(QNetworkInformation::instance());
}

Stream<QList<ConnectionKind>> NetworkInformationConnectivity::changes() const
{
    return m_changes->stream();
}

void FakeConnectivity::set(QList<ConnectionKind> kinds)
{
    // Stored before the event goes out, so a listener that asks current() gets the new kinds.
    m_current = std::move(kinds);
    m_changes.add(m_current);
}

} // namespace zmk
