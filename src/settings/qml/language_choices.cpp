/*
 * Derives the chips' and drop-down's data from the fixed language list, keeping only the chosen
 * code and the expanded flag as state. Names are looked up on every read, so a language change
 * only needs a signal.
 */
#include "settings/qml/language_choices.h"

#include "settings/app_language.h"

#include <QCoreApplication>
#include <QEvent>

namespace zmk {

namespace {

constexpr int collapsedCount = 2;

} // namespace

LanguageChoices::LanguageChoices(QObject *parent) : QObject(parent)
{
    // A new translation table tells the application object; the names follow it.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

QStringList LanguageChoices::codes() const
{
    return languageCodes();
}

void LanguageChoices::setCurrent(const QString &current)
{
    if (current == m_current)
        return;
    m_current = current;
    Q_EMIT currentChanged();
}

void LanguageChoices::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    Q_EMIT expandedChanged();
}

QStringList LanguageChoices::shownCodes() const
{
    return m_expanded ? languageCodes() : languageCodes().mid(0, collapsedCount);
}

bool LanguageChoices::canExpand() const
{
    return languageCodes().size() > collapsedCount;
}

QVariantMap LanguageChoices::names() const
{
    // The map sorts by key, so the display order has to come from codes or shownCodes.
    QVariantMap map;
    for (const QString &code : languageCodes())
        map.insert(code, languageDisplayName(code));
    return map;
}

QString LanguageChoices::answerFor(const QString &code) const
{
    return code == m_current ? QString() : code;
}

bool LanguageChoices::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object sees the events of other objects too; testing the
    // receiver avoids repeated signals when windows get their own LanguageChange.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
        Q_EMIT namesChanged();
    return QObject::eventFilter(watched, event);
}

} // namespace zmk
