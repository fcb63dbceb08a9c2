import QtQuick
import Corvella.Widgets
import QtQuick.Templates as T
import Corvella.Theme

// One open modal sheet: an anchored popover, a centred form sheet, an inset bottom sheet or a plain bottom
// sheet (mode, fixed when it opens). Its body is made from `body` with `bodyProperties`; the body closes the
// sheet with ModalSheets.close(item, result). `result` stays undefined when the sheet is dismissed.
T.Popup {
    id: root

    property bool hasAnchor: false
    property bool inset: true
    // Decided once when the sheet opens, from the window's width then.
    property int mode: SheetPresentation.FormSheet
    property rect anchorRect
    property var backgroundColor: undefined
    property bool isDismissible: true
    property bool isScrollControlled: false
    property bool showDragHandle: false
    property bool enableDrag: true
    property real formWidth: 560
    // Corner radius of a plain bottom sheet's top corners.
    property real sheetRadius: 28
    property Component body: null
    property var bodyProperties: ({})
    property var result: undefined
    property Item bodyItem: null

    readonly property bool centered: mode === SheetPresentation.Popover || mode === SheetPresentation.FormSheet
    readonly property bool hasBackground: backgroundColor !== undefined && backgroundColor !== null
    readonly property size windowSize: Qt.size(parent ? parent.width : 0, parent ? parent.height : 0)
    readonly property real handleHeight: mode === SheetPresentation.InsetBottomSheet && showDragHandle ? 22 : 0
    readonly property real bodyWidth: bodyItem && bodyItem.implicitWidth > 0 ? bodyItem.implicitWidth : 360
    readonly property real bodyHeight: bodyItem ? bodyItem.implicitHeight : 0
    // Bottom sheets take at most 9/16 of the window unless scroll-controlled.
    readonly property real bottomMaxHeight: isScrollControlled ? windowSize.height - 8
                                                               : windowSize.height * 9 / 16
    readonly property rect frame: {
        const w = windowSize.width
        const h = windowSize.height
        switch (mode) {
        case SheetPresentation.Popover:
            return SheetPresentation.popoverRect(windowSize, anchorRect, Qt.size(bodyWidth, bodyHeight))
        case SheetPresentation.FormSheet: {
            const limit = SheetPresentation.formSheetMaxSize(windowSize, formWidth)
            const fh = Math.min(bodyHeight, limit.height)
            return Qt.rect((w - limit.width) / 2, (h - fh) / 2, limit.width, fh)
        }
        case SheetPresentation.InsetBottomSheet: {
            const ih = Math.min(bodyHeight + handleHeight, bottomMaxHeight - 8)
            return Qt.rect(8, h - 8 - ih, w - 16, ih)
        }
        default: {
            const ph = Math.min(bodyHeight, bottomMaxHeight)
            return Qt.rect(0, h - ph, w, ph)
        }
        }
    }

    function finish(value) {
        result = value
        close()
    }

    parent: T.Overlay.overlay
    x: frame.x
    y: frame.y
    width: frame.width
    height: frame.height
    padding: 0
    modal: true
    dim: true
    focus: true
    closePolicy: isDismissible ? (T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside) : T.Popup.NoAutoClose

    T.Overlay.modal: Rectangle {
        objectName: "sheetBarrier"
        // A popover dims lightly (black at 0x1F); the other sheets use the standard barrier (0x8A).
        color: Qt.rgba(0, 0, 0, (root.mode === SheetPresentation.Popover ? 0x1F : 0x8A) / 255)
        Accessible.role: Accessible.Button
        Accessible.name: DialogStyle.dismissLabel()
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150; easing.type: Easing.InCubic }
    }

    background: Item {
        // Form sheet and popover cards (elevation 12 and 10, shadow black at about 54 %); the inset frame
        // draws its own card.
        ShadowedCard {
            id: card
            objectName: "sheetCard"
            anchors.fill: parent
            visible: root.mode !== SheetPresentation.InsetBottomSheet
            radius: root.mode === SheetPresentation.Popover ? 18
                  : root.mode === SheetPresentation.PlainBottomSheet ? root.sheetRadius : 28
            color: root.hasBackground ? root.backgroundColor
                                      : root.mode === SheetPresentation.FormSheet ? AppTheme.components.sheetBackground
                                                                                  : AppTheme.colors.surface
            shadowColor: root.centered && color.a > 0 ? Qt.rgba(0, 0, 0, 0.54) : "transparent"
            shadowOffset: root.mode === SheetPresentation.FormSheet ? 6 : 5
            shadowBlur: root.mode === SheetPresentation.FormSheet ? 24 : 20
            Behavior on color { ColorAnimation { duration: 200 } }
        }
        // Plain bottom sheets round only the top corners.
        Rectangle {
            visible: root.mode === SheetPresentation.PlainBottomSheet
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: card.radius
            color: card.color
        }
    }

    contentItem: Item {
        id: scope
        // Read by SheetPresentation.of: the centred presentations mark their subtree.
        readonly property bool corvellaSheetCentered: root.centered
        readonly property var corvellaSheetHost: root
        // The centred cards clip their body to their rounded corners.
        layer.enabled: root.centered
        layer.effect: RoundedCornerMask {
            cornerRadius: root.mode === SheetPresentation.Popover ? 18 : 28
        }

        // Every click inside the sheet stays in it. A modal popup takes a press, but Qt Quick still shows it to
        // the pointer handlers of what lies under the popup once a handler in the sheet has only watched it (a
        // swatch's TapHandler), and they act on the release: a note card opened behind the folder sheet. This
        // handler, reached after the body's own and before anything under the sheet, takes the press outright,
        // which ends its delivery; the body's handlers and items keep what they took first.
        TapHandler {
            objectName: "sheetClickStop"
            gesturePolicy: TapHandler.WithinBounds
            acceptedButtons: Qt.AllButtons
        }

        SheetInsetFrame {
            id: insetFrame
            anchors.fill: parent
            visible: root.mode === SheetPresentation.InsetBottomSheet
            showHandle: root.showDragHandle
            backgroundColor: root.hasBackground ? root.backgroundColor : "transparent"
        }
        PopupTheme {
            id: formTheme
            anchors.fill: parent
            visible: root.mode === SheetPresentation.FormSheet
        }
        Item {
            id: plainSlot
            anchors.fill: parent
            visible: root.mode === SheetPresentation.Popover || root.mode === SheetPresentation.PlainBottomSheet
        }
    }

    Component.onCompleted: {
        mode = SheetPresentation.chooseMode(parent ? parent.width : 0, hasAnchor, inset)
        const slot = mode === SheetPresentation.InsetBottomSheet ? insetFrame.contentArea
                   : mode === SheetPresentation.FormSheet ? formTheme : plainSlot
        const made = body ? body.createObject(slot, bodyProperties) : null
        if (!made)
            return
        made.width = Qt.binding(() => slot.width)
        if (made.hasOwnProperty("availableHeight"))
            made.availableHeight = Qt.binding(() => mode === SheetPresentation.FormSheet
                                              ? SheetPresentation.formSheetMaxSize(windowSize, formWidth).height
                                              : mode === SheetPresentation.Popover
                                                ? SheetPresentation.popoverMaxSize(windowSize).height
                                                : bottomMaxHeight - handleHeight - 8)
        made.height = Qt.binding(() => slot.height)
        bodyItem = made
    }
}
