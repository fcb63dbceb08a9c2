import QtQuick
import QtTest
import Corvella.Widgets

Item {
    id: window
    width: 400
    height: 300

    property int presses: 0
    property var reported: []

    Component {
        id: pillComponent
        PillButton {
            text: "Save"
        }
    }

    Component {
        id: tapTargetComponent
        PillTapTarget {
            accessibleLabel: "Open"
            Rectangle { implicitWidth: 60; implicitHeight: 20; radius: 10; color: "teal" }
        }
    }

    Component {
        id: toggleComponent
        SegmentedToggle {
            width: 300
            options: [{ label: "Day" }, { label: "Week" }, { label: "Month" }]
        }
    }

    // Sized by its content, as the recording bar and the note toolbar size theirs.
    Component {
        id: freeToggleComponent
        SegmentedToggle {
            width: Math.min(300, implicitWidth)
            options: [{ label: "အနှစ်ချုပ်" }, { label: "စာသား" }]
        }
    }
    Component {
        id: rowOfPills
        Row {
            property alias pill: pill
            spacing: 8
            PillButton { id: pill; implicitHeight: 36; leftPadding: 18; rightPadding: 18; labelSize: 13; iconText: "■" }
        }
    }

    function findText(item, value) {
        if (item.text === value && item.lineCount !== undefined)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findText(item.children[i], value)
            if (found)
                return found
        }
        return null
    }

    TestCase {
        name: "PillControls"
        when: windowShown

        function init() {
            window.presses = 0
            window.reported = []
        }

        function test_tapRunsAction() {
            const pill = createTemporaryObject(pillComponent, window, { pressAction: () => window.presses++ })
            verify(pill.enabled)
            mouseClick(pill)
            compare(window.presses, 1)
        }

        function test_keyboardRunsAction() {
            const pill = createTemporaryObject(pillComponent, window, { pressAction: () => window.presses++ })
            pill.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(window.presses, 2)
        }

        function test_withoutActionIsDisabled() {
            const pill = createTemporaryObject(pillComponent, window)
            verify(!pill.enabled)
            mouseClick(pill)
            compare(window.presses, 0)
        }

        function test_busyStillPresses() {
            const pill = createTemporaryObject(pillComponent, window,
                                               { busy: true, pressAction: () => window.presses++ })
            mouseClick(pill)
            compare(window.presses, 1)
        }

        function test_labelSizeByHeight_data() {
            return [{ tag: "48", height: 48, size: 15 }, { tag: "52", height: 52, size: 16 }]
        }
        function test_labelSizeByHeight(data) {
            const pill = createTemporaryObject(pillComponent, window, { height: data.height })
            compare(pill.effectiveLabelSize, data.size)
        }

        function test_tapTargetAreaIsAtLeast44High() {
            const target = createTemporaryObject(tapTargetComponent, window, { tapAction: () => window.presses++ })
            compare(target.height, 44)
            // A tap above the small pill but inside the area still counts, once.
            mouseClick(target, target.width / 2, 4)
            compare(window.presses, 1)
        }

        function test_tapTargetWithoutActionIsNotTappable() {
            const target = createTemporaryObject(tapTargetComponent, window)
            compare(target.height, 20)
            verify(!target.tappable)
            mouseClick(target)
            compare(window.presses, 0)
        }

        function test_pillSizesFromItsTextOnOneLine_data() {
            return [
                { tag: "Burmese finish", text: "ပြီးပြီ" },
                { tag: "English finish", text: "Finish" },
                { tag: "Burmese keep recording", text: "ဆက်မှတ်တမ်းတင်မည်" },
            ]
        }
        function test_pillSizesFromItsTextOnOneLine(data) {
            failOnWarning(/Binding loop/)
            const row = createTemporaryObject(rowOfPills, window)
            row.pill.text = data.text
            const label = findText(row.pill, data.text)
            verify(label)
            compare(label.lineCount, 1)
            verify(!label.truncated)
            verify(label.width >= label.implicitWidth)
        }

        function test_toggleLabelsEachKeepTheirOwnSegment() {
            failOnWarning(/Binding loop/)
            const toggle = createTemporaryObject(freeToggleComponent, window)
            tryVerify(() => toggle.implicitWidth > 40)
            const first = findText(toggle, "အနှစ်ချုပ်")
            const second = findText(toggle, "စာသား")
            const firstRight = first.mapToItem(toggle, first.width, 0).x
            const secondLeft = second.mapToItem(toggle, 0, 0).x
            verify(firstRight <= secondLeft, firstRight + " overlaps " + secondLeft)
            verify(!first.truncated && !second.truncated)
            // The width it asks for does not follow the width it is given.
            const asked = toggle.implicitWidth
            toggle.width = 120
            compare(toggle.implicitWidth, asked)
        }

        function test_toggleReportsTappedIndex_data() {
            return [{ tag: "other segment", selected: 0, tap: 2 }, { tag: "selected segment", selected: 1, tap: 1 }]
        }
        function test_toggleReportsTappedIndex(data) {
            const toggle = createTemporaryObject(toggleComponent, window, {
                selectedIndex: data.selected,
                changeAction: i => { window.reported.push(i); toggle.selectedIndex = i }
            })
            const segmentWidth = toggle.width / 3
            mouseClick(toggle, segmentWidth * data.tap + segmentWidth / 2, toggle.height / 2)
            compare(window.reported, [data.tap])
            compare(toggle.selectedIndex, data.tap)
        }
    }
}
