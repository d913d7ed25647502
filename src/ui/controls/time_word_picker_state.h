#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zmk {

// The time-word picker panel of an "at" value: a time word, a sign and an offset of hours and
// minutes. Each wheel writes into the form at once; Confirm closes only with a form that passes
// validation, and after a refused Confirm the panel shows "Cannot exceed 24h" while it still fails.
class TimeWordPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The words of the word wheel: the standard ones, after the form's own word when that is another.
    Q_PROPERTY(QStringList words READ words NOTIFY wordsChanged)
    Q_PROPERTY(int wordIndex READ wordIndex WRITE setWordIndex NOTIFY formChanged)
    // 0 for "+", 1 for "-".
    Q_PROPERTY(int signIndex READ signIndex WRITE setSignIndex NOTIFY formChanged)
    Q_PROPERTY(int hours READ hours WRITE setHours NOTIFY formChanged)
    Q_PROPERTY(int minutes READ minutes WRITE setMinutes NOTIFY formChanged)
    Q_PROPERTY(bool errorVisible READ errorVisible NOTIFY formChanged)

public:
    // "dawn", "sunrise", "sunset", "dusk", their "tomorrow_" forms, then "once".
    static const QStringList &timeWords();
    // The sample time of a word ("sunrise" → "07:10"); empty for "once" and other words.
    static QString sampleTime(const QString &word);

    explicit TimeWordPickerState(QObject *parent = nullptr);

    QStringList words() const { return m_words; }
    int wordIndex() const { return m_wordIndex; }
    int signIndex() const { return m_positive ? 0 : 1; }
    int hours() const { return m_hours; }
    int minutes() const { return m_minutes; }
    bool errorVisible() const { return m_confirmFailed && !validationErrors().isEmpty(); }
    QString word() const { return m_words.value(m_wordIndex); }

    void setWordIndex(int index);
    void setSignIndex(int index);
    void setHours(int hours);
    void setMinutes(int minutes);

    // Starts with a copy of the form. An empty word takes the first word of the list.
    Q_INVOKABLE void open(const QString &word, bool positive, int hours, int minutes);
    // The form's errors; empty when it may be confirmed.
    Q_INVOKABLE QStringList validationErrors() const;
    // True when the panel may close with result(); otherwise the error text shows.
    Q_INVOKABLE bool confirm();
    // The edited form: { word, positive, hours, minutes }.
    Q_INVOKABLE QVariantMap result() const;

Q_SIGNALS:
    void wordsChanged();
    void formChanged();

private:
    QStringList m_words;
    int m_wordIndex = 0;
    bool m_positive = true;
    int m_hours = 0;
    int m_minutes = 0;
    bool m_confirmFailed = false;
};

} // namespace zmk
