pragma Singleton
import QtQuick
import Corvella.Session

// Opening sheets. `ModalSheets.showAppModalSheet(item, component, options)` picks the presentation by the
// window's width (from 600: popover with options.anchor, form sheet without; narrower: bottom sheet, inset
// unless options.inset is false) and returns a promise of what the body closes the sheet with, or null when
// it was dismissed. Options: anchor (a rect from anchorRectOf), backgroundColor, enableDrag (true), formWidth
// (560), inset (true), isDismissible (true), isScrollControlled (false), showDragHandle, properties (given to
// the body).
QtObject {
    id: root

    property Component host: null

    // The item's rectangle in window coordinates, or null before it is laid out.
    function anchorRectOf(item) {
        if (!item || !item.Window.window || item.width <= 0 || item.height <= 0)
            return null
        const topLeft = item.mapToItem(null, 0, 0)
        return Qt.rect(topLeft.x, topLeft.y, item.width, item.height)
    }

    // Closes the sheet that holds the item with the result.
    function close(item, result) {
        for (let node = item; node; node = node.parent) {
            if (node.corvellaSheetHost) {
                node.corvellaSheetHost.finish(result)
                return true
            }
        }
        return false
    }

    function showAppModalSheet(context, component, options) {
        const o = options || {}
        if (!host)
            host = Qt.createComponent("ModalSheetHost.qml")
        const anchor = o.anchor && o.anchor.width > 0 ? o.anchor : null
        const props = {
            hasAnchor: anchor !== null,
            inset: o.inset === undefined ? true : o.inset,
            body: component,
            bodyProperties: o.properties || {},
            isDismissible: o.isDismissible === undefined ? true : o.isDismissible,
            isScrollControlled: !!o.isScrollControlled,
            showDragHandle: !!o.showDragHandle,
            enableDrag: o.enableDrag === undefined ? true : o.enableDrag,
            formWidth: o.formWidth === undefined ? 560 : o.formWidth,
            sheetRadius: o.sheetRadius === undefined ? 28 : o.sheetRadius
        }
        if (anchor)
            props.anchorRect = anchor
        if (o.backgroundColor !== undefined && o.backgroundColor !== null)
            props.backgroundColor = o.backgroundColor
        return new Promise(resolve => {
            const sheet = host.createObject(context, props)
            if (!sheet) {
                console.warn("ModalSheets: cannot open a sheet:", host.errorString())
                resolve(null)
                return
            }
            sheet.closed.connect(() => {
                const answer = sheet.result
                resolve(answer === undefined ? null : answer)
                // Throws when the sheet goes with its window, which already destroys it.
                try { sheet.destroy() } catch (error) {}
            })
            sheet.open()
        })
    }

    // An action menu (InsetSheet body): dismissible and draggable, on a transparent square sheet so the
    // body's own card shows. With options.tracked it is counted as an open sheet while it is up.
    function showInsetSheet(context, component, options) {
        const o = Object.assign({}, options || {})
        o.isDismissible = true
        o.enableDrag = true
        o.backgroundColor = "transparent"
        o.sheetRadius = 0
        if (o.tracked)
            return showTrackedBottomSheet(context, component, o)
        o.isScrollControlled = true
        return showAppModalSheet(context, component, o)
    }

    // A sheet counted in the open-sheet count while it is up (the shell does not interrupt the user then).
    // Scroll-controlled; defaults: transparent background, top corners of 24 on a plain bottom sheet.
    function showTrackedBottomSheet(context, component, options) {
        const o = Object.assign({ backgroundColor: "transparent", sheetRadius: 24 }, options || {})
        o.isScrollControlled = true
        const counter = Session.bottomSheetCount
        if (counter)
            counter.increment()
        const settle = () => { if (counter) counter.decrement() }
        let shown
        try {
            shown = showAppModalSheet(context, component, o)
        } catch (error) {
            settle()
            throw error
        }
        return shown.then(result => { settle(); return result }, error => { settle(); throw error })
    }
}
