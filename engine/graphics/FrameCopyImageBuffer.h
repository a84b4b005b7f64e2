#pragma once
// An image buffer that takes a copy of the frame on screen (for screenshots).
#include "video/ImageBuffer.h"

namespace Graphics {

class FrameCopyImageBuffer : public Video::ImageBuffer {
public:
    // Copies the current frame into the buffer (created at the screen's size); false when
    // the buffer's size differs from the frame's or the backend cannot read it.
    bool CopyFrame();
};

}  // namespace Graphics
