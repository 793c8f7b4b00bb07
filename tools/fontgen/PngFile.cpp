/*
 * Saves a coverage image as an 8-bit RGBA PNG through libpng, one converted row at a time. The
 * file handle closes itself on every return, while the libpng structures are destroyed by hand on
 * each path.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace fontgen {

namespace {

struct FileCloser {
    // unique_ptr skips its deleter for a null pointer, so a failed fopen does not reach fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool writeWhitePng(const std::string& path, const Bitmap& alpha) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fprintf(stderr, "fontgen: out of memory writing %s\n", path.c_str());
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(alpha.width) * 4);
    // libpng reports errors by jumping back here. The row buffer is created before this point so
    // that the jump skips no constructor or destructor and the return still frees it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "fontgen: failed writing %s\n", path.c_str());
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(alpha.width), static_cast<png_uint_32>(alpha.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < alpha.height; ++y) {
        for (int x = 0; x < alpha.width; ++x) {
            png_byte* pixel = &row[static_cast<std::size_t>(x) * 4];
            // Colour stays white even where alpha is 0, so filtering at the edges brings in no
            // dark fringe.
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = alpha.at(x, y);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace fontgen
