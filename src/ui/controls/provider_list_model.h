#pragma once

// The bases of the list models fed by providers.
//
// `ScopedListModel` owns the scope a list reads: the engine's, found when the component completes, or one given
// with `attach`. A list says which providers it listens to (`subscribe`, called once by `attach`) and keeps its own
// rows and roles (`rows`, `data`, `roleNames`). The sub-item lists stand on it.
//
// `ProviderListModel`, the base of the list pages' view models, adds what those pages share: the page's screen
// port, the language its texts are in, and the state of the list's provider: `loading` until the first list
// arrives, `errorText` ("Error: " and the failure's text) while the provider fails, `count` of the rows shown. A
// page shows a provider's value through `showState` (the loading and error state) or `showList` (that and its rows
// at once). `stateChanged` follows every change of the state and of the rows shown.

#include "platform/reactive/async_value.h"
#include "platform/reactive/provider.h"
#include "platform/screen_port.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ScopedListModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each list makes its own list model")
    Q_INTERFACES(QQmlParserStatus)

public:
    ~ScopedListModel() override;

    void classBegin() override {}
    // Attaches to the engine's scope unless `attach` was called before.
    void componentComplete() override;
    // Reads `scope` from now on (it outlives the model) and subscribes to its providers.
    void attach(ProviderContainer &scope);

    int rowCount(const QModelIndex &parent = {}) const override;

protected:
    explicit ScopedListModel(QObject *parent = nullptr);

    // Listens to the providers of the list (called once, by `attach`; `scope()` is set).
    virtual void subscribe(ProviderContainer &scope) = 0;
    // The number of rows shown.
    virtual int rows() const = 0;

    // The scope attached; null before.
    ProviderContainer *scope() const { return m_scope; }

private:
    ProviderContainer *m_scope = nullptr;
};

class ProviderListModel : public ScopedListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each list page makes its own list model")
    // The page's screen port (a ScreenPort): the pages opened from the list are pushed there, failures shown there.
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // The first list has not arrived yet.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    // "Error: …" when the list cannot be read; empty otherwise.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // The number of rows shown.
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    // The UI language its texts are in (the page binds PageHost.language): a change gives them anew.
    Q_PROPERTY(QString language MEMBER m_language NOTIFY languageChanged)

public:
    ~ProviderListModel() override;

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    int count() const { return rows(); }

Q_SIGNALS:
    void portChanged();
    void stateChanged();
    void languageChanged();

protected:
    explicit ProviderListModel(QObject *parent = nullptr);

    // The port the page gave; null without one.
    ScreenPort *screenPort() const { return m_port; }

    // Takes the loading and error state of a provider's value (without signalling) and answers its value, or null
    // while it loads without one and when it failed.
    template <typename T>
    const T *showState(const AsyncValue<T> &value)
    {
        m_loading = value.isLoading() && !value.valueOrNull();
        m_errorText = value.hasError() ? errorTextOf(value.error()) : QString();
        return value.hasError() ? nullptr : value.valueOrNull();
    }

    // Shows a provider's list as `shown` anew (a short list of plain rows): its state, then its rows (none while
    // it fails), then `stateChanged`.
    template <typename T>
    void showList(const AsyncValue<QList<T>> &value, QList<T> &shown)
    {
        const QList<T> *list = showState(value);
        beginResetModel();
        shown.clear();
        if (list)
            shown = *list;
        endResetModel();
        Q_EMIT stateChanged();
    }

    // Sets the state without signalling, for a page that shows rows of its own making (and signals with them).
    void setState(bool loading, const QString &errorText = {})
    {
        m_loading = loading;
        m_errorText = errorText;
    }

    // "Error: " and the failure's text, in the UI language.
    QString errorTextOf(const std::exception_ptr &error) const;

private:
    QPointer<ScreenPort> m_port;
    bool m_loading = true;
    QString m_errorText;
    QString m_language;
};

} // namespace zmk
