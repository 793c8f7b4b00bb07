// Input scripts: any bytes give actions or the line that is wrong.
#include "FuzzTarget.h"
#include "engine/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<engine::ScriptedInput> script;
    std::string error;
    if (!engine::parseInputScript(fuzz::text(data, size), script, error)) {
        fuzz::check(error.rfind("line ", 0) == 0, "a refused script does not name its line");
        fuzz::check(script.empty(), "a refused script left actions behind");
    }
    return 0;
}
