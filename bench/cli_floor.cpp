// The floor of brenvale-cli over many files: what no reader of these files can avoid, in one
// process. Each file is opened and read whole, split into lines with memchr, each cell of a
// line after the first (the column names) read exactly and stored as the program reads and
// stores a value (floor_cell.h), and the pairs analysed; one line is printed at the end. It knows
// the files' shape ("x,y" lines below a header), so it checks nothing that the program checks.
//   cli_floor K FILE...
#include "analysis.h"
#include "floor_cell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The file's bytes into buffer, which grows to hold them; false when it cannot be read.
bool ReadWhole(const char* path, std::vector<char>& buffer, std::size_t& size) {
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat status {};
    bool readable = fstat(descriptor, &status) == 0;
    size = 0;
    if (readable) {
        buffer.resize(static_cast<std::size_t>(status.st_size) + 1);
        for (ssize_t count;
             (count = read(descriptor, buffer.data() + size, buffer.size() - size)) > 0;) {
            size += static_cast<std::size_t>(count);
        }
    }
    close(descriptor);
    return readable;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: cli_floor K FILE...\n", stderr);
        return 2;
    }
    brenvale::ApplyArithmeticSettings();
    const int k = std::atoi(argv[1]);
    std::vector<char> buffer;
    std::vector<float> x, y;
    double checksum = 0;
    for (int f = 2; f < argc; ++f) {
        std::size_t size = 0;
        if (!ReadWhole(argv[f], buffer, size)) {
            std::perror(argv[f]);
            return 1;
        }
        brenvale::bench::SplitAndStore(std::string_view(buffer.data(), size), x, y);
        checksum += brenvale::AnalyseDispersion(x, y, k).FactorInfluence;
    }
    std::printf("%.9g\n", checksum);
    return 0;
}
