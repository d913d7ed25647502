#pragma once

// The view model of the "Start Time" row (`StartTimeField.qml`) of the plan editor and the pack plan editor: the
// row's start time (plan_edit/start_time_field.h) as QML reads it, and the answers of the pickers it opens. The
// texts are the QML file's; this model says which to show.

#include "plan_edit/start_time_field.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ProviderContainer;

class StartTimeFieldModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The owner's `at` text: a string, or null / undefined for none. Its own echo does not reset the row.
    Q_PROPERTY(QVariant at READ at WRITE setAt NOTIFY atChanged)
    // "clock", "wordOffset" or "order".
    Q_PROPERTY(QString kind READ kind NOTIFY valueChanged)
    // The precision is approximate ("Approximately"), else exact ("On time").
    Q_PROPERTY(bool approx READ approx NOTIFY valueChanged)
    // The precision label shows (not for an order relation).
    Q_PROPERTY(bool showPrecision READ showPrecision NOTIFY valueChanged)
    // The value's text form; empty when the current kind has nothing set (hasValue false).
    Q_PROPERTY(QString text READ text NOTIFY valueChanged)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY valueChanged)

public:
    explicit StartTimeFieldModel(QObject *parent = nullptr);

    QVariant at() const { return m_at; }
    void setAt(const QVariant &at);
    QString kind() const;
    bool approx() const { return m_state.value().precision == TimeSpecPrecision::approx; }
    bool showPrecision() const { return m_state.value().kind != TimeSpecKind::order; }
    QString text() const { return m_state.text().value_or(QString()); }
    bool hasValue() const { return m_state.text().has_value(); }

    Q_INVOKABLE void togglePrecision() { m_state.togglePrecision(); }
    Q_INVOKABLE void swapKind() { m_state.swapKind(); }
    Q_INVOKABLE void clear() { m_state.clear(); }

    // The time picker's start, { hour, minute }: the clock time, else now in the settings' zone.
    Q_INVOKABLE QVariantMap pickerTime() const;
    // The time picker's "HH:MM".
    Q_INVOKABLE void pickClock(const QString &time);
    // The dynamic time dialog's form { word, positive, hours, minutes }, and its answer.
    Q_INVOKABLE QVariantMap wordForm() const;
    Q_INVOKABLE void pickWordOffset(const QVariantMap &form);
    // The order relation dialog's { relation, tag }, and its answer. orderForm reads the plan tags anew first, so
    // the dialog's tag picker offers the tags as they are now.
    Q_INVOKABLE QVariantMap orderForm();
    Q_INVOKABLE void pickOrder(const QVariantMap &form);
    // The "Start Time" text dialog's start and its "Confirm".
    Q_INVOKABLE QString editableText() const { return m_state.editableText(); }
    Q_INVOKABLE void applyText(const QString &text) { m_state.applyText(text); }

    void attach(ProviderContainer &scope) { m_scope = &scope; }
    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void atChanged();
    void valueChanged();
    // The text the owner now holds: a string, or null for none.
    void edited(const QVariant &text);

private:
    static std::optional<QString> textOf(const QVariant &value);

    QVariant m_at;
    StartTimeFieldState m_state;
    ProviderContainer *m_scope = nullptr;
};

} // namespace zmk
