/*
 * Turns the short text of a time into a TimeSpec and back. parseTimeSpec takes off a leading
 * "about ", then tries the order form, the clock form and a word with an offset, in that sequence,
 * and otherwise keeps the remaining text as the word. toText goes the other way, choosing by kind
 * which fields to write.
 */
#include "plan/time_spec.h"
#include "model/duration.h"
#include "plan/day_time.h"
#include "plan/read_helpers.h"

#include <QRegularExpression>
#include <cmath>

namespace zmk {

namespace {

const QString kAbout = QStringLiteral("about ");

std::optional<DateTime> clockForm(const QString &text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    const auto h = readInteger(parts[0]);
    const auto m = readInteger(parts[1]);
    const auto s = parts.size() == 3 ? readInteger(parts[2]) : std::optional<qint64>(0);
    // Values out of range are no clock form rather than an error: parseTimeSpec goes on with
    // "24:00" and ends with it as a plain word.
    if (!h || !m || !s || *h < 0 || *h > 23 || *m < 0 || *m > 59 || *s < 0 || *s > 59)
        return std::nullopt;
    return DateTime::fromCivil(Zone::local(), 0, 1, 1, int(*h), int(*m), int(*s));
}

} // namespace

std::optional<QString> TimeSpec::toText() const
{
    QString text;
    switch (kind) {
    case TimeSpecKind::clock:
        if (!clock)
            return std::nullopt;
        text = formatTimeOfDay(*clock);
        break;
    case TimeSpecKind::wordOffset: {
        text = word.trimmed();
        if (text.isEmpty())
            return std::nullopt;
        // The sign comes from `plus` alone, so hours and minutes are expected to be zero or more;
        // a part below 1 is left out.
        if (hours * 60 + minutes != 0) {
            text += plus ? QStringLiteral(" + ") : QStringLiteral(" - ");
            if (hours >= 1)
                text += QString::number(hours) + u'h';
            if (minutes >= 1)
                text += QString::number(minutes) + QStringLiteral("min");
        }
        break;
    }
    case TimeSpecKind::order: {
        const QString trimmed = tag.trimmed();
        if (trimmed.isEmpty())
            return std::nullopt;
        return (relation == OrderRelation::before ? QStringLiteral("before ") : QStringLiteral("after ")) + trimmed;
    }
    }
    return precision == TimeSpecPrecision::approx ? kAbout + text : text;
}

std::optional<OrderSpec> parseOrderSpec(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const std::pair<QLatin1String, OrderRelation> keywords[] = {{QLatin1String("after"), OrderRelation::after},
                                                                {QLatin1String("before"), OrderRelation::before}};
    for (const auto &[keyword, relation] : keywords) {
        if (!text->startsWith(keyword, Qt::CaseInsensitive) || text->size() <= keyword.size())
            continue;
        // The separator is required so that longer words are not taken for an order: in
        // "afternoon" the character after the keyword is "n", and the text stays a word.
        const QChar next = text->at(keyword.size());
        if (next == u' ' || next == u'_')
            return OrderSpec{relation, text->mid(keyword.size() + 1).trimmed()};
    }
    return std::nullopt;
}

TimeSpec parseTimeSpec(const std::optional<QString> &input)
{
    TimeSpec spec;
    QString text = input.value_or(QString()).trimmed();
    if (text.isEmpty())
        return spec;
    if (text.size() > kAbout.size() && text.left(kAbout.size()).toLower() == kAbout) {
        spec.precision = TimeSpecPrecision::approx;
        text = text.mid(kAbout.size()).trimmed();
    }
    // Tested before the split at signs, so a tag with a hyphen, as in "after mid-day", stays
    // whole.
    if (const auto order = parseOrderSpec(text)) {
        spec.kind = TimeSpecKind::order;
        spec.relation = order->relation;
        spec.tag = order->tag;
        return spec;
    }
    if (const auto clock = clockForm(text)) {
        spec.clock = clock;
        return spec;
    }
    spec.kind = TimeSpecKind::wordOffset;
    static const QRegularExpression signs(QStringLiteral("[+-]"));
    const QStringList parts = text.split(signs);
    if (parts.size() == 2 && !parts[0].trimmed().isEmpty() && !parts[1].trimmed().isEmpty()) {
        const auto seconds = parseFreeDuration(parts[1].trimmed());
        if (seconds && std::isfinite(*seconds) && *seconds >= 0) {
            // Halves round away from zero; an offset never exceeds a whole day.
            const qint64 amount = qint64(std::min(std::round(*seconds), 86400.0));
            spec.word = parts[0].trimmed();
            // Two parts mean that the text holds exactly one sign, so without a "-" it must be a
            // "+".
            spec.plus = !text.contains(u'-');
            spec.hours = int(amount / 3600);
            // 5430 seconds give 5430 / 3600 = 1 hour and 1830 / 60 = 30 minutes; the 30 seconds
            // left over are dropped.
            spec.minutes = int(amount % 3600 / 60);
            return spec;
        }
    }
    spec.word = text;
    return spec;
}

} // namespace zmk
