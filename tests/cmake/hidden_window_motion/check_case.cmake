# Writes a small app tree for one case of the hidden-window check's tests and runs the check over it.
#
#   cmake -DCASE=<case> -DTREE=<dir> -DCHECK=<corvella_hidden_window_motion.cmake> -P check_case.cmake

file(REMOVE_RECURSE "${TREE}")

function(view path text)
    file(WRITE "${TREE}/app/${path}" "${text}")
endfunction()

# In every case: an animation whose running comes after its loops, one nested in a sequence that follows the
# window, an animation that ends by itself, and one on one line.
view(core/widgets/Spin.qml [=[
import QtQuick
import Corvella.WindowVisibility

Item {
    RotationAnimator on rotation {
        to: 360
        loops: Animation.Infinite
        running: root.running && AppWindow.visible
    }
    SequentialAnimation on opacity {
        running: AppWindow.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 900 }
    }
    NumberAnimation on x { running: true; to: 10 }
    NumberAnimation on y { to: 10; loops: Animation.Infinite; running: AppWindow.visible }
}
]=])

if(CASE STREQUAL "without_the_window")
    view(features/notes/Dot.qml "Item {\n    SequentialAnimation on opacity {\n        running: !NotesMotion.reduced\n        loops: Animation.Infinite\n    }\n}\n")
elseif(CASE STREQUAL "no_running")
    view(core/widgets/Shimmer.qml "Item {\n    NumberAnimation on x {\n        to: 1\n        loops: Animation.Infinite\n    }\n}\n")
elseif(CASE STREQUAL "on_one_line")
    view(features/recording/Wave.qml "Item {\n    NumberAnimation on x { to: 1; loops: Animation.Infinite; running: wave.active }\n}\n")
elseif(NOT CASE STREQUAL "right")
    message(FATAL_ERROR "Unknown CASE ${CASE}")
endif()

set(ROOT "${TREE}")
include("${CHECK}")
