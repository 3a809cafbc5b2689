# SPDX-License-Identifier: MIT
# Fails when one of FILES (or the header beside it) includes a header whose
# path starts with one of FORBIDDEN, such as QtWidgets or shell: LIBRARY sits
# beneath that code and must not reach up into it. RULE says so in the message.
list(JOIN FORBIDDEN "|" tops)
set(pattern "^[ \t]*#[ \t]*include[ \t]*[<\"](${tops})([/>\"]|$)")
set(offenders "")
foreach(file IN LISTS FILES)
    get_filename_component(dir "${file}" DIRECTORY)
    get_filename_component(stem "${file}" NAME_WE)
    foreach(candidate "${file}" "${dir}/${stem}.h")
        if(EXISTS "${candidate}")
            file(STRINGS "${candidate}" lines REGEX "${pattern}")
            if(lines)
                list(APPEND offenders "${candidate}: ${lines}")
            endif()
        endif()
    endforeach()
endforeach()
if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "${LIBRARY} must ${RULE}, but:\n  ${text}")
endif()
