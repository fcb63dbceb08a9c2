import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.AppRouter
import Corvella.Todos

// The to-do list of the notes screen's To-do segment: the grouping chips, the overdue rows, the groups and
// the completed ones, with the table form and its keys from 808 wide. Dragging the list down past its top
// reloads it. The notes screen calls openSettings and _addManual.
FocusScope {
    id: view
    objectName: "todoView"

    // Where the list is shown, for analytics.
    property string source: "notes_tab"
    readonly property alias viewState: viewState
    readonly property alias list: list

    function openSettings() { TodoSettings.show(view) }
    function _addManual() { viewState.addManual() }

    TodoViewState {
        id: viewState
        source: view.source
        context: view
        wide: view.width >= 808
        onSheetRequested: properties => TodoSheets.showAddTodo(view, properties)
                                          .then(result => properties.handler.finish(result))
        onWriteBackRequested: request => TodoSheets.showWriteBack(view, request).then(() => request.finish())
        onActionsRequested: (id, info) => ModalSheets.showTrackedBottomSheet(view, actionsSheet, {
            backgroundColor: AppTheme.colors.surface,
            properties: { info: info }
        }).then(action => viewState.runAction(id, action || ""))
        onMenuRequested: (id, info, at) => {
            const local = view.mapFromGlobal(at.x, at.y)
            rowMenu.taskId = id
            rowMenu.info = info
            rowMenu.x = local.x
            rowMenu.y = local.y
            rowMenu.open()
        }
        onNavigate: route => AppRouter.router.push(route)
    }

    // The table form's keys reach the list once it is shown or clicked.
    Component.onCompleted: view.forceActiveFocus()

    Keys.onPressed: event => {
        if (viewState.wide)
            event.accepted = viewState.handleKey(event.key, event.isAutoRepeat)
    }

    AppStatusView {
        objectName: "todoStatusView"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        visible: viewState.status === "error"
        featureName: L10n.text("to-dos", "ဆောင်ရွက်ရန်များ")
        retryAction: () => viewState.retry()
    }

    ListView {
        id: list
        objectName: "todoList"
        anchors.fill: parent
        visible: viewState.status !== "error"
        model: viewState.status === "list" ? viewState.rows : null
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        bottomMargin: 24
        readonly property real rowWidth: Math.min(width - 24, 1080)
        readonly property real rowX: (width - rowWidth) / 2

        onDragEnded: if (originY - contentY > 72) viewState.refresh()

        TapHandler {
            onTapped: view.forceActiveFocus()
        }

        header: Column {
            width: list.width
            spacing: 8
            topPadding: 8
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 28; height: 28
                visible: viewState.refreshing
                running: visible
            }
            TodoSkeleton {
                x: list.rowX
                width: list.rowWidth
                visible: viewState.status === "loading"
                Accessible.name: L10n.text("Loading to-dos…", "ဆောင်ရွက်ရန်များကို ဖွင့်နေပါတယ်…")
            }
            TodoGroupingBar {
                width: list.width
                visible: viewState.status === "list" && viewState.showGroupingBar
                height: visible ? implicitHeight : 0
                chips: viewState.groupingChips
                onChosen: mode => viewState.setGrouping(mode)
            }
            Column {
                objectName: "todoEmptyState"
                visible: viewState.status === "empty"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(list.width - 48, 360)
                topPadding: 48
                spacing: 12
                TintedIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    source: "icons/checklist.svg"
                    sourceSize: Qt.size(44, 44)
                    color: AppTheme.colors.textSecondary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.text("No to-dos yet", "ဆောင်ရွက်ရန် မရှိသေးပါ")
                    wrapMode: Text.Wrap
                    font: AppTheme.titleMedium.font
                    color: AppTheme.colors.textPrimary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.text("Open a note and add its action items here, or write one yourself.",
                                    "မှတ်စုတစ်ခုကို ဖွင့်ပြီး လုပ်ရမယ့်အရာတွေကို ဒီမှာ ထည့်ပါ၊ ဒါမှမဟုတ် ကိုယ်တိုင် ရေးပါ။")
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium.font
                    color: AppTheme.colors.textSecondary
                    lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
                }
                PillButton {
                    objectName: "emptyAddTodo"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 180
                    height: 44
                    iconSource: Qt.resolvedUrl("icons/plus.svg")
                    tintIcon: true
                    text: L10n.text("Add to-do", "ဆောင်ရွက်ရန် ထည့်မယ်")
                    pressAction: () => viewState.addManual()
                }
            }
            TaskTableHeader {
                x: list.rowX
                width: list.rowWidth
                visible: viewState.status === "list" && viewState.showTableHeader
                height: visible ? implicitHeight : 0
            }
            TodoAllDoneCard {
                x: list.rowX
                width: list.rowWidth
                visible: viewState.status === "list" && viewState.showAllDone
                height: visible ? implicitHeight : 0
            }
        }

        delegate: Loader {
            id: rowLoader
            required property var row
            width: list.width
            sourceComponent: row.kind === "header" ? headerRow : taskRow

            Component {
                id: headerRow
                Item {
                    readonly property bool completed: rowLoader.row.section === "completed"
                    height: completed ? 44 : 36
                    Text {
                        x: list.rowX + 4
                        width: list.rowWidth - 40
                        anchors.verticalCenter: parent.verticalCenter
                        text: rowLoader.row.label + (rowLoader.row.section === "group" ? "" : " (" + rowLoader.row.count + ")")
                        font.family: AppTheme.labelLarge.font.family
                        font.pixelSize: 13
                        font.bold: true
                        color: rowLoader.row.section === "overdue" ? AppTheme.colors.error : AppTheme.colors.textSecondary
                        elide: Text.ElideRight
                    }
                    TintedIcon {
                        visible: parent.completed
                        x: list.rowX + list.rowWidth - 28
                        anchors.verticalCenter: parent.verticalCenter
                        source: rowLoader.row.expanded ? "icons/expand-less.svg" : "icons/expand-more.svg"
                        sourceSize: Qt.size(20, 20)
                        color: AppTheme.colors.textSecondary
                    }
                    TapHandler {
                        enabled: parent.completed
                        onTapped: viewState.toggleCompleted()
                    }
                    Accessible.role: parent.completed ? Accessible.Button : Accessible.Heading
                    Accessible.name: rowLoader.row.label + " (" + rowLoader.row.count + ")"
                }
            }
            Component {
                id: taskRow
                TaskRow {
                    readonly property string taskId: rowLoader.row.task.id
                    x: list.rowX
                    width: list.rowWidth
                    task: rowLoader.row.task
                    leaving: !!rowLoader.row.leaving
                    table: viewState.wide
                    selected: viewState.wide && viewState.selectedId === taskId
                    actionsEnabled: !leaving
                    contextMenuEnabled: true
                    onToggleRequested: {
                        if (viewState.wide) {
                            viewState.select(taskId)
                            view.forceActiveFocus()
                        }
                        viewState.toggle(taskId)
                    }
                    onActionsRequested: {
                        if (viewState.wide)
                            view.forceActiveFocus()
                        viewState.openActions(taskId)
                    }
                    onContextMenuRequested: globalPosition => {
                        view.forceActiveFocus()
                        viewState.openMenu(taskId, globalPosition)
                    }
                    onExited: viewState.rowExited(taskId)
                }
            }
        }
    }

    Component {
        id: actionsSheet
        TodoRowActionsSheet {}
    }

    Menu {
        id: rowMenu
        objectName: "todoRowMenu"
        property string taskId: ""
        property var info: ({})
        property string chosen: ""
        width: Math.max(240, Math.min(300, implicitWidth))
        onAboutToShow: chosen = ""
        onClosed: {
            const action = chosen
            chosen = ""
            viewState.runAction(taskId, action)
        }
        MenuItem {
            enabled: false
            height: 48
            contentItem: Text {
                text: rowMenu.info.text || ""
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                font: AppTheme.bodyMedium.font
                color: AppTheme.colors.textSecondary
                lineHeight: L10n.readingBodyLineHeight(text)
                lineHeightMode: Text.ProportionalHeight
            }
        }
        MenuSeparator { height: 16 }
        MenuItem {
            objectName: "menuOpen"
            visible: !!rowMenu.info.hasNote
            height: visible ? implicitHeight : 0
            text: L10n.text("Open note", "မှတ်စုကို ဖွင့်မယ်")
            icon.source: "icons/document.svg"
            onTriggered: rowMenu.chosen = "open"
        }
        MenuItem {
            objectName: "menuEdit"
            text: L10n.text("Edit", "ပြင်မယ်", "to-do actions")
            icon.source: "icons/pencil.svg"
            onTriggered: rowMenu.chosen = "edit"
        }
        MenuItem {
            id: deleteEntry
            objectName: "menuDelete"
            text: L10n.text("Delete", "ဖျက်မယ်")
            onTriggered: rowMenu.chosen = "delete"
            // Icon and word in the danger colour.
            contentItem: Row {
                leftPadding: 4
                spacing: 14
                TintedIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "icons/delete-outline.svg"
                    sourceSize: Qt.size(22, 22)
                    color: AppTheme.colors.error
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: deleteEntry.text
                    font: deleteEntry.font
                    color: AppTheme.colors.error
                }
            }
        }
    }
}
