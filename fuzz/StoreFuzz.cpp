// The progress store file: parsing and salvage of any bytes. What parses must
// survive being written and read again unchanged; salvage never fails.
#include "FuzzTarget.h"
#include "engine/KeyValueStore.h"

#include <map>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text(data, size);
    std::map<std::string, std::string> values;
    std::string error;
    if (engine::KeyValueStore::parse(text, values, error)) {
        std::map<std::string, std::string> again;
        fuzz::check(engine::KeyValueStore::parse(engine::KeyValueStore::serialize(values), again, error),
                    "a parsed store does not parse once written again");
        fuzz::check(again == values, "a parsed store changes when written again");
        fuzz::check(engine::KeyValueStore::salvage(text) == values, "salvage of a sound file loses entries");
    } else {
        fuzz::check(!error.empty(), "a refused store gives no reason");
    }
    engine::KeyValueStore::salvage(text);
    return 0;
}
