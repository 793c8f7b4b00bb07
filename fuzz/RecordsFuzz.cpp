// The achievements and scores file: parsing and salvage of any bytes.
#include "FuzzTarget.h"
#include "LocalRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text(data, size);
    services::LocalRecords::Data parsed;
    std::string error;
    // Runs before parse() and whatever its verdict, so salvage also meets text that parse()
    // refuses.
    const services::LocalRecords::Data salvaged = services::LocalRecords::salvage(text);
    if (services::LocalRecords::parse(text, parsed, error)) {
        services::LocalRecords::Data again;
        // Compares parsed data rather than text, so the written form may differ from the input as
        // long as the same unlocks and scores come back.
        fuzz::check(services::LocalRecords::parse(services::LocalRecords::serialize(parsed), again, error),
                    "parsed records do not parse once written again");
        fuzz::check(again.unlocked == parsed.unlocked && again.bestScores == parsed.bestScores,
                    "parsed records change when written again");
        // Where parsing succeeds, salvage must give exactly the same entries.
        fuzz::check(salvaged.unlocked == parsed.unlocked && salvaged.bestScores == parsed.bestScores,
                    "salvage of a sound records file loses entries");
    }
    return 0;
}
