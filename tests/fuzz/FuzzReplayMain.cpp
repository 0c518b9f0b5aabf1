// The driver of the fuzz targets in builds without libFuzzer: every seed file
// named on the command line (or found in a named folder) goes to the target,
// then a fixed set of simple mutations of it, so shallow faults show up in
// every build. A crash writes the input that caused it to
// "<target>-crash-input" in the working folder and names it on stderr.

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

using Bytes = std::vector<std::uint8_t>;

// Kept for the crash handler, which may only use what is at hand.
const std::uint8_t* g_input = nullptr;
std::size_t g_inputSize = 0;
char g_description[512] = "";
char g_crashPath[512] = "crash-input";

void writeAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0)
            return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void writeText(int fd, const char* text) { writeAll(fd, text, std::strlen(text)); }

extern "C" void onCrash(int signal) {
    writeText(STDERR_FILENO, "\n*** fuzz replay: crash on ");
    writeText(STDERR_FILENO, g_description);
    writeText(STDERR_FILENO, "; input written to ");
    writeText(STDERR_FILENO, g_crashPath);
    writeText(STDERR_FILENO, "\n");
    const int fd = ::open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (g_input)
            writeAll(fd, g_input, g_inputSize);
        ::close(fd);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void run(const Bytes& input, const std::string& description) {
    std::snprintf(g_description, sizeof g_description, "%s", description.c_str());
    // A copy of exactly the input's size, so a read past its end is a real
    // read past the end under a sanitizer.
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[input.size() ? input.size() : 1]);
    if (!input.empty())
        std::memcpy(copy.get(), input.data(), input.size());
    g_input = copy.get();
    g_inputSize = input.size();
    LLVMFuzzerTestOneInput(copy.get(), input.size());
    g_input = nullptr;
    g_inputSize = 0;
}

// At most this many positions of a seed are mutated, spread evenly over it.
constexpr std::size_t MaxPositions = 192;

std::vector<std::size_t> positions(std::size_t size) {
    std::vector<std::size_t> at;
    if (size == 0)
        return at;
    const std::size_t count = size < MaxPositions ? size : MaxPositions;
    for (std::size_t i = 0; i < count; ++i)
        at.push_back(i * size / count);
    return at;
}

// Bytes that mean something to the parsers under test.
constexpr std::uint8_t Interesting[] = {'"',  '{',  '}',  '[',  ']', ',', ':', '0', '9', '-',
                                        '\\', '.',  'e',  '/',  0x00, 0x7f, 0x80, 0xff, 'P', 'K'};

std::size_t replaySeed(const Bytes& seed, const std::string& name) {
    std::size_t runs = 0;
    auto runAs = [&](const Bytes& input, const std::string& what) {
        run(input, name + " (" + what + ")");
        ++runs;
    };
    runAs(seed, "as is");
    const std::size_t size = seed.size();

    // Truncations.
    for (std::size_t k = 0; k < 16 && size > 0; ++k) {
        const std::size_t length = size * k / 16;
        runAs(Bytes(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(length)),
              "first " + std::to_string(length) + " bytes");
    }
    if (size > 1)
        runAs(Bytes(seed.begin(), seed.end() - 1), "without its last byte");

    // Byte flips and replacements.
    std::size_t round = 0;
    for (std::size_t at : positions(size)) {
        Bytes flipped = seed;
        flipped[at] = static_cast<std::uint8_t>(flipped[at] ^ 0xff);
        runAs(flipped, "byte " + std::to_string(at) + " flipped");
        Bytes replaced = seed;
        replaced[at] = Interesting[round++ % sizeof Interesting];
        runAs(replaced, "byte " + std::to_string(at) + " replaced");
        // Small integers in binary formats live in the low bits.
        Bytes bumped = seed;
        bumped[at] = static_cast<std::uint8_t>(bumped[at] + 1);
        runAs(bumped, "byte " + std::to_string(at) + " incremented");
    }

    // Duplications and deletions of a stretch.
    if (size > 0) {
        Bytes twice = seed;
        twice.insert(twice.end(), seed.begin(), seed.end());
        runAs(twice, "twice");
    }
    for (std::size_t k = 0; k < 8 && size > 1; ++k) {
        const std::size_t from = size * k / 8;
        const std::size_t length = std::max<std::size_t>(1, (size - from) / 4);
        const auto first = seed.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = first + static_cast<std::ptrdiff_t>(length);
        Bytes doubled = seed;
        doubled.insert(doubled.begin() + static_cast<std::ptrdiff_t>(from), first, last);
        runAs(doubled, std::to_string(length) + " bytes at " + std::to_string(from) + " doubled");
        Bytes cut = seed;
        cut.erase(cut.begin() + static_cast<std::ptrdiff_t>(from),
                  cut.begin() + static_cast<std::ptrdiff_t>(from + length));
        runAs(cut, std::to_string(length) + " bytes at " + std::to_string(from) + " removed");
    }
    return runs;
}

bool readFile(const std::filesystem::path& path, Bytes& bytes) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return !stream.bad();
}

} // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    const std::string target = std::filesystem::path(argv[0]).filename().string();
    std::snprintf(g_crashPath, sizeof g_crashPath, "%s-crash-input", target.c_str());
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(signal, onCrash);

    std::vector<std::filesystem::path> seeds;
    for (int i = 1; i < argc; ++i) {
        // libFuzzer's options are accepted and have no use here.
        if (argv[i][0] == '-')
            continue;
        const std::filesystem::path path(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file())
                    seeds.push_back(entry.path());
        } else {
            seeds.push_back(path);
        }
    }
    std::sort(seeds.begin(), seeds.end());
    if (seeds.empty()) {
        std::fprintf(stderr, "%s: no seed files given\n", target.c_str());
        return 2;
    }

    std::size_t runs = 0;
    for (const auto& path : seeds) {
        Bytes seed;
        if (!readFile(path, seed)) {
            std::fprintf(stderr, "%s: cannot read %s\n", target.c_str(), path.c_str());
            return 2;
        }
        runs += replaySeed(seed, path.filename().string());
    }
    std::printf("%s: %zu seeds, %zu inputs, no crash\n", target.c_str(), seeds.size(), runs);
    return 0;
}
