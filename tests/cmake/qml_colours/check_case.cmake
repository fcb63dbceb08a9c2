# Writes a small app tree for one case of the colour check's tests and runs the check over it.
#
#   cmake -DCASE=<case> -DTREE=<dir> -DCHECK=<corvella_qml_colours.cmake> -P check_case.cmake

file(REMOVE_RECURSE "${TREE}")

function(view path text)
    file(WRITE "${TREE}/app/${path}" "${text}")
endfunction()

# In every case: a view with a theme role, a named colour, a computed one, a text that starts with "#" and a
# comment that names hex values; and a look in C++, which may hold literals.
view(features/notes/NoteRow.qml [=[
import QtQuick
import Corvella.Theme

// The disc runs from #239196 to #1A7278, as the look says.
Rectangle {
    color: AppTheme.colors.primary
    border.color: "white"
    Text { text: "#" + 3; color: Qt.rgba(0, 0, 0, 0.4) }
}
]=])
view(features/notes/note_row_look.cpp [=[
QColor NoteRowLook::fill() { return QColor("#36B7B9"); }
]=])

if(CASE STREQUAL "double_quoted")
    view(features/tour/Flag.qml "Rectangle {\n    color: \"#36B7B9\"\n}\n")
elseif(CASE STREQUAL "single_quoted_short")
    view(core/widgets/Badge.qml "Rectangle {\n    color: '#fff'\n}\n")
elseif(CASE STREQUAL "with_alpha_in_javascript")
    view(features/imports/shade.js "var shade = \"#B0000000\"\n")
elseif(CASE STREQUAL "in_a_list")
    view(features/tour/Flag.qml "Repeater {\n    model: [\"#FECB00\", \"#34B233\"]\n}\n")
elseif(NOT CASE STREQUAL "right")
    message(FATAL_ERROR "Unknown CASE ${CASE}")
endif()

set(ROOT "${TREE}")
include("${CHECK}")
