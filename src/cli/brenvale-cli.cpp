// brenvale-cli FILE ...: the four result lines of each data file, as the window shows them.
#include "cli.h"

#include <analysis.h>
#include <cstdio>

int main(int argc, char** argv) {
    // The same arithmetic as the window's start-up, before any number is read.
    brenvale::ApplyArithmeticSettings();
    // Whole blocks are written at once; the buffer only has to hold one.
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const brenvale::cli::TParsed parsed = brenvale::cli::ParseOptions(argc, argv, stdout, stderr);
    const int status =
        parsed.options ? brenvale::cli::Run(*parsed.options, stdout, stderr) : parsed.exitStatus;
    // A write that failed before the last flush leaves only the stream's error mark.
    const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    return written ? status : brenvale::cli::ExitRefused;
}
