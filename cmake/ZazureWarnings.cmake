# Warnings for the project's own targets (never for third-party headers,
# which come in as system includes).
add_library(zazure_warnings INTERFACE)
target_compile_options(zazure_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Woverloaded-virtual -Wcast-qual -Wformat=2)
if(ZAZURE_WERROR)
    target_compile_options(zazure_warnings INTERFACE -Werror)
endif()
target_compile_definitions(zazure_warnings INTERFACE
    QT_NO_CAST_FROM_BYTEARRAY QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DEPRECATED_WARNINGS)

# zazure_add_library(<name> [STATIC|INTERFACE] SOURCES ... LIBS ...)
function(zazure_add_library name)
    cmake_parse_arguments(ARG "INTERFACE" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
    if(ARG_INTERFACE)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    else()
        add_library(${name} STATIC ${ARG_SOURCES})
        target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE zazure_warnings ${ARG_PRIVATE_LIBS})
    endif()
endfunction()
