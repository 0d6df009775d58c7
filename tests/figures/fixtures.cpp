#include "tests/figures/fixtures.h"

#include <png.h>
#include <turbojpeg.h>

#include "text/width.h"

std::string png_file(int width, int height, const std::vector<unsigned char>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) return {};
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

std::string jpeg_file(int width, int height, const std::vector<unsigned char>& rgb) {
    tjhandle handle = tjInitCompress();
    unsigned char* data = nullptr;
    unsigned long size = 0;
    std::string bytes;
    if (tjCompress2(handle, rgb.data(), width, 0, height, TJPF_RGB, &data, &size, TJSAMP_444, 95, 0) == 0)
        bytes.assign(reinterpret_cast<const char*>(data), size);
    tjFree(data);
    tjDestroy(handle);
    return bytes;
}

std::vector<unsigned char> solid(int count, std::vector<unsigned char> colour) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < count; ++i) pixels.insert(pixels.end(), colour.begin(), colour.end());
    return pixels;
}

std::string visible_text(const std::string& row) {
    std::string text;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] != '\x1B') {
            text += row[i];
            continue;
        }
        if (i + 1 < row.size() && row[i + 1] == '[') {
            i += 2;
            while (i < row.size() && !(row[i] >= 0x40 && row[i] <= 0x7E)) ++i;
        }
    }
    return text;
}

std::vector<std::string> cells_of(const std::string& text) {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const int length = utf8_sequence(reinterpret_cast<const unsigned char*>(text.data() + i), text.size() - i, &c);
        const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 1;
        cells.push_back(text.substr(i, n));
        i += n;
    }
    return cells;
}
