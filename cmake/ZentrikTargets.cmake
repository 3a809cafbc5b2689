# zentrik_widget_free_library(NAME SOURCES ... LIBS ...)
# A library of logic only. It may link Qt Core and SerialPort but never Qt Gui or
# Widgets, and a check before linking fails the build when one of its files
# includes a Gui or Widgets header.
function(zentrik_widget_free_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    target_compile_options(${name} PRIVATE -Wall -Wextra -Werror=switch)
    foreach(lib IN LISTS ARG_LIBS)
        if(lib MATCHES "Qt6?::(Gui|Widgets)")
            message(FATAL_ERROR "${name} is widget-free and must not link ${lib}")
        endif()
    endforeach()
    list(TRANSFORM ARG_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    add_custom_command(TARGET ${name} PRE_LINK
        COMMAND ${CMAKE_COMMAND} "-DFILES=${ARG_SOURCES}" -DLIBRARY=${name}
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckNoWidgets.cmake
        VERBATIM)
endfunction()

# zentrik_gui_library(NAME SOURCES ... LIBS ...)
function(zentrik_gui_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} Qt6::Widgets)
    target_compile_options(${name} PRIVATE -Wall -Wextra -Werror=switch)
endfunction()
