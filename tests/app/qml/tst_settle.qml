import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Zelmarik.Test

// The scene's rest that the Qt Quick tests wait for instead of a fixed time: a pop-up on its way in, a running
// animation and a layout not yet placed are motion; an endless animation is not; a scene that never comes to rest
// is reported with what still moves.
Item {
    id: scene
    width: 400
    height: 300

    Component {
        id: popupComponent
        Popup {
            objectName: "slowPopup"
            width: 100
            height: 80
            enter: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250 }
            }
            exit: Transition {
                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 250 }
            }
        }
    }

    Component {
        id: movingComponent
        Rectangle {
            width: 20
            height: 20
            property alias animation: slide
            NumberAnimation on x {
                id: slide
                objectName: "slide"
                running: false
                from: 0
                to: 200
                duration: 250
            }
        }
    }

    Component {
        id: spinnerComponent
        Rectangle {
            width: 20
            height: 20
            RotationAnimation on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
            }
        }
    }

    Component {
        id: rowComponent
        RowLayout {
            spacing: 0
            property alias first: first
            property alias second: second
            Rectangle {
                id: first
                implicitWidth: 30
                implicitHeight: 10
            }
            Rectangle {
                id: second
                implicitWidth: 30
                implicitHeight: 10
            }
        }
    }

    TestCase {
        name: "Settle"
        when: windowShown

        function test_aPopupOnItsWayInOrOutIsMotion() {
            const popup = createTemporaryObject(popupComponent, scene)
            popup.open()
            verify(!Settle.settled(scene))
            verify(Settle.moving(scene).indexOf("slowPopup") >= 0, Settle.moving(scene))
            Settle.settle(scene)
            verify(popup.opened)
            compare(popup.opacity, 1)
            popup.close()
            verify(!Settle.settled(scene))
            Settle.settle(scene)
            verify(!popup.visible)
        }

        function test_aRunningAnimationIsMotionUntilItEnds() {
            const box = createTemporaryObject(movingComponent, scene)
            Settle.settle(scene)
            box.animation.start()
            verify(!Settle.settled(box))
            Settle.settle(box)
            verify(!box.animation.running)
            compare(box.x, 200)
        }

        function test_anEndlessAnimationIsNoMotion() {
            const spinner = createTemporaryObject(spinnerComponent, scene)
            Settle.settle(spinner)
            verify(Settle.settled(spinner))
        }

        function test_aLayoutIsPlacedAtRest() {
            const row = createTemporaryObject(rowComponent, scene)
            Settle.settle(row)
            compare(row.second.x, 30)
            row.first.implicitWidth = 50
            verify(!Settle.settled(row))
            Settle.settle(row)
            compare(row.second.x, 50)
        }

        function test_aSceneThatKeepsMovingIsReported() {
            const box = createTemporaryObject(movingComponent, scene)
            box.animation.duration = 60000
            box.animation.start()
            let failure = ""
            try {
                Settle.settle(scene, 100)
            } catch (error) {
                failure = String(error)
            }
            verify(failure.indexOf("did not come to rest") >= 0, failure)
            verify(failure.indexOf("slide") >= 0, failure)
            box.animation.stop()
        }
    }
}
