import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtCharts
import Zelmarik.Controls
import Zelmarik.Progress

// One bar per day: `bars` is a list of { date: "YYYY-MM-DD", value } in day order, `mode` the account's mode (values
// in milliseconds in time mode) and `unit` its unit. Bars start at 0 (negative ones hang below the zero line), in
// the primary colour, 70% of the room per day and at most 14 wide; the vertical axis keeps 0 inside it. Every label
// step and the last day carry a date label. Touching (or hovering) a bar, or 4 around it, shows its date and value.
ChartView {
    id: chart

    property var bars: []
    property string mode: "count"
    property string unit: ""
    property int touchedIndex: -1
    readonly property alias scale: scale
    readonly property int barCount: bars ? bars.length : 0
    readonly property real barPixels: scale.barWidth
    readonly property color barColor: Theme.primary
    readonly property color mutedColor: Theme.mutedText

    objectName: "progressBarChart"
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
    plotArea: Qt.rect(scale.leftAxisWidth + 8, 12, Math.max(1, width - scale.leftAxisWidth - 8 - 20),
                      Math.max(1, height - 12 - 24))

    ProgressChartScale {
        id: scale
        kind: "bar"
        mode: chart.mode
        values: (chart.bars || []).map(bar => bar.value)
        font: yAxis.labelsFont
        // The plot's height (plotArea below, which depends on this scale).
        plotHeight: Math.max(1, chart.height - 12 - 24)
        availableWidth: chart.width
        onScaleChanged: Qt.callLater(chart.rebuild)
    }

    onBarsChanged: Qt.callLater(rebuild)
    Component.onCompleted: rebuild()

    function clearAxis(axis) {
        const labels = axis.categoriesLabels.slice()
        for (let i = 0; i < labels.length; ++i)
            axis.remove(labels[i])
    }

    function rebuild() {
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
            xAxis.append(ProgressFormat.monthDay(bars[indices[i]].date), indices[i])
        barSet.values = (bars || []).map(bar => bar.value)
        touchedIndex = -1
    }

    CategoryAxis {
        id: yAxis
        min: chart.scale.minimum
        max: chart.scale.maximum
        labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
        lineVisible: false
        gridVisible: true
        gridLineColor: Qt.rgba(chart.mutedColor.r, chart.mutedColor.g, chart.mutedColor.b, 0.3)
        // The labels are drawn below (valueLabels, dateLabels): the axis keeps the colour it was made with when the
        // theme changes.
        labelsVisible: false
        labelsColor: chart.mutedColor
        labelsFont.pixelSize: 11
    }
    CategoryAxis {
        id: xAxis
        min: -0.5
        max: Math.max(1, chart.barCount) - 0.5
        labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
        lineVisible: false
        gridVisible: false
        labelsVisible: false
        labelsColor: chart.mutedColor
        labelsFont.pixelSize: 11
    }

    // The value labels at their grid lines, right-aligned 8 before the plot.
    Item {
        objectName: "valueLabels"
        anchors.fill: parent
        Repeater {
            model: chart.scale.axisValues
            delegate: Label {
                required property int index
                required property real modelData
                readonly property real span: chart.scale.maximum - chart.scale.minimum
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
                text: chart.bars && chart.bars[modelData] ? ProgressFormat.monthDay(chart.bars[modelData].date) : ""
                font: xAxis.labelsFont
                color: chart.mutedColor
                x: chart.plotArea.x + (span > 0 ? chart.plotArea.width * (modelData - xAxis.min) / span : 0) - width / 2
                y: chart.plotArea.y + chart.plotArea.height + 7
            }
        }
    }

    BarSeries {
        id: series
        axisX: xAxis
        axisY: yAxis
        // The bar's share of the room of one day.
        barWidth: chart.barCount > 0 && chart.plotArea.width > 0
                  ? Math.min(1, chart.barPixels / (chart.plotArea.width / chart.barCount)) : 0.7
        BarSet {
            id: barSet
            color: chart.barColor
            borderColor: chart.barColor
            borderWidth: 0
        }
    }

    // The bar under the pointer, its touch area 4 wider than the bar on every side.
    function touch(x, y) {
        touchedIndex = -1
        if (barCount === 0)
            return
        const index = Math.round(chart.mapToValue(Qt.point(x, y), series).x)
        if (index < 0 || index >= barCount)
            return
        const value = bars[index].value
        const centre = chart.mapToPosition(Qt.point(index, 0), series)
        const top = chart.mapToPosition(Qt.point(index, value), series)
        const half = Math.max(barPixels, 1) / 2 + 4
        const low = Math.min(centre.y, top.y) - 4
        const high = Math.max(centre.y, top.y) + 4
        if (Math.abs(x - centre.x) <= half && y >= low && y <= high)
            touchedIndex = index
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
        readonly property var bar: chart.touchedIndex >= 0 ? chart.bars[chart.touchedIndex] : null
        readonly property point spot: bar ? chart.mapToPosition(Qt.point(chart.touchedIndex, Math.max(0, bar.value)), series)
                                          : Qt.point(0, 0)
        text: bar ? ProgressFormat.monthDay(bar.date) + "\n" + ProgressFormat.valueText(chart.mode, chart.unit, bar.value) : ""
        anchorX: spot.x
        anchorY: spot.y
    }
}
