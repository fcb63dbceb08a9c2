import QtQuick
import Corvella.Auth

// The animated picture of the welcome screen for one feature. It rises into place once, plays each sample
// through when the feature changes and cross-fades between samples; with reduced motion it shows every
// sample complete and still.
Item {
    id: root

    property int feature: 0
    property real proofScale: 1
    property bool dense: false
    // Takes over from another picture of the same screen: no entrance, no replay.
    property bool continuing: false

    // The sample on its way out during a cross-fade, frozen where it was.
    property int leavingFeature: -1
    property real leavingT: 1

    implicitHeight: Math.max(front.implicitHeight, back.visible && back.item ? back.item.implicitHeight : 0)
    opacity: model.entranceOpacity
    transform: Translate { y: model.entranceShift }

    WelcomeProofModel {
        id: model
        objectName: "proofModel"
        continuing: root.continuing
        shown: root.visible
    }

    Component.onCompleted: {
        model.feature = root.feature
        if (visible)
            back.active = true
    }
    onVisibleChanged: if (visible) back.active = true

    onFeatureChanged: {
        if (feature === model.feature)
            return
        crossfade.stop()
        if (model.still) {
            leavingFeature = -1
            model.feature = feature
            front.opacity = 1
            return
        }
        leavingFeature = model.feature
        leavingT = model.t
        model.feature = feature
        crossfade.start()
    }

    SequentialAnimation {
        id: crossfade
        ScriptAction { script: { back.opacity = 1; front.opacity = 0 } }
        NumberAnimation { target: back; property: "opacity"; to: 0; duration: 180; easing.type: Easing.InQuad }
        NumberAnimation { target: front; property: "opacity"; to: 1; duration: 180; easing.type: Easing.OutQuad }
        ScriptAction { script: root.leavingFeature = -1 }
    }

    // The leaving card shows only during a cross-fade, the first one a tour step away: it is built in the
    // background once the picture first shows, so that the screen's first frame does not wait for a second
    // card. A screen built beneath the splash is hidden until the splash goes: the card waits for that too.
    Loader {
        id: back
        active: false
        visible: root.leavingFeature >= 0
        width: root.width
        asynchronous: true
        sourceComponent: ProofCard {
            objectName: "leavingCard"
            width: root.width
            feature: Math.max(0, root.leavingFeature)
            frame: model.frameAt(feature, root.leavingT)
            s: root.proofScale
            dense: root.dense
        }
    }

    ProofCard {
        id: front
        objectName: "proofCard"
        z: 1
        width: root.width
        feature: model.feature
        frame: model.frame
        s: root.proofScale
        dense: root.dense
    }
}
