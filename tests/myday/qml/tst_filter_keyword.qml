import QtQuick
import QtQuick.Controls
import QtTest
import Zelmarik.Controls
import Zelmarik.Test

// The list filter's keyword field as a filter panel starts: with the keyword of the filter it is given, read once
// (empty without one), and its clear button following every change of the text.
Item {
    id: scene
    width: 480
    height: 400

    Component {
        id: panelComponent
        Pane {
            property alias panel: filterPanel
            width: scene.width
            FilterPanel {
                id: filterPanel
                width: parent.width
            }
        }
    }

    TestCase {
        name: "FilterKeywordStart"
        when: windowShown

        function cleanup() {
            PackFixture.setFilter({})
        }

        function test_theFieldStartsWithTheFiltersKeywordReadOnce() {
            PackFixture.setFilter({ keyword: "tea" })
            const holder = createTemporaryObject(panelComponent, scene)
            const field = holder.panel.keywordField
            const clear = findChild(holder.panel, "clearKeyword")
            compare(field.text, "tea")
            verify(clear.visible)
            // A later change of the filter leaves what the field shows.
            PackFixture.setFilter({ keyword: "coffee" })
            compare(field.text, "tea")
            field.text = ""
            verify(!clear.visible)
            field.text = "t"
            verify(clear.visible)
        }

        function test_withoutAKeywordTheFieldStartsEmpty() {
            const holder = createTemporaryObject(panelComponent, scene)
            compare(holder.panel.keywordField.text, "")
            verify(!findChild(holder.panel, "clearKeyword").visible)
        }
    }
}
