#pragma once

// What the trigger sentences of a page are written with: the interface's language, the locale's date names and
// today's calendar date, followed in the scope of the page's engine. Without a scope (a scene that has none) they
// are English, the English names and the device's today.

#include "model/date_helpers.h"
#include "model/date_time.h"
#include "plan_edit/trigger_sentence.h"
#include "platform/reactive/provider.h"

#include <QString>
#include <functional>

namespace zmk {

class SentenceContext
{
public:
    SentenceContext();

    // Follows the scope; `changed` is called after each change of the language, the names or today.
    void attach(ProviderContainer &scope, std::function<void()> changed);
    bool attached() const { return m_attached; }

    // "en", "es", "ja" or "zh".
    const QString &languageCode() const { return m_languageCode; }
    SentenceLanguage language() const { return sentenceLanguageOf(m_languageCode); }
    const DateLocaleNames &names() const { return m_names; }
    const CivilDate &today() const { return m_today; }

private:
    bool m_attached = false;
    QString m_languageCode = QStringLiteral("en");
    DateLocaleNames m_names;
    CivilDate m_today;
    std::function<void()> m_changed;
    ProviderSubscription<QString> m_languageSub;
    ProviderSubscription<DateLocaleNames> m_namesSub;
    ProviderSubscription<DateTime> m_todaySub;
};

} // namespace zmk
