import QtQuick
import Corvella.AppLock

// The lock view over the whole window, for the screen renderer.
AppLockView {
    width: parent ? parent.width : 1000
    height: parent ? parent.height : 700
}
