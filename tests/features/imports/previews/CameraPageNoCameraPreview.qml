import QtQuick
import Corvella.CameraCapture

// The camera page over this machine's own camera, or, where it has none, saying so.
CameraPage {
}
