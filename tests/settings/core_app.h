#pragma once

// One QCoreApplication for the whole test executable, so that objects with timers have an event dispatcher. The
// tests never run its loop: they move a FakeClock and call the objects themselves.

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace zmk::test {

class CoreAppEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[8] = "tests";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

inline ::testing::Environment *const coreAppEnvironment = ::testing::AddGlobalTestEnvironment(new CoreAppEnvironment);

} // namespace zmk::test
