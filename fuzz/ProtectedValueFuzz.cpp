// Protected values read back from store entries a player may have edited:
// the input is the count record and then the element records, one a line.
// Reading and decoding (as a text and as an integer) must never go wrong.
#include "FuzzTarget.h"
#include "engine/KeyValueStore.h"
#include "progress/asdfefdfeadfe.h"

#include <unistd.h>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {
constexpr const char* kName = "fuzzed value";

engine::KeyValueStore& store() {
    static const bool once = [] {
        const auto folder = std::filesystem::temp_directory_path() / ("bw-fuzz-" + std::to_string(::getpid()));
        engine::KeyValueStore::setDataDirectory(folder.string());
        return true;
    }();
    (void)once;
    return engine::KeyValueStore::instance();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::KeyValueStore& kv = store();
    std::istringstream lines(fuzz::text(data, size));
    std::string line;
    std::vector<std::string> keys;
    for (int index = -1; std::getline(lines, line) && index < adf::asdfefdfeadfe::kLongestStoredText + 2; ++index) {
        keys.push_back(index < 0 ? adf::asdfefdfeadfe::countKey(kName) : adf::asdfefdfeadfe::elementKey(kName, index));
        kv.setString(keys.back(), line);
    }

    adf::asdfefdfeadfe whole, salvaged;
    whole.arlsdfefjfr(kName);
    std::vector<std::size_t> lost;
    salvaged.arlsdfefjfr(kName, lost);
    for (const adf::asdfefdfeadfe* value : {&whole, &salvaged}) {
        fuzz::check(value->size() <= static_cast<std::size_t>(adf::asdfefdfeadfe::kLongestStoredText),
                    "a stored text longer than any the game writes was read");
        std::vector<char> out(value->size() + 1);
        value->alsdfefjfr6(out.data(), true);
        int number = 0;
        value->alsdfefjfr6(number);
    }
    for (std::size_t position : lost) {
        fuzz::check(position < salvaged.size(), "a lost position outside the text");
    }
    for (const std::string& key : keys) {
        kv.remove(key);
    }
    return 0;
}
