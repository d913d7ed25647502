import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.Controls
import Zelmarik.Task

// The virtual-task notice, and the timeline rail drawn from the computed marks.
Item {
    id: scene
    width: 480
    height: 640

    Component {
        id: noticeComponent
        VirtualTaskNotice { width: 400 }
    }
    Component {
        id: marksComponent
        TimelineMarksModel {}
    }
    Component {
        id: railComponent
        TimelineRail { height: 60 }
    }
    Component {
        id: timelineRowComponent
        TimelineRow { width: 440 }
    }

    TestCase {
        name: "NoticeAndRail"
        when: windowShown

        function test_noticeWithoutConversionOnlyExplains() {
            const notice = createTemporaryObject(noticeComponent, scene)
            verify(findChild(notice, "virtualTaskText").text.startsWith("Virtual tasks have fewer editable options."))
            verify(!findChild(notice, "virtualTaskConvert").visible)
        }

        function test_noticeOffersTheConversion() {
            let converted = 0
            const notice = createTemporaryObject(noticeComponent, scene, { convertAction: () => { ++converted } })
            const link = findChild(notice, "virtualTaskConvert")
            verify(link.visible)
            compare(link.text, "Convert to real task")
            verify(link.font.underline)
            mouseClick(link)
            compare(converted, 1)
        }

        function test_overlappingItemsMarkTheirRails() {
            const marks = createTemporaryObject(marksComponent, scene, {
                items: [TestSupport.task({ id: 1, start: "09:00", takes: 60 }),
                        TestSupport.task({ id: 2, start: "09:30", takes: 60 })] })
            compare(marks.count, 2)
            const first = marks.get(0)
            const second = marks.get(1)
            compare(first.kind, "overlap")
            compare(first.after, 0.5)
            compare(second.before, 0.5)
            verify(first.first && !first.last)
            verify(second.last)

            const rail = createTemporaryObject(railComponent, scene, { mark: first })
            const line = findChild(rail, "railLine")
            compare(line.gradient.stops.length, first.stops.length)
            const stops = line.gradient.stops
            compare(stops[stops.length - 1].color, rail.warningColor) // the overlapped end is in the warning colour
            compare(findChild(rail, "railColumn").width, 10)

            const revision = marks.revision
            marks.recompute()
            compare(marks.revision, revision + 1)
        }

        function test_itemsWithoutTimesHaveNoMarksAndNoDot() {
            const marks = createTemporaryObject(marksComponent, scene, {
                items: [TestSupport.task({ id: 1 }), TestSupport.task({ id: 2 })] })
            const mark = marks.get(0)
            compare(mark.kind, "none")
            const rail = createTemporaryObject(railComponent, scene, { mark: mark })
            verify(!findChild(rail, "railDot").visible)
        }

        function test_timelineRowPutsTheRailOnItsSide() {
            const marks = createTemporaryObject(marksComponent, scene, { items: [TestSupport.task({ id: 1 })] })
            const row = createTemporaryObject(timelineRowComponent, scene, {
                item: TestSupport.task({ id: 1 }), mark: marks.get(0), position: "left" })
            const rail = findChild(row, "timelineRail")
            verify(rail)
            tryVerify(() => rail.x < row.row.x)
            row.position = "right"
            tryVerify(() => rail.x > row.row.x)
        }
    }
}
