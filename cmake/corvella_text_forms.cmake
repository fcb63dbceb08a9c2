# Fails when an English text of the app has several Burmese forms and a call that shows one of them does not say
# its context. The same English word can be meant differently on two screens ("Discard" leaves unsaved edits in
# one place and deletes a recording in another), and then each call names where its form belongs as a third
# argument; where no context differs, one form is the right one and the others are slips.
#
#   cmake -DROOT=<source root> -P corvella_text_forms.cmake
#
# Reads the inline pairs of app/ and host/ (L10n.text, l10nText, l10n.text and the like, with plain or
# QStringLiteral strings) and names each call without a context as "<path>: "<English>" / "<Burmese>"".

cmake_policy(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<source root> -P corvella_text_forms.cmake")
endif()

set(space "[ \t\r\n]*")
set(quoted "(QStringLiteral\\(${space})?\"[^\"]*\"${space}\\)?")
set(pair_call "[Tt]ext\\(${space}${quoted}${space},${space}${quoted}${space}(,${space}\"[^\"]*\"${space})?\\)")

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/app/*.qml" "${ROOT}/app/*.js" "${ROOT}/app/*.cpp" "${ROOT}/app/*.h"
     "${ROOT}/host/*.cpp" "${ROOT}/host/*.h" "${ROOT}/host/*.qml")
list(SORT files)
set(english_texts "")
foreach(file IN LISTS files)
    file(READ "${ROOT}/${file}" content)
    if(NOT content MATCHES "[Tt]ext\\(")
        continue()
    endif()
    string(REGEX MATCHALL "${pair_call}" calls "${content}")
    foreach(call IN LISTS calls)
        string(REGEX MATCHALL "\"[^\"]*\"" strings "${call}")
        list(LENGTH strings count)
        list(GET strings 0 english)
        list(GET strings 1 burmese)
        string(MD5 key "${english}")
        if(NOT DEFINED forms_${key})
            list(APPEND english_texts "${key}")
            set(english_${key} "${english}")
            set(forms_${key} "")
        endif()
        string(MD5 form "${burmese}")
        if(NOT form IN_LIST forms_${key})
            list(APPEND forms_${key} "${form}")
        endif()
        if(count LESS 3)
            list(APPEND bare_${key} "${file}: ${english} / ${burmese}")
        endif()
    endforeach()
endforeach()

# A helper that takes the two forms as its own parameters hides its callers' pairs from the reading above, so
# the texts go straight to l10nText (or L10n.text) instead.
set(wrappers "")
foreach(file IN LISTS files)
    file(READ "${ROOT}/${file}" content)
    string(REGEX MATCHALL "QString${space}[A-Za-z0-9_]+\\(${space}const char${space}\\*${space}[A-Za-z0-9_]+${space},${space}const char${space}\\*${space}[A-Za-z0-9_]+${space}\\)${space}{[^}]*[Tt]ext\\("
        helpers "${content}")
    foreach(helper IN LISTS helpers)
        string(REGEX MATCH "QString${space}[A-Za-z0-9_]+" name "${helper}")
        string(APPEND wrappers "\n  ${file}: ${name}")
    endforeach()
endforeach()
if(wrappers)
    message(FATAL_ERROR "Helpers that pass both forms of a text on, out of this check's sight:${wrappers}\n"
        "Call l10nText (or l10n.text) with the two forms, and a context where the text has several forms.")
endif()

set(found "")
set(several 0)
foreach(key IN LISTS english_texts)
    list(LENGTH forms_${key} form_count)
    if(form_count LESS 2)
        continue()
    endif()
    math(EXPR several "${several} + 1")
    foreach(bare IN LISTS bare_${key})
        string(APPEND found "\n  ${bare}")
    endforeach()
endforeach()

if(found)
    message(FATAL_ERROR "Texts with several Burmese forms shown without a context:${found}\n"
        "Give each such call its context as a third argument, or use the one form where the context is the same.")
endif()
message(STATUS "Every text with several Burmese forms names its context (texts with several forms: ${several})")
