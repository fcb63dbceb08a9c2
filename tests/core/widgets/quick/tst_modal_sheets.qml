import QtQuick
import QtTest
import Corvella.Widgets
import Corvella.Session

Item {
    id: window
    width: 800
    height: 700

    property var result: "unset"

    // What lies under a sheet: a card that opens on a tap, as a note card does.
    Rectangle {
        id: cardBehind
        z: -1
        anchors.fill: parent
        property int taps: 0
        property int clicks: 0
        TapHandler { onTapped: cardBehind.taps++ }
        MouseArea { anchors.fill: parent; onClicked: cardBehind.clicks++ }
    }

    Component {
        id: swatchBody
        Item {
            objectName: "sheetBody"
            implicitWidth: 300
            implicitHeight: 200
            Rectangle {
                objectName: "swatch"
                property int taps: 0
                anchors.centerIn: parent
                width: 40
                height: 40
                TapHandler { margin: 0; onTapped: parent.taps++ }
            }
        }
    }

    Rectangle {
        id: opener
        x: 700
        y: 20
        width: 40
        height: 40
    }

    Component {
        id: body
        Item {
            objectName: "sheetBody"
            implicitWidth: 300
            implicitHeight: 200
            property int presentation: SheetPresentation.of(this)
            SheetGrip {
                objectName: "grip"
                Rectangle { width: 40; height: 4 }
            }
            Rectangle {
                objectName: "doneButton"
                anchors.bottom: parent.bottom
                width: 80
                height: 40
                MouseArea { anchors.fill: parent; onClicked: ModalSheets.close(parent, "done") }
            }
        }
    }

    Component {
        id: menu
        InsetSheet {
            InsetSheetTitle { title: "Move note"; message: "Pick a place" }
            InsetSheetRow { id: newRow; objectName: "row"; iconText: "+"; title: "New folder"; subtitle: "Create one"
                            tapAction: () => ModalSheets.close(newRow, "new") }
        }
    }

    Component {
        id: panel
        SheetPanelScope {
            width: 200
            height: 200
            SheetGrip {
                objectName: "panelGrip"
                Rectangle { width: 40; height: 4 }
            }
        }
    }

    TestCase {
        name: "ModalSheets"
        when: windowShown

        function init() {
            window.result = "unset"
            resize(800)
        }

        function cleanup() {
            // A sheet that a failed test left open goes before the next test.
            for (let i = 0; i < 3 && findNamed(window.Window.contentItem, "sheetBody"); ++i) {
                keyClick(Qt.Key_Escape)
                wait(250)
            }
        }

        function resize(width) {
            window.Window.window.width = width
            tryCompare(window.Window.window.contentItem, "width", width)
        }

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function openSheet(component, options) {
            // The sheet of the test before goes away after its closing transition.
            tryVerify(() => findNamed(window.Window.contentItem, "sheetBody") === null
                      && findNamed(window.Window.contentItem, "row") === null)
            ModalSheets.showAppModalSheet(window, component, options).then(value => window.result = value)
            let found = null
            tryVerify(() => (found = findNamed(window.Window.contentItem, "sheetBody")) !== null
                      || (found = findNamed(window.Window.contentItem, "row")) !== null)
            wait(250)
            return found
        }

        function test_popoverHangsUnderTheAnchor() {
            const sheetBody = openSheet(body, { anchor: ModalSheets.anchorRectOf(opener) })
            compare(sheetBody.presentation, SheetPresentation.Centered)
            const topLeft = sheetBody.mapToItem(null, 0, 0)
            // Right edges aligned with the anchor's, 6 below it.
            compare(topLeft.x + sheetBody.width, 740)
            compare(topLeft.y, 66)
            verify(!findNamed(sheetBody, "grip").visible)
            mouseClick(findNamed(sheetBody, "doneButton"))
            tryCompare(window, "result", "done")
        }

        function test_formSheetWithoutAnchorAndDismissal() {
            const sheetBody = openSheet(body, { anchor: null })
            compare(sheetBody.presentation, SheetPresentation.Centered)
            const topLeft = sheetBody.mapToItem(null, 0, 0)
            compare(topLeft.x, (800 - 560) / 2)
            mouseClick(window, 5, 5)
            tryCompare(window, "result", null)
        }

        function test_narrowWindowGetsTheInsetBottomSheet() {
            resize(599)
            const sheetBody = openSheet(body, { anchor: ModalSheets.anchorRectOf(opener) })
            compare(sheetBody.presentation, SheetPresentation.Bottom)
            verify(findNamed(sheetBody, "grip").visible)
            const topLeft = sheetBody.mapToItem(null, 0, 0)
            compare(topLeft.x, 8)
            compare(topLeft.y + sheetBody.height, window.Window.window.height - 8)
            keyClick(Qt.Key_Escape)
            tryCompare(window, "result", null)
        }

        function test_trackedSheetIsCountedWhileOpen() {
            const before = Session.bottomSheetCount.value
            ModalSheets.showTrackedBottomSheet(window, body, {}).then(value => window.result = value)
            compare(Session.bottomSheetCount.value, before + 1)
            let sheetBody = null
            tryVerify(() => (sheetBody = findNamed(window.Window.contentItem, "sheetBody")) !== null)
            wait(250)
            mouseClick(findNamed(sheetBody, "doneButton"))
            tryCompare(window, "result", "done")
            compare(Session.bottomSheetCount.value, before)
        }

        function test_trackedInsetSheetDismissed() {
            resize(420)
            const before = Session.bottomSheetCount.value
            ModalSheets.showInsetSheet(window, menu, { tracked: true }).then(value => window.result = value)
            compare(Session.bottomSheetCount.value, before + 1)
            tryVerify(() => findNamed(window.Window.contentItem, "row") !== null)
            wait(250)
            keyClick(Qt.Key_Escape)
            tryCompare(window, "result", null)
            compare(Session.bottomSheetCount.value, before)
        }

        function test_gripInSidePanelTakesNoSpace() {
            const scope = createTemporaryObject(panel, window)
            const grip = findNamed(scope, "panelGrip")
            compare(grip.implicitHeight, 0)
            verify(!grip.visible)
        }

        function test_menuDrawsExactlyOneCard_data() {
            return [
                { tag: "inset frame", inset: true, ownCard: false },
                { tag: "plain bottom sheet", inset: false, ownCard: true },
            ]
        }
        function test_menuDrawsExactlyOneCard(data) {
            resize(420)
            ModalSheets.showAppModalSheet(window, menu, { inset: data.inset }).then(value => window.result = value)
            let own = null
            tryVerify(() => (own = findNamed(window.Window.contentItem, "insetSheetOwnCard")) !== null)
            wait(250)
            compare(own.visible, data.ownCard)
            keyClick(Qt.Key_Escape)
            tryCompare(window, "result", null)
        }

        function test_transparentFormSheetHasNoFill() {
            openSheet(menu, { backgroundColor: "transparent" })
            const card = findNamed(window.Window.contentItem, "sheetCard")
            compare(card.color.a, 0)
            // The menu brings its own card in the centred presentation.
            verify(findNamed(window.Window.contentItem, "insetSheetCard").visible)
            keyClick(Qt.Key_Escape)
            tryCompare(window, "result", null)
        }

        function test_sheetTakesEveryClickInsideIt_data() {
            return [
                { tag: "form sheet", width: 800, inset: true, onSwatch: true },
                { tag: "form sheet, empty part", width: 800, inset: true, onSwatch: false },
                { tag: "plain bottom sheet", width: 420, inset: false, onSwatch: true },
                { tag: "plain bottom sheet, empty part", width: 420, inset: false, onSwatch: false },
                { tag: "inset bottom sheet", width: 420, inset: true, onSwatch: true },
            ]
        }
        function test_sheetTakesEveryClickInsideIt(data) {
            // GIVEN a sheet over a card that opens on a tap
            resize(data.width)
            cardBehind.taps = 0
            cardBehind.clicks = 0
            const sheetBody = openSheet(swatchBody, { inset: data.inset })
            const swatch = findNamed(sheetBody, "swatch")
            // WHEN a person taps a swatch in it, or a part of it that holds nothing
            if (data.onSwatch)
                mouseClick(swatch)
            else
                mouseClick(sheetBody, 10, 10)
            wait(50)
            // THEN only the sheet answers, and it stays open
            compare(swatch.taps, data.onSwatch ? 1 : 0)
            compare(cardBehind.taps, 0)
            compare(cardBehind.clicks, 0)
            compare(window.result, "unset")
            keyClick(Qt.Key_Escape)
            tryCompare(window, "result", null)
        }

        function test_insetSheetRowReturnsItsChoice() {
            resize(420)
            const row = openSheet(menu, {})
            mouseClick(row)
            tryCompare(window, "result", "new")
        }
    }
}
