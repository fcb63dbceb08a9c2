# Writes a small app tree for one case of the text forms check's tests and runs the check over it.
#
#   cmake -DCASE=<case> -DTREE=<dir> -DCHECK=<corvella_text_forms.cmake> -P check_case.cmake

file(REMOVE_RECURSE "${TREE}")

function(source path text)
    file(WRITE "${TREE}/app/${path}" "${text}")
endfunction()

# In every case: "Discard" with two forms, each call naming its context, and "Today" with one form in two files,
# which needs none.
source(features/notes/EditView.qml [=[
Button { text: L10n.text("Discard", "မသိမ်းတော့ဘူး", "leaves unsaved edits") }
Label { text: L10n.text("Today", "ဒီနေ့") }
]=])
source(features/recording/recorder_texts.cpp [=[
QString discard() { return l10nText(QStringLiteral("Discard"), QStringLiteral("ဖယ်ရှားမည်"), "drops the take"); }
QString today() { return l10n.text(QStringLiteral("Today"), QStringLiteral("ဒီနေ့")); }
]=])

if(CASE STREQUAL "qml_without_context")
    source(features/notes/EditBar.qml "Button { text: L10n.text(\"Discard\", \"မသိမ်းတော့ဘူး\") }\n")
elseif(CASE STREQUAL "cpp_without_context")
    source(features/recording/panel_texts.cpp
        "QString d() { return l10n.text(QStringLiteral(\"Discard\"), QStringLiteral(\"ဖယ်ရှားမည်\")); }\n")
elseif(CASE STREQUAL "over_two_lines")
    source(domain/imports/run_rules.cpp "QString d()\n{\n    return l10nText(\"Discard\",\n        \"ဖျက်မယ်\");\n}\n")
elseif(NOT CASE STREQUAL "right")
    message(FATAL_ERROR "Unknown CASE ${CASE}")
endif()

set(ROOT "${TREE}")
include("${CHECK}")
