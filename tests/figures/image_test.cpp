// A figure's file: found in the first place that has it, decoded from PNG or JPEG, and
// refused with a message that names it when it cannot be.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "figures/image.h"
#include "tests/figures/fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

const std::vector<unsigned char> kRed = {200, 30, 30, 255};
const std::vector<unsigned char> kClear = {0, 0, 0, 0};

std::vector<unsigned char> pixel(const FigureImage& image, int x, int y) {
    const auto at = image.rgb.begin() + (static_cast<long>(y) * image.width + x) * 3;
    return {at, at + 3};
}

TEST(DecodeImage, PngWithItsTransparentPartsLaidOnWhite) {
    // Left half red, right half transparent, 4 x 2.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) rgba.insert(rgba.end(), (x < 2 ? kRed : kClear).begin(), (x < 2 ? kRed : kClear).end());
    FigureImage image;
    std::string err;
    ASSERT_TRUE(decode_image(png_file(4, 2, rgba), image, &err)) << err;
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    ASSERT_EQ(image.rgb.size(), 4u * 2u * 3u);
    EXPECT_EQ(pixel(image, 0, 1), (std::vector<unsigned char>{200, 30, 30}));
    EXPECT_EQ(pixel(image, 3, 0), (std::vector<unsigned char>{255, 255, 255}));
}

TEST(DecodeImage, JpegWhateverTheFileIsCalled) {
    FigureImage image;
    std::string err;
    ASSERT_TRUE(decode_image(jpeg_file(16, 8, solid(16 * 8, {20, 40, 220})), image, &err)) << err;
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
    const std::vector<unsigned char> p = pixel(image, 9, 5);
    // JPEG is lossy: near the colour, not exactly it.
    EXPECT_NEAR(p[0], 20, 8);
    EXPECT_NEAR(p[1], 40, 8);
    EXPECT_NEAR(p[2], 220, 8);
}

TEST(DecodeImage, BytesThatAreNoFigureSayWhy) {
    const std::string png = png_file(8, 8, solid(64, kRed));
    const std::string jpeg = jpeg_file(8, 8, solid(64, {1, 2, 3}));
    struct Case {
        std::string bytes, reason_starts;
    };
    const std::vector<Case> cases = {
        {"", "not a PNG or JPEG image"},
        {"GIF89a\x01\x00\x01\x00", "not a PNG or JPEG image"},
        {"\x89PNG\r\n", "not a PNG or JPEG image"},  // too short to be a PNG's signature
        {png.substr(0, 40), "not a readable PNG image: "},
        {png.substr(0, 8) + std::string(64, 'x'), "not a readable PNG image: "},
        {jpeg.substr(0, 3) + std::string(64, 'x'), "not a readable JPEG image: "},
        {jpeg.substr(0, 20), "not a readable JPEG image: "},
        {png_file(kMaxFigureSide + 1, 1, solid(kMaxFigureSide + 1, kRed)),
         "the image is 4097 x 1 pixels, more than 4096 on a side"},
    };
    for (const Case& c : cases) {
        FigureImage image;
        std::string err;
        EXPECT_FALSE(decode_image(c.bytes, image, &err)) << c.reason_starts;
        EXPECT_EQ(err.rfind(c.reason_starts, 0), 0u) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    }
}

TEST(LocateFigure, TheFirstPlaceThatHasIt) {
    TempDir dir;
    mkdir(dir.file("figures").c_str(), 0755);
    const std::vector<std::string> places = {dir.file("circuit-1.png"), dir.file("figures/circuit-1.png")};
    std::string path, err;

    EXPECT_FALSE(locate_figure(places, path, &err));
    EXPECT_EQ(err, "figure `circuit-1.png' not found: looked for `" + places[0] + "' and `" + places[1] + "'");

    write_file(places[1], "in the folder");
    ASSERT_TRUE(locate_figure(places, path, &err)) << err;
    EXPECT_EQ(path, places[1]);

    write_file(places[0], "beside the pool");
    ASSERT_TRUE(locate_figure(places, path, &err)) << err;
    EXPECT_EQ(path, places[0]);
}

TEST(LocateFigure, AFileWhereTheFolderShouldBeCountsAsNoFigureThere) {
    TempDir dir;
    write_file(dir.file("figures"), "a file, not a folder");
    const std::vector<std::string> places = {dir.file("OHM01.png"), dir.file("figures/OHM01.png")};
    std::string path, err;
    EXPECT_FALSE(locate_figure(places, path, &err));
    EXPECT_EQ(err, "figure `OHM01.png' not found: looked for `" + places[0] + "' and `" + places[1] + "'");
}

TEST(LoadImage, ReadsAndDecodesOrNamesTheFile) {
    TempDir dir;
    write_file(dir.file("good.png"), png_file(3, 5, solid(15, kRed)));
    write_file(dir.file("bad.png"), "this is text, not a picture\n");
    mkdir(dir.file("folder.png").c_str(), 0755);
    FigureImage image;
    std::string err;
    ASSERT_TRUE(load_image(dir.file("good.png"), image, &err)) << err;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 5);

    struct Case {
        std::string name, message;
    };
    for (const Case& c : {Case{"bad.png", "not a PNG or JPEG image"}, Case{"folder.png", "not a plain file"},
                          Case{"gone.png", "No such file or directory"}}) {
        EXPECT_FALSE(load_image(dir.file(c.name), image, &err)) << c.name;
        EXPECT_EQ(err, "figure `" + dir.file(c.name) + "' cannot be read: " + c.message);
    }
}

TEST(LoadImage, APipeIsRefusedWithoutWaitingForAWriter) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe.png").c_str(), 0600), 0);
    FigureImage image;
    std::string err;
    EXPECT_FALSE(load_image(dir.file("pipe.png"), image, &err));
    EXPECT_EQ(err, "figure `" + dir.file("pipe.png") + "' cannot be read: not a plain file");
}

}  // namespace
