// The host's resolution codes and the picture sizes they stand for. Every code and every size
// occurs once, so the table is searched both ways: a size without a code reads as -1, a code
// without a size (3, 6, 9, 12, 38 and any other) is sent to the device as (-1, -1).
#pragma once

#include <array>
#include <cstdint>

namespace keldan::config {

struct PictureSize {
    int64_t width = -1;
    int64_t height = -1;
    friend constexpr bool operator==(const PictureSize&, const PictureSize&) = default;
};

struct Resolution {
    int32_t code;
    PictureSize size;
};

inline constexpr int32_t kNoResolutionCode = -1;
inline constexpr PictureSize kNoPictureSize{-1, -1};

// clang-format off
inline constexpr std::array<Resolution, 56> ResolutionTable{{
    {1, {704, 576}},    {2, {704, 480}},    {4, {352, 576}},    {5, {352, 480}},
    {7, {704, 288}},    {8, {704, 240}},    {10, {352, 288}},   {11, {352, 240}},
    {13, {176, 144}},   {14, {176, 120}},   {15, {640, 480}},   {16, {320, 240}},
    {17, {480, 480}},   {18, {160, 128}},   {19, {800, 592}},   {20, {1024, 768}},
    {21, {1280, 800}},  {22, {1280, 1024}}, {23, {1600, 1024}}, {24, {1600, 1200}},
    {25, {1920, 1200}}, {26, {240, 192}},   {27, {1280, 720}},  {28, {1920, 1080}},
    {29, {1280, 960}},  {30, {1872, 1408}}, {31, {3744, 1408}}, {32, {2048, 1536}},
    {33, {2432, 2050}}, {34, {1216, 1024}}, {35, {1408, 1024}}, {36, {3296, 2472}},
    {37, {2560, 1920}}, {39, {960, 576}},   {40, {960, 480}},   {41, {960, 720}},
    {42, {640, 360}},   {43, {320, 180}},   {44, {160, 90}},    {45, {960, 540}},
    {46, {640, 352}},   {47, {640, 400}},   {48, {320, 192}},   {49, {320, 176}},
    {50, {800, 600}},   {51, {2560, 1440}}, {52, {2304, 1296}}, {53, {2592, 1520}},
    {54, {4000, 3000}}, {55, {2880, 2880}}, {56, {2880, 2160}}, {57, {2688, 1520}},
    {58, {2592, 1944}}, {59, {3072, 1728}}, {60, {3072, 2048}}, {61, {3840, 2160}},
}};
// clang-format on

// The code of a picture size, -1 when the table has none.
constexpr int32_t resolutionCodeOf(int64_t width, int64_t height) {
    for (const Resolution& entry : ResolutionTable) {
        if (entry.size == PictureSize{width, height}) return entry.code;
    }
    return kNoResolutionCode;
}

// The picture size of a code, (-1, -1) when the table has none.
constexpr PictureSize pictureSizeOf(int64_t code) {
    for (const Resolution& entry : ResolutionTable) {
        if (entry.code == code) return entry.size;
    }
    return kNoPictureSize;
}

namespace detail {

constexpr bool resolutionsAreUnique() {
    for (size_t i = 0; i < ResolutionTable.size(); ++i) {
        for (size_t j = i + 1; j < ResolutionTable.size(); ++j) {
            if (ResolutionTable[i].code == ResolutionTable[j].code) return false;
            if (ResolutionTable[i].size == ResolutionTable[j].size) return false;
        }
    }
    return true;
}

}  // namespace detail

static_assert(detail::resolutionsAreUnique(), "every code and every size occurs once");

}  // namespace keldan::config
