/*
 * Counts each write to the in-memory clipboard, but signals only changed text.
 */
#include "platform/clipboard.h"

namespace zmk {

Clipboard::~Clipboard() = default;

void MemoryClipboard::setText(const QString &text)
{
    ++m_writes;
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

} // namespace zmk
