#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Reads the frame just drawn back from the GL framebuffer and writes it as a PNG (rows put top
// first, alpha made opaque: a screenshot is what the screen shows).
class FrameCapture {
public:
    // Reads width x height RGBA pixels of the current read framebuffer (bottom row first).
    static void Read(int width, int height, std::vector<std::uint8_t>& rgba);
    // False (with the reason in `error`) when the file cannot be written.
    static bool WritePng(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgba, std::string& error);
};

} // namespace Engine
