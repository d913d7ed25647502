/*
 * Keeps the inputs of the trigger sentences current through three provider subscriptions. Each
 * listener stores its new value first and then calls the one shared callback, so the callback
 * already reads the new value.
 */
#include "sentence_context.h"

#include "state/providers.h"

namespace zmk {

SentenceContext::SentenceContext()
    : m_names(buildDateLocaleNames(QStringLiteral("en"))), m_today(DateTime::now(Zone::local()).date())
{
}

void SentenceContext::attach(ProviderContainer &scope, std::function<void()> changed)
{
    // The listeners capture this object, so it must stay at its address once attached.
    m_attached = true;
    m_changed = std::move(changed);
    const auto tell = [this] {
        if (m_changed)
            m_changed();
    };
    m_languageSub = scope.listen(
        appLanguageProvider,
        [this, tell](const QString &language) {
            m_languageCode = language;
            tell();
        },
        true);
    m_namesSub = scope.listen(
        dateLocaleNamesProvider,
        [this, tell](const DateLocaleNames &names) {
            m_names = names;
            tell();
        },
        true);
    m_todaySub = scope.listen(
        todayProvider,
        [this, tell](const DateTime &today) {
            m_today = today.date();
            tell();
        },
        true);
}

} // namespace zmk
