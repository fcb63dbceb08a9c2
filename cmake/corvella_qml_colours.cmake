# Fails when a QML or JavaScript file of the app holds a hex colour literal ("#36B7B9", '#fff', "#B0000000").
# A colour that changes with the theme is a theme role (AppTheme.colors.X, AppTheme.components.X, in
# app/core/theme); one that keeps its colour, such as a flag's or a drawn object's, is named in its feature's look
# (a C++ object beside the views, like note_card_look.cpp). A literal in a view copies a value that then drifts
# away from the theme, or lets a view pick between two of them by the theme's brightness.
#
#   cmake -DROOT=<source root> -P corvella_qml_colours.cmake
#
# Names every offending line as "app/<path>: <line>". A literal counts only inside quotes, so a comment may
# still say which colour a look holds.

if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<source root> -P corvella_qml_colours.cmake")
endif()

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/app/*.qml" "${ROOT}/app/*.js")
list(SORT files)
set(found "")
foreach(file IN LISTS files)
    file(STRINGS "${ROOT}/${file}" lines ENCODING UTF-8 REGEX "[\"']#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]+[\"']")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        string(APPEND found "\n  ${file}: ${line}")
    endforeach()
endforeach()

if(found)
    message(FATAL_ERROR "Hex colour literals in the app's QML:${found}\n"
        "Use a theme role, or name the colour in the feature's look.")
endif()
list(LENGTH files count)
message(STATUS "No hex colour literals in the app's QML (files checked: ${count})")
