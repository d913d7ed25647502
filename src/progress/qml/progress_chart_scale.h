#pragma once

// The scale of one progress chart for its QML: the vertical axis of the values (range, step, label values and texts,
// the room its labels take in the given font), the days that get a date label, and the width of a bar. A line chart
// ("line") scales between its smallest and largest value; a bar chart ("bar") keeps 0 inside its axis.

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class ProgressChartScale : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY inputChanged)
    // "count", "time", "customInt" or "customFloat".
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY inputChanged)
    // The values in day order (milliseconds in time mode).
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY inputChanged)
    // The style of the vertical labels.
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY inputChanged)
    // The chart's whole width (for the width of its bars).
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY inputChanged)
    // The height of the plot (for how many value labels it holds); 0 labels every grid line.
    Q_PROPERTY(double plotHeight READ plotHeight WRITE setPlotHeight NOTIFY inputChanged)

    Q_PROPERTY(double step READ step NOTIFY scaleChanged)
    Q_PROPERTY(double minimum READ minimum NOTIFY scaleChanged)
    Q_PROPERTY(double maximum READ maximum NOTIFY scaleChanged)
    // The values of the vertical labels, bottom to top, and their texts.
    Q_PROPERTY(QVariantList axisValues READ axisValues NOTIFY scaleChanged)
    Q_PROPERTY(QStringList axisLabels READ axisLabels NOTIFY scaleChanged)
    // The texts drawn at the grid lines: axisLabels, with "" where the plot has no room for a label.
    Q_PROPERTY(QStringList shownAxisLabels READ shownAxisLabels NOTIFY scaleChanged)
    Q_PROPERTY(double leftAxisWidth READ leftAxisWidth NOTIFY scaleChanged)
    // The indices of the days with a date label, ascending.
    Q_PROPERTY(QVariantList labelIndices READ labelIndices NOTIFY scaleChanged)
    // The width of one bar in the available width.
    Q_PROPERTY(double barWidth READ barWidth NOTIFY scaleChanged)

public:
    explicit ProgressChartScale(QObject *parent = nullptr) : QObject(parent) { recompute(); }

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    QVariantList values() const { return m_values; }
    void setValues(const QVariantList &values);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    double plotHeight() const { return m_plotHeight; }
    void setPlotHeight(double height);

    double step() const { return m_step; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    QVariantList axisValues() const { return m_axisValues; }
    QStringList axisLabels() const { return m_axisLabels; }
    QStringList shownAxisLabels() const { return m_shownAxisLabels; }
    double leftAxisWidth() const { return m_leftAxisWidth; }
    QVariantList labelIndices() const { return m_labelIndices; }

    double barWidth() const;

Q_SIGNALS:
    void inputChanged();
    void scaleChanged();

private:
    void recompute();

    QString m_kind = QStringLiteral("line");
    QString m_mode = QStringLiteral("count");
    QVariantList m_values;
    QFont m_font;
    double m_availableWidth = 0;
    double m_plotHeight = 0;
    double m_step = 0;
    double m_minimum = 0;
    double m_maximum = 0;
    QVariantList m_axisValues;
    QStringList m_axisLabels;
    QStringList m_shownAxisLabels;
    double m_leftAxisWidth = 0;
    QVariantList m_labelIndices;
};

} // namespace zmk
