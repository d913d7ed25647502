#pragma once

// One QCoreApplication for a whole test program, for tests that run an event loop (QCoro::waitFor, network
// requests) or ask for the program's folder. Include it in exactly one source file of the test program.

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace zmk::test {

class QtAppEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "zmk-test";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};

inline ::testing::Environment *const qtAppEnvironment = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

} // namespace zmk::test
