import QtQuick
import QtQuick.Controls
import QtTest
import Corvella.Widgets
import Corvella.Notifications
import Corvella.Reminders

// What a person sees and does in the reminders section, the time picker and the introduction, signed out.
Item {
    id: window
    width: 420
    height: 800

    SnackBarHost { id: bars; anchors.fill: parent }

    Component { id: sectionComponent; RecordingRemindersSection { width: window.width } }
    Component { id: pickerComponent; TimePickerDialog {} }
    Component { id: introComponent; ReminderIntroSheet { width: window.width } }

    TestCase {
        name: "RemindersViews"
        when: windowShown

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = find(kids[i], name)
                if (found)
                    return found
            }
            return null
        }
        function pickers() {
            let n = 0
            const kids = Overlay.overlay.children
            for (let i = 0; i < kids.length; ++i) {
                if (find(kids[i], "hourWheel") !== null)
                    ++n
            }
            return n
        }
        function closePickers() {
            const kids = Overlay.overlay.children
            for (let i = kids.length - 1; i >= 0; --i) {
                const cancel = find(kids[i], "timePickerCancel")
                if (cancel)
                    mouseClick(cancel)
            }
            tryVerify(() => pickers() === 0)
        }

        function test_anEmptyListSaysSoAndOffersToAdd() {
            const section = createTemporaryObject(sectionComponent, window)
            waitForRendering(section)
            verify(find(section, "remindersEmpty").visible)
            verify(!find(section, "reminderCannotFireRow").visible)
            verify(find(section, "addReminderCard").height >= 48)
        }

        function test_aDoubleTapOpensOnePickerAtNine() {
            const section = createTemporaryObject(sectionComponent, window)
            waitForRendering(section)
            const add = find(section, "addReminderCard")
            mouseClick(add)
            section.startAdd()
            tryVerify(() => pickers() === 1)
            wait(50)
            compare(pickers(), 1)
            const kids = Overlay.overlay.children
            let hourWheel = null
            for (let i = 0; i < kids.length && !hourWheel; ++i)
                hourWheel = find(kids[i], "hourWheel")
            compare(hourWheel.currentIndex, 9)
            closePickers()
            verify(!section.sectionState.adding)
        }

        // Signed out the list refuses the add: the error toast shows and the section can add again.
        function test_aRefusedAddSaysSo() {
            const section = createTemporaryObject(sectionComponent, window)
            waitForRendering(section)
            mouseClick(find(section, "addReminderCard"))
            tryVerify(() => pickers() === 1)
            const kids = Overlay.overlay.children
            for (let i = 0; i < kids.length; ++i) {
                const ok = find(kids[i], "timePickerOk")
                if (ok)
                    mouseClick(ok)
            }
            tryVerify(() => !section.sectionState.adding)
            tryVerify(() => bars.messenger.showing)
            compare(bars.messenger.current.message, "Couldn't set this reminder. Try again.")
            bars.messenger.hideCurrent()
        }

        function test_thePickerAnswersOnce() {
            const picker = pickerComponent.createObject(window, { hour: 8, minute: 30, helpText: "Remind me at" })
            let picked = []
            let dismissals = 0
            picker.picked.connect((h, m) => picked.push([h, m]))
            picker.dismissed.connect(() => ++dismissals)
            picker.open()
            tryVerify(() => picker.opened)
            compare(find(picker.contentItem, "timePickerHelp").text, "Remind me at")
            picker.accept()
            picker.accept()
            compare(picked.length, 1)
            compare(picked[0][0], 8)
            compare(picked[0][1], 30)
            compare(dismissals, 0)
        }

        function test_theIntroOffersToSetOne() {
            const sheet = createTemporaryObject(introComponent, window)
            waitForRendering(sheet)
            compare(find(sheet, "noticeSheetTitle").text, "Recording reminders")
            compare(find(sheet, "noticeSheetPrimary").text, "Set a reminder")
            verify(find(sheet, "noticeSheetSecondary").height >= 44)
        }
    }
}
