#pragma once

// One QGuiApplication for a test program that makes windows or QML scenes (offscreen). Made on first use and never
// destroyed: a Gui application torn down among the static destructors crashes.

#include <QGuiApplication>

namespace zmk::test {

inline void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zmk-gui-test";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

} // namespace zmk::test
