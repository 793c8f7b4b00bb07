// Bitmap font descriptions: any bytes give a font or a reason.
#include "FuzzTarget.h"
#include "engine/BitmapFont.h"
#include "engine/Ref.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    engine::BitmapFont* font = engine::BitmapFont::loadFromText(fuzz::text(data, size), "fuzz/font.fnt", error);
    fuzz::check(font || !error.empty(), "a refused font gives no reason");
    engine::AutoreleasePool::current().drain();
    return 0;
}
