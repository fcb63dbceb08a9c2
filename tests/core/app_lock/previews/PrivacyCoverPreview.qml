import QtQuick
import Corvella.AppLock

// The privacy cover over the whole window, for the screen renderer.
PrivacyCover {
    width: parent ? parent.width : 1000
    height: parent ? parent.height : 700
}
