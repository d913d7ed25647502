/*
 * Turns a chart's values, font and size into the numbers and texts its QML draws. Each setter
 * ignores an equal value; otherwise it stores the new one, emits inputChanged and runs
 * recompute(), which rebuilds the stored results and ends with scaleChanged. inputChanged goes out
 * before the rebuild, so a handler of it still reads the former scale.
 */
#include "progress/qml/progress_chart_scale.h"

#include "progress/progress_chart.h"
#include "progress/qml/progress_format.h"

#include <QFontMetricsF>
#include <algorithm>

namespace zmk {

void ProgressChartScale::setKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Q_EMIT inputChanged();
    recompute();
}

void ProgressChartScale::setMode(const QString &mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT inputChanged();
    recompute();
}

void ProgressChartScale::setValues(const QVariantList &values)
{
    if (values == m_values)
        return;
    m_values = values;
    Q_EMIT inputChanged();
    recompute();
}

void ProgressChartScale::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    Q_EMIT inputChanged();
    recompute();
}

void ProgressChartScale::setAvailableWidth(double width)
{
    if (width == m_availableWidth)
        return;
    m_availableWidth = width;
    Q_EMIT inputChanged();
    // The bar chart's date labels depend on the room.
    recompute();
}

void ProgressChartScale::setPlotHeight(double height)
{
    if (height == m_plotHeight)
        return;
    m_plotHeight = height;
    Q_EMIT inputChanged();
    recompute();
}

double ProgressChartScale::barWidth() const
{
    // Not stored: it is worked out from the left axis width of the last recompute(), which is why
    // scaleChanged announces it.
    return chartBarWidth(m_availableWidth, m_leftAxisWidth, int(m_values.size()));
}

void ProgressChartScale::recompute()
{
    const ProgressDebtMode mode = progressModeFromName(m_mode);
    QList<double> values;
    values.reserve(m_values.size());
    for (const QVariant &value : std::as_const(m_values))
        values << value.toDouble();
    const int n = int(values.size());

    ChartAxisRange range;
    ChartAxisRange labelRange;
    QList<int> indices;
    // Any kind other than "bar" is scaled as a line. For bars the two ranges may differ: range
    // places the grid, labelRange serves only to measure the label column.
    if (m_kind == QLatin1String("bar")) {
        const ChartBarAxis axis = chartBarAxis(mode, values);
        range = axis.range;
        labelRange = axis.labelRange;
        indices = chartBarLabelIndices(n);
    } else {
        // A line with no points (never asked for) scales like one point at 0.
        const double lo = values.isEmpty() ? 0 : *std::min_element(values.begin(), values.end());
        const double hi = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
        range = labelRange = chartAxisRange(mode, lo, hi);
        indices = chartLineLabelIndices(n);
        std::sort(indices.begin(), indices.end());
    }

    const QFontMetricsF metrics(m_font);
    // Measured before the final choice of a bar chart's date labels, because the days share what
    // this column leaves of the width.
    m_leftAxisWidth = chartLeftAxisWidth(mode, labelRange,
                                         [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
    if (m_kind == QLatin1String("bar") && n > 0 && m_availableWidth > 0) {
        // The plot leaves 28 beside the left axis (ProgressBarChart); a date label is "MM-DD".
        const double dayWidth = std::max(1.0, m_availableWidth - m_leftAxisWidth - 28) / n;
        // With a width of 360, an axis of 32 and 30 days, each day has (360 - 32 - 28) / 30 = 10.
        // On a chart narrower than its axis the floor of 1 keeps the day width above zero.
        indices = chartBarLabelIndices(n, dayWidth, metrics.horizontalAdvance(QStringLiteral("00-00")) + 8);
    }
    m_step = range.step;
    m_minimum = range.minimum;
    m_maximum = range.maximum;
    m_axisValues.clear();
    m_axisLabels.clear();
    for (const double value : chartAxisValues(range)) {
        m_axisValues << value;
        m_axisLabels << chartAxisLabel(mode, value);
    }
    // A label and a little air above and below it.
    m_shownAxisLabels = QStringList(m_axisLabels.size(), QString());
    // Texts are written by index, so the list is first filled with empty ones; its indices match
    // m_axisValues and m_axisLabels.
    for (const int index : chartLabelledAxisIndices(range, m_plotHeight, metrics.height() + 6))
        m_shownAxisLabels[index] = m_axisLabels.value(index);
    m_labelIndices.clear();
    for (const int index : std::as_const(indices))
        m_labelIndices << index;
    Q_EMIT scaleChanged();
}

} // namespace zmk
