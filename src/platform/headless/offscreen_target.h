// A software-rendered picture in memory with a Renderer over it: the headless backend's screen,
// also used by tests and benchmarks. No SDL types leak from this header.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace ulvo {

class OffscreenTarget {
public:
    virtual ~OffscreenTarget() = default;
    // A width × height target; null with a reason in error when SDL cannot make one.
    static std::unique_ptr<OffscreenTarget> Create(int width, int height, std::string& error);
    virtual Renderer& renderer() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The pixel at (x, y) from the top-left as 0xRRGGBBAA.
    virtual uint32_t PixelAt(int x, int y) const = 0;
    // Every pixel as the surface holds it, row by row from the top-left (for comparing pictures).
    virtual std::vector<uint32_t> Pixels() const = 0;
};

}  // namespace ulvo
