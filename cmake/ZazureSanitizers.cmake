# ZAZURE_SANITIZE builds every target with AddressSanitizer (with its leak
# checker) and UndefinedBehaviorSanitizer; `scripts/test --sanitize` makes
# such a build with clang. Undefined behaviour ends the program, so that a
# report fails its test. The only reports allowed are those listed in
# tests/sanitizers/: ubsan.ignorelist at compile time, lsan.supp handed to
# every test through its environment (ZAZURE_TEST_ENVIRONMENT).
option(ZAZURE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(ZAZURE_TEST_ENVIRONMENT "")
if(ZAZURE_SANITIZE)
    set(lists "${PROJECT_SOURCE_DIR}/tests/sanitizers")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer "-fsanitize-ignorelist=${lists}/ubsan.ignorelist")
    add_link_options(-fsanitize=address,undefined)
    # Qt is built without frame pointers: only the slow unwinder follows an
    # allocation through it to the caller a leak suppression names. A malloc
    # too big to serve returns null, as without the sanitizer, so that Qt
    # throws std::bad_alloc where the code under test expects it.
    set(asan_options detect_leaks=1 check_initialization_order=1
                     detect_stack_use_after_return=1 fast_unwind_on_malloc=0
                     allocator_may_return_null=1)
    list(JOIN asan_options ":" asan_options)
    set(ZAZURE_TEST_ENVIRONMENT
        "ASAN_OPTIONS=${asan_options}"
        "LSAN_OPTIONS=suppressions=${lists}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1")
    # The same for tests declared without zazure_add_test (end-to-end, fuzz):
    # scripts/test exports what this file holds.
    set(exports "")
    foreach(entry IN LISTS ZAZURE_TEST_ENVIRONMENT)
        string(APPEND exports "export \"${entry}\"\n")
    endforeach()
    file(WRITE "${CMAKE_BINARY_DIR}/sanitizer-environment.sh" "${exports}")
endif()
