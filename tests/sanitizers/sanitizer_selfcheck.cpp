// Commits one deliberate fault, named by the first argument, so that the
// sanitizer build shows it still stops each kind with its report.
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Through a volatile pointer the compiler cannot see the fault coming.
int* volatile kept = nullptr;

} // namespace

int main(int argc, char** argv) {
    const char* fault = argc > 1 ? argv[1] : "";
    if (std::strcmp(fault, "heap-use-after-free") == 0) {
        kept = new int(1);
        delete kept;
        std::printf("read %d\n", *kept);
        std::printf("continued\n");
    } else if (std::strcmp(fault, "signed-integer-overflow") == 0) {
        volatile int largest = INT_MAX;
        std::printf("sum %d\n", largest + argc);
        std::printf("continued\n");
    } else if (std::strcmp(fault, "leak") == 0) {
        kept = new int[16];
        kept = nullptr;
    }
    return 0;
}
