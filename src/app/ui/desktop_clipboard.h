#pragma once

// The window system's clipboard (Qt's), as the screens' port hands it out.

#include "platform/clipboard.h"

namespace zmk {

class DesktopClipboard : public Clipboard
{
    Q_OBJECT

public:
    explicit DesktopClipboard(QObject *parent = nullptr);

    QString text() const override;
    void setText(const QString &text) override;
};

} // namespace zmk
