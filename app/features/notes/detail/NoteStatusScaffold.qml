import QtQuick
import Corvella.NoteDetail
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The page while it cannot show the note: a bar with the back button over the skeleton, the list's error,
// the offline view or the gone view.
Item {
    id: scaffold

    property NoteDetailScreenState page
    property bool showBack: true

    Item {
        id: bar
        width: parent.width
        height: 56

        NoteBackButton {
            visible: scaffold.showBack
            page: scaffold.page
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Item {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        NoteDetailSkeleton {
            objectName: "noteSkeleton"
            visible: scaffold.page.view === NoteDetailScreenState.Skeleton
            width: parent.width
        }
        AppStatusView {
            id: statusView
            objectName: scaffold.page.view === NoteDetailScreenState.Offline ? "noteOfflineView" : "noteErrorView"
            visible: scaffold.page.view === NoteDetailScreenState.Error || scaffold.page.view === NoteDetailScreenState.Offline
            anchors.fill: parent
            offline: scaffold.page.view === NoteDetailScreenState.Offline
            retryAction: () => {
                if (scaffold.page.view === NoteDetailScreenState.Offline)
                    scaffold.page.retryRecovery()
                else
                    scaffold.page.retryList()
            }
            function showError() {
                if (scaffold.page.view === NoteDetailScreenState.Error)
                    model.setErrorParts(scaffold.page.errorTransient, scaffold.page.errorMessage)
                else
                    model.clearError()
            }
            Component.onCompleted: showError()
            Connections {
                target: scaffold.page
                function onViewChanged() { statusView.showError() }
            }
        }
        NoteGoneView {
            objectName: "noteGoneView"
            visible: scaffold.page.view === NoteDetailScreenState.Gone
            anchors.fill: parent
            goBackAction: () => scaffold.page.leaveNote()
        }
    }
}
