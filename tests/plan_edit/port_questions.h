#pragma once

// Playing the user on a recording screen port: waiting for the page's next question, and letting the loop deliver
// what an answer set going.

#include "platform/recording_screen_port.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace zmk::test {

// Lets the loop run until `port` has a question open, and gives that question.
inline QVariantMap nextQuestion(RecordingScreenPort &port)
{
    QElapsedTimer timer;
    timer.start();
    while (port.pendingCount() == 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_EQ(port.pendingCount(), 1);
    return port.lastQuestion();
}

inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace zmk::test
