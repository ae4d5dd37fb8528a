// SPDX-License-Identifier: Apache-2.0
// Turns a 1-bit raster into an 8-bit grey image that the readers take.
#pragma once

#include "host/readers/GrayImage.h"

#include <cstdint>

namespace svx::test {

// 8 bits per pixel, row-major, 0 = black, 255 = white.
using GrayImage = host::GrayImage;

// Unpacks a raster of the plug-in's format (1 = light, 0 = dark, most significant bit
// leftmost, rows stride bytes apart) and scales every pixel to scale x scale.
GrayImage unpackRaster(const std::uint8_t* data, int width, int height, int stride, int scale = 1);

} // namespace svx::test
