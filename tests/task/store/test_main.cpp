#include <QCoreApplication>
#include <gtest/gtest.h>

// The notification facility's timers and the queued day item actions need a Qt event loop.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
