#include "desktop_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zmk {

DesktopClipboard::DesktopClipboard(QObject *parent) : Clipboard(parent)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &Clipboard::textChanged);
}

QString DesktopClipboard::text() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void DesktopClipboard::setText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace zmk
