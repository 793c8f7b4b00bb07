// The program's options: the input is the arguments, one a line. Any of them
// give options or one line saying what is wrong.
#include "CommandLine.h"
#include "FuzzTarget.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::istringstream lines(fuzz::text(data, size));
    std::string line;
    while (std::getline(lines, line)) {
        args.push_back(line);
    }
    CommandLine options;
    std::string error;
    if (!parseCommandLine(args, options, error)) {
        fuzz::check(!error.empty() && error.find('\n') == std::string::npos,
                    "a refused command line does not say why on one line");
    } else {
        fuzz::check(options.window.width >= 160 && options.window.height >= 120, "a window too small was taken");
    }
    return 0;
}
