/*
 * Computes the scales, labels and bar widths of the progress charts as pure functions of their
 * arguments. The spread of the values picks a step, and the step gives the axis range from which
 * label values, labelled lines and the left axis width are derived. That width then goes into the
 * bar width. The date labels depend on the number of days and, for bars, on the room per day.
 */
#include "progress/progress_chart.h"

#include "model/duration.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace zmk {

namespace {

constexpr double minuteMs = 60'000;
constexpr double hourMs = 60 * minuteMs;

// The first candidate whose six-fold is not below the range, the last one when none is.
template<std::size_t N> double firstCovering(const std::array<double, N> &candidates, double lo, double hi)
{
    // The candidates must ascend for the first match to be the smallest. A number range of 45 gets
    // step 10, since 6 × 5 = 30 is too short and 6 × 10 = 60 covers it.
    const double range = std::abs(hi - lo);
    for (const double step : candidates)
        if (6 * step >= range)
            return step;
    return candidates.back();
}

} // namespace

double chartTimeStep(double lo, double hi)
{
    static constexpr std::array<double, 12> steps{1 * minuteMs, 2 * minuteMs,  5 * minuteMs, 10 * minuteMs,
                                                  15 * minuteMs, 30 * minuteMs, 1 * hourMs,   2 * hourMs,
                                                  3 * hourMs,   6 * hourMs,    12 * hourMs,  24 * hourMs};
    return firstCovering(steps, lo, hi);
}

double chartNumberStep(double lo, double hi)
{
    static constexpr std::array<double, 13> steps{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
    return firstCovering(steps, lo, hi);
}

ChartAxisRange chartAxisRange(ProgressDebtMode mode, double lo, double hi)
{
    const double step = mode == ProgressDebtMode::time ? chartTimeStep(lo, hi) : chartNumberStep(lo, hi);
    double minimum = std::floor(lo / step) * step;
    double maximum = std::ceil(hi / step) * step;
    // Equal ends mean a single value on a grid line: 5 to 5 has step 1 and becomes 4 to 6. The two
    // checks below then no longer match, so no side is widened twice.
    if (minimum == maximum) {
        maximum += step;
        minimum -= step;
    }
    // Values 0 to 60 have step 10 and touch both edges, so the axis runs from -10 to 70.
    if (lo == minimum)
        minimum -= step;
    if (hi == maximum)
        maximum += step;
    return {step, minimum, maximum};
}

QString chartAxisLabel(ProgressDebtMode mode, double value)
{
    switch (mode) {
    case ProgressDebtMode::count:
    case ProgressDebtMode::customInt:
        return QString::number(std::llround(value));
    case ProgressDebtMode::customFloat:
        return QString::number(value, 'f', 1);
    case ProgressDebtMode::time:
        break;
    }
    const long long millis = std::llround(value);
    if (millis == 0)
        return QStringLiteral("0");
    return formatDurationCompact(std::chrono::milliseconds(millis));
}

QList<double> chartAxisValues(const ChartAxisRange &range)
{
    QList<double> values;
    // Written as a negation so that a NaN step is turned away too.
    if (!(range.step > 0))
        return values;
    // Rounded, since a quotient just below a whole number would lose the top line if truncated.
    const long long last = std::llround((range.maximum - range.minimum) / range.step);
    for (long long j = 0; j <= last; ++j)
        values << range.minimum + double(j) * range.step;
    return values;
}

QList<int> chartLabelledAxisIndices(const ChartAxisRange &range, double plotHeight, double labelHeight)
{
    const int count = int(chartAxisValues(range).size());
    QList<int> indices;
    if (count == 0)
        return indices;
    int stride = 1;
    if (plotHeight > 0 && labelHeight > 0 && count > 1) {
        const double spacing = plotHeight / (count - 1);
        // With 9 lines on a height of 160 the spacing is 20, so labels 30 high need every 2nd
        // line. The 1e-9 keeps a rounding error from pushing a whole ratio up to the next stride.
        stride = std::max(1, int(std::ceil(labelHeight / spacing - 1e-9)));
    }
    // The line at 0, when the range holds it, keeps its label.
    const long long zero = std::llround(-range.minimum / range.step);
    const int anchor = zero >= 0 && zero < count ? int(zero) : 0;
    // The remainder is the lowest index in step with the anchor: for -10 to 70 by 10, zero is
    // index 1, and stride 2 labels 1, 3, 5 and 7.
    for (int index = anchor % stride; index < count; index += stride)
        indices << index;
    return indices;
}

double chartLeftAxisWidth(ProgressDebtMode mode, const ChartAxisRange &range,
                          const std::function<double(const QString &)> &measure)
{
    if (!(range.step > 0))
        return 0;
    double widest = 0;
    for (const double value : chartAxisValues(range))
        widest = std::max(widest, measure(chartAxisLabel(mode, value)));
    return widest + 12;
}

int chartLabelStep(int n)
{
    // Integer form of the rounded-up division: 30 days give 36 / 7 = 5. The other branch also
    // keeps the step at 1 for n = 0, where the formula would give 0.
    return n > 7 ? (n + 6) / 7 : 1;
}

QList<int> chartLineLabelIndices(int n)
{
    QList<int> indices;
    const int step = chartLabelStep(n);
    for (int index = n - 1; index >= 0; index -= step)
        indices << index;
    return indices;
}

QList<int> chartBarLabelIndices(int n, double dayWidth, double labelWidth)
{
    QList<int> indices;
    const int step = chartLabelStep(n);
    // With 30 days of width 10 the step is 5, leaving 50 per label. A label 62 wide does not fit,
    // so every 7th day is taken: 1, 8, 15, 22, 29.
    if (dayWidth > 0 && labelWidth > dayWidth * step) {
        const int wide = int(std::ceil(labelWidth / dayWidth));
        for (int index = n - 1; index >= 0; index -= wide)
            indices.prepend(index);
        return indices;
    }
    for (int index = 0; index < n; ++index)
        if (index % step == 0 || index == n - 1)
            indices << index;
    return indices;
}

ChartBarAxis chartBarAxis(ProgressDebtMode mode, const QList<double> &values)
{
    const double lo = values.isEmpty() ? 0 : *std::min_element(values.begin(), values.end());
    const double hi = values.isEmpty() ? 0 : std::max(0.0, *std::max_element(values.begin(), values.end()));
    ChartBarAxis axis;
    axis.labelRange = chartAxisRange(mode, lo, hi);
    axis.range = axis.labelRange;
    // Values 20 to 50 give a label range of 15 to 55, drawn from 0 to 55. The minimum is a
    // multiple of the step, so the grid still meets 0.
    if (axis.range.minimum > 0)
        axis.range.minimum = 0;
    return axis;
}

double chartBarWidth(double availableWidth, double leftAxisWidth, int n)
{
    if (n <= 0)
        return 0;
    const double perBar = (availableWidth - leftAxisWidth) / n;
    const double lower = std::min(perBar, 1.0);
    // A left axis wider than the available width makes `perBar` negative, and the lower bound of 0
    // then gives width 0.
    return std::clamp(perBar * 0.7, std::max(0.0, lower), 14.0);
}

} // namespace zmk
