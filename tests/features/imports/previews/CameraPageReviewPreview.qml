import QtQuick
import Corvella.CameraCapture

// The camera page over a stand-in camera, in its "review" state.
CameraPage {
    Component.onCompleted: CameraPageSamples.show(model, "review")
}
