# Warnings for the project's own targets (never for third-party headers,
# which come in as system includes).
add_library(zazure_warnings INTERFACE)
target_compile_options(zazure_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Woverloaded-virtual -Wcast-qual -Wformat=2)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Locals that hide other locals. Clang has no such narrow form (its
    # -Wshadow also flags parameters named like members), so the gcc build
    # alone checks it.
    target_compile_options(zazure_warnings INTERFACE -Wshadow=local)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # QtTest's QSKIP(message) leaves its variadic part empty, which clang's
    # -Wpedantic flags before C++20.
    target_compile_options(zazure_warnings INTERFACE -Wno-gnu-zero-variadic-macro-arguments)
endif()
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
