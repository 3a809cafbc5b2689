# Fails when one of FILES (and the headers beside them) includes a Qt Gui or
# Widgets header. Bare class headers such as <QWidget> already fail to compile,
# because only Qt Core's folders are on the include path; the module-prefixed
# forms (<QtWidgets/QWidget>, <QtGui>) would not, so they are caught here.
set(offenders "")
foreach(file IN LISTS FILES)
    get_filename_component(dir "${file}" DIRECTORY)
    get_filename_component(stem "${file}" NAME_WE)
    foreach(candidate "${file}" "${dir}/${stem}.h")
        if(EXISTS "${candidate}")
            file(STRINGS "${candidate}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Qt(Gui|Widgets)([/>\"]|$)")
            if(lines)
                list(APPEND offenders "${candidate}: ${lines}")
            endif()
        endif()
    endforeach()
endforeach()
if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "${LIBRARY} must stay widget-free, but:\n  ${text}")
endif()
