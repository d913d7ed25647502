/*
 * Holds the form behind a time-word panel: open() loads a value, the setters change one field
 * each, and confirm() decides whether result() may be taken. The setters bring hours and minutes
 * into range or ignore a bad word index, and signal only a real change. The total offset is
 * checked separately, so a form past 24 hours can exist while it is being edited.
 */
#include "time_word_picker_state.h"

#include <QHash>

namespace zmk {

const QStringList &TimeWordPickerState::timeWords()
{
    static const QStringList words{
        QStringLiteral("dawn"),          QStringLiteral("sunrise"),          QStringLiteral("sunset"),
        QStringLiteral("dusk"),          QStringLiteral("tomorrow_dawn"),    QStringLiteral("tomorrow_sunrise"),
        QStringLiteral("tomorrow_sunset"), QStringLiteral("tomorrow_dusk"), QStringLiteral("once"),
    };
    return words;
}

QString TimeWordPickerState::sampleTime(const QString &word)
{
    static const QHash<QString, QString> samples{
        {QStringLiteral("dawn"), QStringLiteral("06:44")},
        {QStringLiteral("sunrise"), QStringLiteral("07:10")},
        {QStringLiteral("sunset"), QStringLiteral("18:08")},
        {QStringLiteral("dusk"), QStringLiteral("18:35")},
        {QStringLiteral("tomorrow_dawn"), QStringLiteral("06:44")},
        {QStringLiteral("tomorrow_sunrise"), QStringLiteral("07:10")},
        {QStringLiteral("tomorrow_sunset"), QStringLiteral("18:08")},
        {QStringLiteral("tomorrow_dusk"), QStringLiteral("18:35")},
    };
    return samples.value(word);
}

TimeWordPickerState::TimeWordPickerState(QObject *parent) : QObject(parent), m_words(timeWords()) {}

// Starts from the standard list again, so a foreign word from an earlier open() does not linger.
// "sunset" gives index 2 in nine words; an unknown "noon" is put in front and gives index 0 in
// ten.
void TimeWordPickerState::open(const QString &word, bool positive, int hours, int minutes)
{
    const QString trimmed = word.trimmed();
    m_words = timeWords();
    if (!trimmed.isEmpty() && !m_words.contains(trimmed))
        m_words.prepend(trimmed);
    m_wordIndex = trimmed.isEmpty() ? 0 : int(m_words.indexOf(trimmed));
    m_positive = positive;
    m_hours = std::clamp(hours, 0, 24);
    m_minutes = std::clamp(minutes, 0, 59);
    m_confirmFailed = false;
    // Sent only once all fields are set, so a reader woken by either signal sees the new form
    // whole.
    Q_EMIT wordsChanged();
    Q_EMIT formChanged();
}

void TimeWordPickerState::setWordIndex(int index)
{
    if (index < 0 || index >= m_words.size() || index == m_wordIndex)
        return;
    m_wordIndex = index;
    Q_EMIT formChanged();
}

void TimeWordPickerState::setSignIndex(int index)
{
    // Any index other than 0 counts as minus.
    const bool positive = index == 0;
    if (positive == m_positive)
        return;
    m_positive = positive;
    Q_EMIT formChanged();
}

void TimeWordPickerState::setHours(int hours)
{
    hours = std::clamp(hours, 0, 24);
    if (hours == m_hours)
        return;
    m_hours = hours;
    Q_EMIT formChanged();
}

void TimeWordPickerState::setMinutes(int minutes)
{
    minutes = std::clamp(minutes, 0, 59);
    if (minutes == m_minutes)
        return;
    m_minutes = minutes;
    Q_EMIT formChanged();
}

QStringList TimeWordPickerState::validationErrors() const
{
    QStringList errors;
    // Exactly 24 h passes: 24:00 is 1440 minutes, 24:01 is 1441 and fails.
    if (m_hours * 60 + m_minutes > 24 * 60)
        errors << QStringLiteral("Cannot exceed 24h");
    return errors;
}

bool TimeWordPickerState::confirm()
{
    if (validationErrors().isEmpty())
        return true;
    // Stays set until the next open(), so the error hides when the offset is corrected and shows
    // again if it goes back over the limit.
    m_confirmFailed = true;
    Q_EMIT formChanged();
    return false;
}

QVariantMap TimeWordPickerState::result() const
{
    return {{QStringLiteral("word"), word()},
            {QStringLiteral("positive"), m_positive},
            {QStringLiteral("hours"), m_hours},
            {QStringLiteral("minutes"), m_minutes}};
}

} // namespace zmk
