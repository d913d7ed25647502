#pragma once

#include "platform/reactive/provider.h"

#include <QObject>
#include <QVariant>
#include <memory>

namespace zmk {

// Shows one provider to QML through a view model: the view model creates it (usually as its child) and exposes it
// as a property; every change of the provider updates the three properties and emits `changed`. It listens for as
// long as it lives.
class ProviderValue : public QObject
{
    Q_OBJECT
    // The value: for an asynchronous provider its data, or the value it kept while loading again or after failing;
    // invalid when there is none.
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
    // True while an asynchronous provider is loading.
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The message of the provider's failure; empty when it has none.
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    // Watches `provider`, turning its value into a QVariant with `convert` (called with the value, for an
    // asynchronous provider with its data type).
    template<typename P, typename Convert>
    static ProviderValue *watch(ProviderContainer &container, const P &provider, Convert convert,
                                QObject *parent = nullptr);
    // The same with QVariant::fromValue.
    template<typename P>
    static ProviderValue *watch(ProviderContainer &container, const P &provider, QObject *parent = nullptr)
    {
        return watch(container, provider, [](const auto &v) { return QVariant::fromValue(v); }, parent);
    }

    QVariant value() const { return m_value; }
    bool isLoading() const { return m_loading; }
    QString error() const { return m_error; }

Q_SIGNALS:
    void changed();

private:
    explicit ProviderValue(QObject *parent);
    void show(QVariant value, bool loading, QString error);

    QVariant m_value;
    bool m_loading = false;
    QString m_error;
    std::shared_ptr<void> m_subscription;
};

template<typename P, typename Convert>
ProviderValue *ProviderValue::watch(ProviderContainer &container, const P &provider, Convert convert, QObject *parent)
{
    using S = typename P::State;
    auto *object = new ProviderValue(parent);
    auto onChange = [object, convert](const S &next) {
        if constexpr (IsAsyncValue<S>::value) {
            const auto *value = next.valueOrNull();
            object->show(value ? QVariant(convert(*value)) : QVariant(), next.isLoading(), next.errorText());
        } else {
            object->show(QVariant(convert(next)), false, QString());
        }
    };
    auto onError = [object](const std::exception_ptr &error) { object->show(QVariant(), false, describeError(error)); };
    object->m_subscription =
        std::make_shared<ProviderSubscription<S>>(container.listen(provider, std::move(onChange), true, onError));
    return object;
}

} // namespace zmk
