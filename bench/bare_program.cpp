// The baseline of the whole-process timings: a C++ program of the same kind as brenvale-cli,
// linking the same C++ runtime, that reads the file it is given with the standard library and
// prints one line, its size.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bare_program FILE\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (!file) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::cout << argv[1] << ": " << bytes.size() << " bytes\n";
    return 0;
}
