/*
 * Reads the trigger example texts through the provider of one locale and checks their wording for
 * the fixture's day, how often they are computed, and the error for an unsupported locale.
 * Computations are counted through the log, where localeLines() finds the line that each one
 * leaves.
 */
#include "catalogue_fixture.h"

using namespace zmk;
using namespace zmk::testing;

namespace {

class TriggerExamplesTest : public CatalogueTest
{
protected:
    QStringList localeLines() const
    {
        QStringList out;
        for (const LogRecord &r : m_log->records())
            if (r.level == LogLevel::info && r.message.startsWith(QLatin1String("triggerExamples called")))
                out << r.message;
        return out;
    }
};

} // namespace

// Friday 10 May 2024 in Berlin.
TEST_F(TriggerExamplesTest, TheExamplesOfTodayLoggedOncePerComputation)
{
    const TriggerExamples examples = scope().read(triggerExamplesProvider(QStringLiteral("en")));
    EXPECT_EQ(examples.weeklyDefault, "every week on Friday");
    EXPECT_EQ(examples.weeklyExample, "every 2 weeks on Friday");
    EXPECT_EQ(examples.monthlyDefault, "every month on day 10");
    // 10 May is the second Friday of its month, yet the text says last: the date gives this
    // example its weekday, not its position.
    EXPECT_EQ(examples.monthlyExample, "every month last Friday");
    EXPECT_EQ(examples.yearlyDefault, "every year 5-10");
    // A second read of the same locale must reuse the held value, so the log still has one line.
    scope().read(triggerExamplesProvider(QStringLiteral("en")));
    EXPECT_EQ(localeLines(), QStringList{"triggerExamples called with locale: en"});

    // Past midnight the examples follow the new day.
    setNow(inBerlin(2024, 5, 11, 0, 0, 5));
    // The time is set before the firing, so that the recomputation sees 11 May, a Saturday.
    dayClockFires();
    EXPECT_EQ(scope().read(triggerExamplesProvider(QStringLiteral("en"))).weeklyDefault, "every week on Saturday");
    EXPECT_EQ(localeLines().size(), 2);
}

TEST_F(TriggerExamplesTest, TheLanguageOfTheLocaleAndTheNamesOfTheSettings)
{
    updateSettings([](SettingsModel &s) { s.locale = QStringLiteral("zh_CN"); });
    const TriggerExamples examples = scope().read(triggerExamplesProvider(QStringLiteral("zh_CN")));
    EXPECT_EQ(examples.weeklyDefault, "每周的星期五");
    EXPECT_EQ(examples.dailyExample, "每 3 天");
    EXPECT_EQ(localeLines(), QStringList{"triggerExamples called with locale: zh_CN"});
}

TEST_F(TriggerExamplesTest, AnUnsupportedLocaleHoldsTheError)
{
    const QString error =
        messageOf<StateError>([&] { scope().read(triggerExamplesProvider(QStringLiteral("fr"))); });
    // The log line below appears although the read throws.
    EXPECT_TRUE(error.startsWith("AppLocalizations.delegate failed to load unsupported locale \"fr\"")) << error.toStdString();
    EXPECT_EQ(localeLines(), QStringList{"triggerExamples called with locale: fr"});
}
