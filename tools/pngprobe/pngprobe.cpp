// Reads a screenshot and prints what end-to-end tests ask of its pixels:
//   pngprobe FILE size                 -> "W H"
//   pngprobe FILE mean X Y W H         -> "R G B" (mean of the rectangle, 0..255,
//                                          y counted from the top of the picture)
//   pngprobe FILE count X Y W H LEVEL -> "N" (pixels of the rectangle whose
//                                          three channels all reach LEVEL)
//   pngprobe FILE diff OTHER           -> "MAXDIFF COUNT" (largest channel
//                                          difference and pixels that differ)
//   pngprobe FILE cells OTHER N        -> "MAXDIFF" (both pictures cut into N x N
//                                          cells: the largest difference of a
//                                          cell's mean channel between them, so
//                                          a few moving fish hardly count)
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

bool load(const char* path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "pngprobe: cannot read %s: %s\n", path, image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "pngprobe: cannot decode %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

int usage() {
    std::fputs("usage: pngprobe FILE size | mean X Y W H | count X Y W H LEVEL | diff OTHER | cells OTHER N\n", stderr);
    return 2;
}

bool inside(const Picture& picture, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > picture.width || y + h > picture.height) {
        std::fprintf(stderr, "pngprobe: rectangle outside the %dx%d picture\n", picture.width, picture.height);
        return false;
    }
    return true;
}

int mean(const Picture& picture, int x, int y, int w, int h) {
    if (!inside(picture, x, y, w, h)) {
        return 2;
    }
    double sum[3] = {0, 0, 0};
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            const unsigned char* pixel = &picture.rgba[(static_cast<size_t>(row) * picture.width + column) * 4];
            for (int channel = 0; channel < 3; ++channel) {
                sum[channel] += pixel[channel];
            }
        }
    }
    double count = static_cast<double>(w) * h;
    std::printf("%d %d %d\n", static_cast<int>(sum[0] / count + 0.5), static_cast<int>(sum[1] / count + 0.5),
                static_cast<int>(sum[2] / count + 0.5));
    return 0;
}

// Light pixels, such as a white title's, counted: their number grows with
// the area the title covers.
int count(const Picture& picture, int x, int y, int w, int h, int level) {
    if (!inside(picture, x, y, w, h)) {
        return 2;
    }
    long light = 0;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            const unsigned char* pixel = &picture.rgba[(static_cast<size_t>(row) * picture.width + column) * 4];
            light += pixel[0] >= level && pixel[1] >= level && pixel[2] >= level ? 1 : 0;
        }
    }
    std::printf("%ld\n", light);
    return 0;
}

int diff(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "pngprobe: sizes differ (%dx%d and %dx%d)\n", a.width, a.height, b.width, b.height);
        return 2;
    }
    int largest = 0;
    long differing = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int pixelLargest = 0;
        for (int channel = 0; channel < 4; ++channel) {
            pixelLargest = std::max(pixelLargest, std::abs(a.rgba[i + channel] - b.rgba[i + channel]));
        }
        largest = std::max(largest, pixelLargest);
        differing += pixelLargest > 0 ? 1 : 0;
    }
    std::printf("%d %ld\n", largest, differing);
    return 0;
}

int cells(const Picture& a, const Picture& b, int n) {
    if (a.width != b.width || a.height != b.height || n <= 0 || n > a.width || n > a.height) {
        std::fprintf(stderr, "pngprobe: sizes differ (%dx%d and %dx%d) or bad cell count %d\n", a.width, a.height,
                     b.width, b.height, n);
        return 2;
    }
    double largest = 0;
    for (int cy = 0; cy < n; ++cy) {
        for (int cx = 0; cx < n; ++cx) {
            const int x0 = cx * a.width / n, x1 = (cx + 1) * a.width / n;
            const int y0 = cy * a.height / n, y1 = (cy + 1) * a.height / n;
            double sum[3] = {0, 0, 0};
            for (int row = y0; row < y1; ++row) {
                for (int column = x0; column < x1; ++column) {
                    const size_t at = (static_cast<size_t>(row) * a.width + column) * 4;
                    for (int channel = 0; channel < 3; ++channel) {
                        sum[channel] += a.rgba[at + channel] - b.rgba[at + channel];
                    }
                }
            }
            const double count = static_cast<double>(x1 - x0) * (y1 - y0);
            for (double channel : sum) {
                largest = std::max(largest, std::abs(channel) / count);
            }
        }
    }
    std::printf("%d\n", static_cast<int>(largest + 0.5));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage();
    }
    Picture picture;
    if (!load(argv[1], picture)) {
        return 2;
    }
    std::string command = argv[2];
    if (command == "size" && argc == 3) {
        std::printf("%d %d\n", picture.width, picture.height);
        return 0;
    }
    if (command == "mean" && argc == 7) {
        return mean(picture, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    }
    if (command == "count" && argc == 8) {
        return count(picture, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                     std::atoi(argv[7]));
    }
    if (command == "cells" && argc == 5) {
        Picture other;
        return load(argv[3], other) ? cells(picture, other, std::atoi(argv[4])) : 2;
    }
    if (command == "diff" && argc == 4) {
        Picture other;
        return load(argv[3], other) ? diff(picture, other) : 2;
    }
    return usage();
}
