#pragma once

// The state of one pack variable's value field (`VariableValueField.qml`) in the category editor: the value text it
// writes, set once from the starting text and changed only by the field; its label (the trimmed name, else the
// trimmed varName, " *" after a required one) and help text; what its tap row shows; and where its pickers open.
//
// Value texts by type: string and integer as typed, boolean "true" or "false", duration the compact duration text
// ("1h30m"), time "HH:MM", date "YYYY-MM-DD". `select` writes a text only when it differs from the current one.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class VariableValueFieldState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The variable: its type ("string", "integer", "boolean", "duration", "time", "date"), varName, name,
    // description and whether it is required.
    Q_PROPERTY(QString type MEMBER m_type NOTIFY variableChanged)
    Q_PROPERTY(QString varName MEMBER m_varName NOTIFY variableChanged)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY variableChanged)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY variableChanged)
    Q_PROPERTY(bool required MEMBER m_required NOTIFY variableChanged)
    // The starting value text; taken until the component completes, later ones are not followed.
    Q_PROPERTY(QString initialValue READ initialValue WRITE setInitialValue NOTIFY initialValueChanged)
    // The current value text.
    Q_PROPERTY(QString value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString label READ label NOTIFY variableChanged)
    // The trimmed description; "" for none.
    Q_PROPERTY(QString helpText READ helpText NOTIFY variableChanged)
    // What the tap row of a duration, time or date shows: "Unspecified" for an empty value; a duration as its compact
    // text when it reads as one; otherwise the value as it stands.
    Q_PROPERTY(QString rowText READ rowText NOTIFY valueChanged)
    // The switch of a boolean is on exactly for "true".
    Q_PROPERTY(bool switchOn READ switchOn NOTIFY valueChanged)
    // The bounds of the date picker.
    Q_PROPERTY(QString firstDate READ firstDate CONSTANT)
    Q_PROPERTY(QString lastDate READ lastDate CONSTANT)
    // The UI language its texts are in (the page binds PageHost.language): a change gives them anew.
    Q_PROPERTY(QString language MEMBER m_language NOTIFY valueChanged)

public:
    explicit VariableValueFieldState(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QString initialValue() const { return m_initialValue; }
    void setInitialValue(const QString &text);
    QString value() const { return m_value; }
    QString label() const;
    QString helpText() const { return m_description.trimmed(); }
    QString rowText() const;
    bool switchOn() const { return m_value == QLatin1String("true"); }
    QString firstDate() const;
    QString lastDate() const;

    // Makes `text` the value and tells `edited`, unless it is the value already.
    Q_INVOKABLE void select(const QString &text);
    // A text field's change: the typed text becomes the value and is told every time.
    Q_INVOKABLE void typeText(const QString &text);
    // The day the date picker opens on: the value read as an ISO 8601 date, else today (in the settings' zone),
    // within the picker's bounds.
    Q_INVOKABLE QString pickerDate() const;
    // The time the time picker opens on ({ hour, minute }): the value read as "HH:MM" or "HH:MM:SS", else 08:00.
    Q_INVOKABLE QVariantMap pickerTime() const;
    // The seconds the duration sheet opens on: the value read as a duration, else 0.
    Q_INVOKABLE int pickerSeconds() const;
    // The duration sheet's answer, written through select as its compact text.
    Q_INVOKABLE void chooseSeconds(int seconds);

Q_SIGNALS:
    void variableChanged();
    void initialValueChanged();
    void valueChanged();
    // The value text the field wrote, for its owner to keep under the varName.
    void edited(const QString &value);

private:
    QString m_type = QStringLiteral("string");
    QString m_varName;
    QString m_name;
    QString m_description;
    bool m_required = true;
    QString m_initialValue;
    QString m_value;
    bool m_started = false;
    QString m_language;
};

} // namespace zmk
