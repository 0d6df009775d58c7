#include "figures/image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <png.h>
#include <sys/stat.h>
#include <turbojpeg.h>

#include "files/file.h"
#include "files/open_file.h"
#include "files/path_name.h"
#include "text/fail.h"
#include "text/message_text.h"

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";

bool fits_the_limits(long width, long height, std::string* err) {
    if (width < 1 || height < 1) return fail(err, "the image has no pixels");
    if (width > kMaxFigureSide || height > kMaxFigureSide)
        return fail(err, "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                                  " pixels, more than " + std::to_string(kMaxFigureSide) + " on a side");
    return true;
}

// libpng's own image structure, freed whatever way the decoding ends.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
};

bool decode_png(std::string_view bytes, FigureImage& out, std::string* err) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
        return fail(err, std::string("not a readable PNG image: ") + png.image.message);
    if (!fits_the_limits(png.image.width, png.image.height, err)) return false;
    png.image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png.image));
    const png_color white = {255, 255, 255};
    if (!png_image_finish_read(&png.image, &white, rgb.data(), 0, nullptr))
        return fail(err, std::string("not a readable PNG image: ") + png.image.message);
    out.width = static_cast<int>(png.image.width);
    out.height = static_cast<int>(png.image.height);
    out.rgb = std::move(rgb);
    return true;
}

struct TurboJpegCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpeg = std::unique_ptr<void, TurboJpegCloser>;

bool decode_jpeg(std::string_view bytes, FigureImage& out, std::string* err) {
    const TurboJpeg jpeg(tjInitDecompress());
    if (!jpeg) return fail(err, std::string("the JPEG decoder cannot start: ") + tjGetErrorStr2(nullptr));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(jpeg.get(), data, bytes.size(), &width, &height, &subsampling, &colorspace) != 0)
        return fail(err, std::string("not a readable JPEG image: ") + tjGetErrorStr2(jpeg.get()));
    // A stream of tables alone passes for a header, with no picture to it.
    if (width < 1 || height < 1) return fail(err, "not a readable JPEG image: it holds no picture");
    if (!fits_the_limits(width, height, err)) return false;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // A progressive file with endless scans is the one way a small JPEG takes
    // unbounded time; a warning (a few stray bytes, a short last row) still draws.
    if (tjDecompress2(jpeg.get(), data, bytes.size(), rgb.data(), width, 0, height, TJPF_RGB,
                      TJFLAG_LIMITSCANS) != 0 &&
        tjGetErrorCode(jpeg.get()) != TJERR_WARNING)
        return fail(err, std::string("not a readable JPEG image: ") + tjGetErrorStr2(jpeg.get()));
    out.width = width;
    out.height = height;
    out.rgb = std::move(rgb);
    return true;
}

}  // namespace

bool decode_image(std::string_view bytes, FigureImage& image, std::string* err) {
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) return decode_png(bytes, image, err);
    if (bytes.substr(0, kJpegSignature.size()) == kJpegSignature) return decode_jpeg(bytes, image, err);
    return fail(err, "not a PNG or JPEG image");
}

bool locate_figure(const std::vector<std::string>& places, std::string& path, std::string* err) {
    std::string looked;
    for (std::size_t i = 0; i < places.size(); ++i) {
        struct stat st;
        if (stat(places[i].c_str(), &st) == 0) {
            path = places[i];
            return true;
        }
        if (errno != ENOENT && errno != ENOTDIR)
            return fail(err, "figure " + quoted_name(places[i]) + " cannot be read: " + std::strerror(errno));
        looked += (i == 0 ? "" : i + 1 == places.size() ? " and " : ", ") + quoted_name(places[i]);
    }
    if (places.empty()) return fail(err, "no place to look for the figure");
    return fail(err, "figure " + quoted_name(base_name(places.front())) + " not found: looked for " + looked);
}

bool load_image(const std::string& path, FigureImage& image, std::string* err) {
    const std::string cannot = "figure " + quoted_name(path) + " cannot be read: ";
    const std::string too_large = cannot + "larger than " + std::to_string(kMaxFigureFileBytes >> 20) + " MiB";
    // Asked first, so that a folder, a pipe or a device is named for what it is.
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return fail(err, cannot + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(err, cannot + "not a plain file");
    if (static_cast<unsigned long long>(st.st_size) > kMaxFigureFileBytes) return fail(err, too_large);
    File file;
    if (const Opened opened = open_positionable_file(path, false, file, nullptr); !opened)
        return fail(err, cannot + std::strerror(opened.error));
    // Read to the end, whatever the size said, and never past the limit: the file may
    // be growing under us.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        bytes.append(buffer, n);
        if (bytes.size() > kMaxFigureFileBytes) return fail(err, too_large);
    }
    if (std::ferror(file.get())) return fail(err, cannot + std::strerror(errno));
    std::string reason;
    if (!decode_image(bytes, image, &reason)) return fail(err, cannot + reason);
    return true;
}
