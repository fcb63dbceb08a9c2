# Fails when an animation of the app's views that runs without end does not stop while the window cannot be
# seen. Such an animation keeps the render loop drawing frames nobody sees; its `running` binding says
# `AppWindow.visible` (import Corvella.WindowVisibility), which the window's own view sets from the host's
# reports.
#
#   cmake -DROOT=<source root> -P corvella_hidden_window_motion.cmake
#
# Reads each block that holds `loops: Animation.Infinite` (the lines between the braces around it, without the
# animations nested in it) and names "app/<path>: <line>" where its `running` is missing or leaves the window out.

cmake_policy(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<source root> -P corvella_hidden_window_motion.cmake")
endif()

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/app/*.qml")
list(SORT files)
set(found "")
set(checked 0)
foreach(file IN LISTS files)
    file(STRINGS "${ROOT}/${file}" lines ENCODING UTF-8)
    list(LENGTH lines count)
    set(index 0)
    foreach(line IN LISTS lines)
        if(line MATCHES "loops:[ \t]*Animation\\.Infinite")
            math(EXPR checked "${checked} + 1")
            set(running "")
            if(line MATCHES "[{}]")
                # An animation written on one line.
                if(line MATCHES "running:")
                    set(running "${line}")
                endif()
            else()
                # Back to the brace that opens the animation (a closing one ends a block before it), and on to
                # the brace that closes it (an opening one starts an animation nested in it).
                set(at ${index})
                while(at GREATER 0)
                    math(EXPR at "${at} - 1")
                    list(GET lines ${at} before)
                    if(before MATCHES "}")
                        break()
                    endif()
                    if(before MATCHES "running:")
                        set(running "${before}")
                    endif()
                    if(before MATCHES "{")
                        break()
                    endif()
                endwhile()
                set(at ${index})
                math(EXPR last "${count} - 1")
                while(at LESS last)
                    math(EXPR at "${at} + 1")
                    list(GET lines ${at} after)
                    if(after MATCHES "{")
                        break()
                    endif()
                    if(after MATCHES "running:")
                        set(running "${after}")
                    endif()
                    if(after MATCHES "}")
                        break()
                    endif()
                endwhile()
            endif()
            if(NOT running MATCHES "AppWindow\\.visible")
                string(STRIP "${line}" shown)
                if(running)
                    string(STRIP "${running}" shown)
                endif()
                string(APPEND found "\n  ${file}: ${shown}")
            endif()
        endif()
        math(EXPR index "${index} + 1")
    endforeach()
endforeach()

if(found)
    message(FATAL_ERROR "Endless animations that run on while the window cannot be seen:${found}\n"
        "Add `&& AppWindow.visible` to their running binding (import Corvella.WindowVisibility).")
endif()
message(STATUS "Every endless animation stops while the window cannot be seen (animations checked: ${checked})")
