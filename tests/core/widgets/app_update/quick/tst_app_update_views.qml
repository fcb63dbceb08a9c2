import QtQuick
import QtTest
import Corvella.AppUpdate

// The sidebar's card and rail button and the status block as a person sees them: nothing while up to date,
// the row's texts, button and link while an update is offered, and the status block's two forms.
Item {
    id: window
    width: 400
    height: 600

    Component {
        id: cardComponent
        AppUpdateCard { width: 260 }
    }
    Component {
        id: railComponent
        AppUpdateRailButton { }
    }
    Component {
        id: statusComponent
        AppUpdateStatusBlock { width: 340 }
    }

    TestCase {
        name: "AppUpdateViews"
        when: windowShown

        function test_theCardTakesNoSpaceWhileUpToDate() {
            const card = createTemporaryObject(cardComponent, window)
            card.model.preview({ state: "up_to_date", installed: "1.4.2" })
            compare(card.implicitHeight, 0)
            compare(card.visible, false)
            const rail = createTemporaryObject(railComponent, window)
            rail.model.preview({ state: "up_to_date", installed: "1.4.2" })
            compare(rail.implicitHeight, 0)
        }

        function test_theCardShowsItsRow_data() {
            return [
                { tag: "available", record: { state: "available", latest: "1.5.0" }, title: "Update available",
                  line: "Version 1.5.0", button: "Update", link: true, progress: false },
                { tag: "grace with a deadline", record: { state: "grace", latest: "1.5.0", asksFrom: "2099-03-04T09:00:00" },
                  title: "Please update", line: "Needed before Mar 4", button: "Update", link: true, progress: false },
                { tag: "downloading", record: { state: "available", latest: "1.5.0", phase: "downloading" },
                  title: "Downloading update…", line: "Version 1.5.0", button: "", link: false, progress: true },
                { tag: "ready while recording", record: { state: "available", phase: "ready", recording: true },
                  title: "Ready to update", line: "Waits until you stop recording", button: "", link: true, progress: false }
            ]
        }
        function test_theCardShowsItsRow(data) {
            const card = createTemporaryObject(cardComponent, window)
            card.model.preview(data.record)
            verify(card.implicitHeight > 0)
            compare(findChild(card, "appUpdateCardTitle").text, data.title)
            compare(findChild(card, "appUpdateCardLine").text, data.line)
            const button = findChild(card, "appUpdateCardButton")
            compare(button.visible, data.button !== "")
            compare(findChild(card, "appUpdateCardWhatsNew").visible, data.link)
            compare(findChild(card, "appUpdateCardProgress").visible, data.progress)
        }

        function test_theStatusBlockSaysUpToDateOrOffersTheUpdate() {
            const block = createTemporaryObject(statusComponent, window)
            compare(block.implicitHeight, 0)
            block.model.preview({ state: "up_to_date", installed: "1.4.2" })
            compare(findChild(block, "appUpdateStatusTitle").text, "You’re up to date")
            verify(findChild(block, "appUpdateStatusLine").text.endsWith(" has 1.4.2"))
            compare(findChild(block, "appUpdateStatusButton").visible, false)
            compare(findChild(block, "appUpdateStatusCheck").visible, true)
            block.model.preview({ state: "available", installed: "1.4.2", latest: "1.5.0" })
            compare(findChild(block, "appUpdateStatusTitle").text, "Version 1.5.0 is ready")
            compare(findChild(block, "appUpdateStatusButton").visible, true)
        }
    }
}
