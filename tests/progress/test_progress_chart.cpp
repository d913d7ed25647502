#include "progress/progress_chart.h"

#include <gtest/gtest.h>
#include "support/record_printing.h"

using namespace zmk;

namespace {

constexpr double minute = 60'000;
constexpr double hour = 60 * minute;

QStringList labels(ProgressDebtMode mode, const ChartAxisRange &range)
{
    QStringList texts;
    for (const double value : chartAxisValues(range))
        texts << chartAxisLabel(mode, value);
    return texts;
}

} // namespace

TEST(ProgressChart, AxisRanges)
{
    struct Case
    {
        ProgressDebtMode mode;
        double lo, hi;
        ChartAxisRange expected;
    };
    const Case cases[] = {
        {ProgressDebtMode::count, 0, 10, {2, -2, 12}},
        {ProgressDebtMode::time, 0, 45 * minute, {10 * minute, -10 * minute, 50 * minute}},
        {ProgressDebtMode::count, 5, 5, {1, 4, 6}}, // a single point
        {ProgressDebtMode::customInt, 0, 0, {1, -1, 1}},
        {ProgressDebtMode::customFloat, 0.5, 2.5, {1, 0, 3}},
        {ProgressDebtMode::count, -7, 3, {2, -8, 4}},
        // Wider than six times the largest step: the largest step still.
        {ProgressDebtMode::count, 0, 100'000, {10'000, -10'000, 110'000}},
        {ProgressDebtMode::time, 0, 200 * hour, {24 * hour, -24 * hour, 216 * hour}},
    };
    for (const Case &c : cases) {
        const ChartAxisRange range = chartAxisRange(c.mode, c.lo, c.hi);
        EXPECT_EQ(range.step, c.expected.step) << c.lo << ".." << c.hi;
        EXPECT_EQ(range.minimum, c.expected.minimum) << c.lo << ".." << c.hi;
        EXPECT_EQ(range.maximum, c.expected.maximum) << c.lo << ".." << c.hi;
    }
    EXPECT_EQ(chartTimeStep(0, 6 * minute), minute);
    EXPECT_EQ(chartTimeStep(0, 6 * minute + 1), 2 * minute);
    EXPECT_EQ(chartNumberStep(3, -3), 1);
}

TEST(ProgressChart, AxisLabels)
{
    EXPECT_EQ(labels(ProgressDebtMode::count, chartAxisRange(ProgressDebtMode::count, 0, 10)),
              (QStringList{"-2", "0", "2", "4", "6", "8", "10", "12"}));
    EXPECT_EQ(labels(ProgressDebtMode::time, chartAxisRange(ProgressDebtMode::time, 0, 45 * minute)),
              (QStringList{"-10min", "0", "10min", "20min", "30min", "40min", "50min"}));
    EXPECT_EQ(chartAxisLabel(ProgressDebtMode::time, 0.4), "0");
    EXPECT_EQ(chartAxisLabel(ProgressDebtMode::time, 90 * minute), "1h30m");
    EXPECT_EQ(chartAxisLabel(ProgressDebtMode::customFloat, 2), "2.0");
    EXPECT_EQ(chartAxisLabel(ProgressDebtMode::customInt, 2.5), "3");
}

TEST(ProgressChart, LeftAxisWidthIsTheWidestLabelPlusTwelve)
{
    const auto measure = [](const QString &text) { return 7.0 * text.size(); };
    EXPECT_EQ(chartLeftAxisWidth(ProgressDebtMode::count, chartAxisRange(ProgressDebtMode::count, 0, 10), measure),
              2 * 7 + 12);
    EXPECT_EQ(chartLeftAxisWidth(ProgressDebtMode::time, chartAxisRange(ProgressDebtMode::time, 0, 45 * minute),
                                 measure),
              6 * 7 + 12);
    EXPECT_EQ(chartLeftAxisWidth(ProgressDebtMode::count, {0, 0, 10}, measure), 0);
}

TEST(ProgressChart, DateLabels)
{
    EXPECT_EQ(chartLineLabelIndices(8), (QList<int>{7, 5, 3, 1}));
    EXPECT_EQ(chartBarLabelIndices(8), (QList<int>{0, 2, 4, 6, 7}));
    EXPECT_EQ(chartLineLabelIndices(1), QList<int>{0});
    EXPECT_EQ(chartBarLabelIndices(1), QList<int>{0});
    EXPECT_EQ(chartLineLabelIndices(7), (QList<int>{6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(chartLineLabelIndices(30), (QList<int>{29, 24, 19, 14, 9, 4}));
    EXPECT_TRUE(chartLineLabelIndices(0).isEmpty());
    EXPECT_TRUE(chartBarLabelIndices(0).isEmpty());
    // A week of 30 px days with labels of 40 px: every other day from the last; roomy days keep every label.
    EXPECT_EQ(chartBarLabelIndices(7, 30, 40), (QList<int>{0, 2, 4, 6}));
    EXPECT_EQ(chartBarLabelIndices(8, 15, 40), (QList<int>{1, 4, 7}));
    EXPECT_EQ(chartBarLabelIndices(8, 30, 40), (QList<int>{0, 2, 4, 6, 7}));
    EXPECT_EQ(chartBarLabelIndices(7, 60, 40), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
}

// The value axis labels only as many grid lines as its height holds, keeping the line at 0.
TEST(ProgressChart, ValueLabelsThinToTheRoom)
{
    const auto all = [](int count) {
        QList<int> indices;
        for (int i = 0; i < count; ++i)
            indices << i;
        return indices;
    };
    // 0 to 17 by 1 (18 lines) in 180 px with labels of 20: every other line.
    EXPECT_EQ(chartLabelledAxisIndices({1, 0, 17}, 180, 20), (QList<int>{0, 2, 4, 6, 8, 10, 12, 14, 16}));
    // Room enough: every line.
    EXPECT_EQ(chartLabelledAxisIndices({2, -2, 12}, 180, 20), all(8));
    // From -3: the line at 0 (index 3) keeps its label.
    EXPECT_EQ(chartLabelledAxisIndices({1, -3, 14}, 180, 20), (QList<int>{1, 3, 5, 7, 9, 11, 13, 15, 17}));
    // Far too little room: every k-th, and still 0.
    EXPECT_EQ(chartLabelledAxisIndices({1, 0, 17}, 60, 20), (QList<int>{0, 6, 12}));
    // A range without 0 counts from its lowest line.
    EXPECT_EQ(chartLabelledAxisIndices({1, 4, 13}, 90, 20), (QList<int>{0, 2, 4, 6, 8}));
    // Unknown height, and no step.
    EXPECT_EQ(chartLabelledAxisIndices({1, 0, 17}, 0, 20), all(18));
    EXPECT_TRUE(chartLabelledAxisIndices({0, 0, 10}, 180, 20).isEmpty());
}

TEST(ProgressChart, BarAxisAndWidth)
{
    // All bars at 0: the axis -1 to 1.
    ChartBarAxis zeros = chartBarAxis(ProgressDebtMode::count, {0, 0, 0});
    EXPECT_EQ(zeros.range, (ChartAxisRange{1, -1, 1}));
    // Positive bars start at 0; the labels are measured on the range before.
    ChartBarAxis positive = chartBarAxis(ProgressDebtMode::count, {3, 5, 9});
    EXPECT_EQ(positive.labelRange, (ChartAxisRange{1, 2, 10}));
    EXPECT_EQ(positive.range, (ChartAxisRange{1, 0, 10}));
    // Negative bars hang below zero; the top is at least 0.
    ChartBarAxis negative = chartBarAxis(ProgressDebtMode::count, {-4, -1});
    EXPECT_EQ(negative.range, (ChartAxisRange{1, -5, 1}));
    // No bars: an empty plot.
    EXPECT_EQ(chartBarAxis(ProgressDebtMode::time, {}).range, (ChartAxisRange{minute, -minute, minute}));

    EXPECT_EQ(chartBarWidth(340, 40, 30), 7); // 70% of 10
    EXPECT_EQ(chartBarWidth(740, 40, 7), 14); // at most 14
    EXPECT_EQ(chartBarWidth(100, 40, 100), 0.6); // at least the width per bar when that is below 1
    EXPECT_EQ(chartBarWidth(400, 40, 300), 1); // at least 1 otherwise
    EXPECT_EQ(chartBarWidth(400, 40, 0), 0);
}
