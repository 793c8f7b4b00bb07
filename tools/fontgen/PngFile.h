// Writes a font page: white RGBA whose alpha is the coverage, so the game can
// tint the text with any colour.
#pragma once

#include <string>

#include "Bitmap.h"

namespace fontgen {

/// Returns false (and prints why) when the file cannot be written.
bool writeWhitePng(const std::string& path, const Bitmap& alpha);

}  // namespace fontgen
