#pragma once

// The scales and labels of the progress charts (a line over one value per day, one bar per day): the step and
// range of the vertical axis, its label texts and the room they take, which days get a date label, and how wide a
// bar is. In time mode values are milliseconds, in the other modes plain amounts.

#include "model/progress.h"

#include <QList>
#include <QString>
#include <functional>

namespace zmk {

struct ChartAxisRange
{
    double step = 0;
    double minimum = 0;
    double maximum = 0;
    friend bool operator==(const ChartAxisRange &, const ChartAxisRange &) = default;
};

// The first of 1, 2, 5, 10, 15, 30 minutes and 1, 2, 3, 6, 12, 24 hours (in milliseconds) whose six-fold covers
// |hi − lo|; 24 hours when none does.
double chartTimeStep(double lo, double hi);
// The same over 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000; 10000 when none fits.
double chartNumberStep(double lo, double hi);
// The vertical axis of values from lo to hi: whole steps around them, one step wider on a side where a value would
// touch the edge (and on both sides of a range without height).
ChartAxisRange chartAxisRange(ProgressDebtMode mode, double lo, double hi);
// The text of a vertical-axis label: "0" or the compact duration of the rounded milliseconds in time mode, the
// rounded integer for counts and whole numbers, one decimal place for decimals. No unit.
QString chartAxisLabel(ProgressDebtMode mode, double value);
// The values of the labels of a range: minimum + j × step for j = 0 … round((maximum − minimum) / step); none for a
// step that is not positive.
QList<double> chartAxisValues(const ChartAxisRange &range);
// The labelled ones among the values of a range (indices into chartAxisValues) when `plotHeight` holds them: every
// grid line while each label has `labelHeight` of room, else every k-th line for the smallest k that gives it, counted
// from the line at 0 when the range holds it (so 0 keeps its label), else from the lowest line. All of them when the
// height is not known (0).
QList<int> chartLabelledAxisIndices(const ChartAxisRange &range, double plotHeight, double labelHeight);
// The room of the vertical labels: the widest label as `measure` lays it out, plus 12; 0 for a step that is not
// positive.
double chartLeftAxisWidth(ProgressDebtMode mode, const ChartAxisRange &range,
                          const std::function<double(const QString &)> &measure);

// Every how many days a date label stands: ceil(n / 7) above 7 days, else every day.
int chartLabelStep(int n);
// The labelled days of a line chart: n − 1, n − 1 − step, … down to 0 (the last day always has one).
QList<int> chartLineLabelIndices(int n);
// The labelled days of a bar chart: the multiples of the step and the last day, ascending. Given the width of one day
// and of a label, a chart too narrow for that many labels labels every so many days from the last one back instead,
// so that no label is squeezed.
QList<int> chartBarLabelIndices(int n, double dayWidth = 0, double labelWidth = 0);

// The vertical axis of a bar chart and the range its label width is measured on: lo is the smallest value (0
// without bars), hi the largest or 0, whichever is larger; the drawn minimum is lowered to 0 when it lies above 0.
struct ChartBarAxis
{
    ChartAxisRange range;
    ChartAxisRange labelRange;
};
ChartBarAxis chartBarAxis(ProgressDebtMode mode, const QList<double> &values);
// The width of one bar: 70% of the width per bar ((available − left axis) / n), at least the smaller of that
// width and 1, at most 14; 0 without bars.
double chartBarWidth(double availableWidth, double leftAxisWidth, int n);

} // namespace zmk
