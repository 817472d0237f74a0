/*
 * Copies pixels out of OpenGL into a byte vector and encodes such a vector as a PNG. The two
 * functions share a layout: four bytes to a pixel, rows without padding, bottom row first.
 */
#include "platform/front/window/FrameCapture.h"
#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <stb/stb_image_write.h>

namespace Engine {

void FrameCapture::Read(int width, int height, std::vector<std::uint8_t>& rgba) {
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // Rows must come without padding, because `rgba` is sized for exactly width * 4 bytes a row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
}

bool FrameCapture::WritePng(const std::string& path, int width, int height,
                            const std::vector<std::uint8_t>& rgba, std::string& error) {
    // The size test keeps the row copies below inside `rgba`: a 2 x 2 frame needs 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no frame to write";
        return false;
    }
    // GL hands rows bottom first; PNG wants the top first.
    std::vector<std::uint8_t> flipped(rgba.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // With a height of 3, output row 0 is input row 2, and row 1 stays in place.
    for (int y = 0; y < height; ++y)
        std::copy_n(
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * stride),
            stride, flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(stride))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace Engine
