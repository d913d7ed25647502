import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtCharts
import Zelmarik.Controls
import Zelmarik.Progress

// A line over one value per day: `points` is a list of { date: "YYYY-MM-DD", value, showDot } in day order (at
// least one), `mode` the account's mode (values in milliseconds in time mode) and `unit` its unit. The line is in
// the primary colour over an area of it at 8%, with dots where asked; the vertical axis comes from the values
// (ProgressChartScale), labelled at every step; the last day and every label step before it carry a date label. The
// zero line is stronger than the other grid lines. Touching (or hovering) a day shows its date and value.
ChartView {
    id: chart

    property var points: []
    property string mode: "count"
    property string unit: ""
    // The day whose tooltip is shown; -1 for none.
    property int touchedIndex: -1
    readonly property alias scale: scale
    readonly property int pointCount: points ? points.length : 0
    readonly property color lineColor: Theme.primary
    readonly property color mutedColor: Theme.mutedText

    objectName: "progressLineChart"
    implicitWidth: 320
    implicitHeight: 200
    antialiasing: true
    legend.visible: false
    backgroundColor: "transparent"
    plotAreaColor: "transparent"
    backgroundRoundness: 0
    dropShadowEnabled: false
    margins.left: 0
    margins.right: 0
    margins.top: 0
    margins.bottom: 0
    animationOptions: ChartView.SeriesAnimations
    animationDuration: 150
    // The labels' room on the left (and 8 to the plot), 24 below for the dates.
    plotArea: Qt.rect(scale.leftAxisWidth + 8, 12, Math.max(1, width - scale.leftAxisWidth - 8 - 20),
                      Math.max(1, height - 12 - 24))

    ProgressChartScale {
        id: scale
        kind: "line"
        mode: chart.mode
        values: (chart.points || []).map(point => point.value)
        font: yAxis.labelsFont
        // The plot's height (plotArea below, which depends on this scale).
        plotHeight: Math.max(1, chart.height - 12 - 24)
        onScaleChanged: Qt.callLater(chart.rebuild)
    }

    onPointsChanged: Qt.callLater(rebuild)
    Component.onCompleted: rebuild()

    function clearAxis(axis) {
        const labels = axis.categoriesLabels.slice()
        for (let i = 0; i < labels.length; ++i)
            axis.remove(labels[i])
    }

    function rebuild() {
        const n = pointCount
        clearAxis(yAxis)
        const values = scale.axisValues
        const texts = scale.axisLabels
        yAxis.startValue = scale.minimum - scale.step / 1000
        // A grid line where a label stands: a plot too low for every step's label gets fewer lines as well.
        const shown = scale.shownAxisLabels
        for (let i = 0; i < values.length; ++i)
            if (shown[i] !== "")
                yAxis.append(texts[i], values[i])
        clearAxis(xAxis)
        const indices = scale.labelIndices
        for (let i = 0; i < indices.length; ++i)
            xAxis.append(ProgressFormat.monthDay(points[indices[i]].date), indices[i])
        line.clear()
        upper.clear()
        bottom.clear()
        dots.clear()
        for (let i = 0; i < n; ++i) {
            line.append(i, points[i].value)
            upper.append(i, points[i].value)
            bottom.append(i, scale.minimum)
            if (points[i].showDot)
                dots.append(i, points[i].value)
        }
        touchedIndex = -1
    }

    CategoryAxis {
        id: yAxis
        min: chart.scale.minimum
        max: chart.scale.maximum
        labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
        // The value labels are drawn below (valueLabels).
        labelsVisible: false
        lineVisible: false
        gridVisible: true
        gridLineColor: Qt.rgba(chart.mutedColor.r, chart.mutedColor.g, chart.mutedColor.b, 0.3)
        labelsColor: chart.mutedColor
        labelsFont.pixelSize: 11
    }
    CategoryAxis {
        id: xAxis
        min: chart.pointCount > 1 ? 0 : -0.5
        max: chart.pointCount > 1 ? chart.pointCount - 1 : 0.5
        labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
        // The date labels are drawn below too (dateLabels): the axis draws a translucent label darker than it is,
        // which the dark theme's muted colour is.
        labelsVisible: false
        lineVisible: false
        gridVisible: false
        labelsFont.pixelSize: 11
    }

    AreaSeries {
        id: area
        axisX: xAxis
        axisY: yAxis
        color: Qt.rgba(chart.lineColor.r, chart.lineColor.g, chart.lineColor.b, 0.08)
        borderWidth: 0
        upperSeries: LineSeries { id: upper }
        lowerSeries: LineSeries { id: bottom }
    }
    LineSeries {
        id: line
        axisX: xAxis
        axisY: yAxis
        width: 2
        color: chart.lineColor
    }
    ScatterSeries {
        id: dots
        axisX: xAxis
        axisY: yAxis
        markerSize: 8
        color: chart.lineColor
        borderColor: chart.lineColor
    }

    // The day under the pointer.
    function touch(x, y) {
        if (pointCount === 0)
            return
        const at = chart.mapToValue(Qt.point(x, y), line)
        const index = Math.round(at.x)
        touchedIndex = index >= 0 && index < pointCount ? index : -1
    }

    // The value labels at their grid lines, right-aligned 8 before the plot. Drawn here rather than by the axis, which
    // leaves out every label taller than its share of the axis: on a low chart (the intro's, 140 high) all of them.
    Item {
        objectName: "valueLabels"
        anchors.fill: parent
        Repeater {
            model: chart.scale.axisValues
            delegate: Label {
                required property int index
                required property real modelData
                readonly property real span: chart.scale.maximum - chart.scale.minimum
                objectName: "valueLabel" + index
                text: chart.scale.shownAxisLabels[index] || ""
                font: yAxis.labelsFont
                color: chart.mutedColor
                x: chart.plotArea.x - 8 - width
                y: span > 0 ? chart.plotArea.y + chart.plotArea.height * (chart.scale.maximum - modelData) / span
                              - height / 2
                            : chart.plotArea.y
            }
        }
    }

    // The date labels under their days.
    Item {
        objectName: "dateLabels"
        anchors.fill: parent
        Repeater {
            model: chart.scale.labelIndices
            delegate: Label {
                required property int modelData
                readonly property real span: xAxis.max - xAxis.min
                objectName: "dateLabel" + modelData
                text: chart.points && chart.points[modelData] ? ProgressFormat.monthDay(chart.points[modelData].date) : ""
                font: xAxis.labelsFont
                color: chart.mutedColor
                x: chart.plotArea.x + (span > 0 ? chart.plotArea.width * (modelData - xAxis.min) / span : 0) - width / 2
                y: chart.plotArea.y + chart.plotArea.height + 7
            }
        }
    }

    // The grid line at 0, stronger than the others (a line over the plot: a series would move with the animation).
    Rectangle {
        objectName: "zeroLine"
        readonly property real span: chart.scale.maximum - chart.scale.minimum
        visible: span > 0 && chart.scale.minimum <= 0 && chart.scale.maximum >= 0
        x: chart.plotArea.x
        width: chart.plotArea.width
        height: 1.5
        y: span > 0 ? chart.plotArea.y + chart.plotArea.height * chart.scale.maximum / span - height / 2 : 0
        color: Qt.rgba(chart.mutedColor.r, chart.mutedColor.g, chart.mutedColor.b, 0.9)
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        onPressed: mouse => chart.touch(mouse.x, mouse.y)
        onPositionChanged: mouse => chart.touch(mouse.x, mouse.y)
        onExited: chart.touchedIndex = -1
    }

    ChartTooltip {
        visible: chart.touchedIndex >= 0
        readonly property var point: chart.touchedIndex >= 0 ? chart.points[chart.touchedIndex] : null
        readonly property point spot: point ? chart.mapToPosition(Qt.point(chart.touchedIndex, point.value), line)
                                            : Qt.point(0, 0)
        text: point ? ProgressFormat.monthDay(point.date) + "\n" + ProgressFormat.valueText(chart.mode, chart.unit, point.value) : ""
        anchorX: spot.x
        anchorY: spot.y
    }
}
