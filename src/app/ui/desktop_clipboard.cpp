#include "desktop_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zmk {

namespace {

// The window system's clipboard; none in a program without a window system (a test of the shell's logic).
QClipboard *systemClipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

DesktopClipboard::DesktopClipboard(QObject *parent) : Clipboard(parent)
{
    if (QClipboard *clipboard = systemClipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &Clipboard::textChanged);
}

QString DesktopClipboard::text() const
{
    const QClipboard *clipboard = systemClipboard();
    return clipboard ? clipboard->text() : QString();
}

void DesktopClipboard::setText(const QString &text)
{
    if (QClipboard *clipboard = systemClipboard())
        clipboard->setText(text);
}

} // namespace zmk
