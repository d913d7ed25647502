/*
 * Looks up an engine's page host and signals its language only when the value differs.
 */
#include "page_host.h"

#include "engine_singleton.h"

namespace zmk {

PageHost *PageHost::of(QQmlEngine *engine)
{
    return engineSingleton<PageHost>(engine);
}

void PageHost::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    Q_EMIT languageChanged();
}

} // namespace zmk
