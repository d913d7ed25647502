#pragma once

// Which network connections the machine has: one small interface, the real source on Qt's network information, and
// a fake that tests set by hand.

#include "platform/stream.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace zmk {

// One kind of connection; `none` alone means that no connection is present.
enum class ConnectionKind { bluetooth, wifi, ethernet, mobile, vpn, satellite, other, none };

// "ConnectionKind.wifi"
QString connectionKindText(ConnectionKind kind);
QString connectionKindsText(const QList<ConnectionKind> &kinds);
// Any kind but `none` present.
bool hasConnection(const QList<ConnectionKind> &kinds);

class ConnectivitySource
{
public:
    virtual ~ConnectivitySource() = default;
    // The kinds present now.
    virtual QList<ConnectionKind> current() const = 0;
    // The kinds after each change, from the subscription on.
    virtual Stream<QList<ConnectionKind>> changes() const = 0;
};

// The kinds present now, then after each change; the stream keeps the source.
Stream<QList<ConnectionKind>> watchConnectivity(std::shared_ptr<const ConnectivitySource> source);

// The platform's network information (Qt's default backend: NetworkManager on Linux). A disconnected machine gives
// `none`; otherwise the kind of the transport medium (Ethernet, Wi-Fi, cellular as `mobile`, Bluetooth; `other` when
// the medium is unknown). Without a backend the state cannot be known and counts as present (`other`): what waits
// for a connection then tries, and copes with failing.
class NetworkInformationConnectivity final : public ConnectivitySource
{
public:
    NetworkInformationConnectivity();
    ~NetworkInformationConnectivity() override;

    // Whether a backend was loaded.
    bool hasBackend() const;
    QList<ConnectionKind> current() const override;
    Stream<QList<ConnectionKind>> changes() const override;

private:
    QObject m_context;
    std::unique_ptr<StreamController<QList<ConnectionKind>>> m_changes;
};

// Set by tests; starts with `initial`.
class FakeConnectivity final : public ConnectivitySource
{
public:
    explicit FakeConnectivity(QList<ConnectionKind> initial = {ConnectionKind::wifi}) : m_current(std::move(initial)) {}

    void set(QList<ConnectionKind> kinds);
    QList<ConnectionKind> current() const override { return m_current; }
    Stream<QList<ConnectionKind>> changes() const override { return m_changes.stream(); }

private:
    QList<ConnectionKind> m_current;
    StreamController<QList<ConnectionKind>> m_changes;
};

} // namespace zmk
