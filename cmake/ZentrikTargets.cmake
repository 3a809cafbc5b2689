# SPDX-License-Identifier: MIT
# zentrik_check_includes(NAME SOURCES ... FORBIDDEN ... RULE text)
# Before NAME links, a check fails the build when one of SOURCES (or the
# header beside it) includes a header under one of the FORBIDDEN prefixes.
function(zentrik_check_includes name)
    cmake_parse_arguments(ARG "" "RULE" "SOURCES;FORBIDDEN" ${ARGN})
    list(TRANSFORM ARG_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    add_custom_command(TARGET ${name} PRE_LINK
        COMMAND ${CMAKE_COMMAND} "-DFILES=${ARG_SOURCES}" "-DFORBIDDEN=${ARG_FORBIDDEN}" "-DRULE=${ARG_RULE}"
                -DLIBRARY=${name} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        VERBATIM)
endfunction()

# zentrik_widget_free_library(NAME SOURCES ... LIBS ...)
# A library of logic only. It may link Qt Core and SerialPort but never Qt Gui or
# Widgets, and a check before linking fails the build when one of its files
# includes a Gui or Widgets header. Bare class headers such as <QWidget> already
# fail to compile, because only Qt Core's folders are on the include path; the
# module-prefixed forms (<QtWidgets/QWidget>, <QtGui>) would not, so the check
# catches those.
function(zentrik_widget_free_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    target_compile_options(${name} PRIVATE -Werror=switch)
    foreach(lib IN LISTS ARG_LIBS)
        if(lib MATCHES "Qt6?::(Gui|Widgets)")
            message(FATAL_ERROR "${name} is widget-free and must not link ${lib}")
        endif()
    endforeach()
    zentrik_check_includes(${name} SOURCES ${ARG_SOURCES} FORBIDDEN QtGui QtWidgets RULE "stay widget-free")
endfunction()

# zentrik_window_library(NAME SOURCES ... LIBS ... [BELOW folder ...])
# A library of windows, linking Qt Widgets. BELOW names the window code that
# stands on it (shell, a subsystem's gui folder): a check before linking fails
# the build when one of its files includes a header from there.
function(zentrik_window_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;BELOW" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} Qt6::Widgets)
    target_compile_options(${name} PRIVATE -Werror=switch)
    if(ARG_BELOW)
        list(JOIN ARG_BELOW ", " above)
        zentrik_check_includes(${name} SOURCES ${ARG_SOURCES} FORBIDDEN ${ARG_BELOW}
                               RULE "stay beneath ${above}")
    endif()
endfunction()
