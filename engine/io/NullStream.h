#pragma once
// The stream of the dependency pass: serializers walk their objects (to gather the resources
// they refer to) while nothing is read or written.
#include <cstring>

#include "io/Stream.h"

namespace IO {

class NullStream : public Stream {
public:
    explicit NullStream(Direction direction = Direction::Write, StreamKind kind = StreamKind::Dependency) : Stream(direction) {
        SetKind(kind);
        SetName("dependency pass");
    }
    bool ReadBytes(void* dst, size_t size) override {
        std::memset(dst, 0, size);
        return true;
    }
    bool WriteBytes(const void*, size_t) override { return true; }
    int64 GetPosition() const override { return 0; }
    bool SetPosition(int64 position) override { return position == 0; }
    int64 GetSize() const override { return 0; }
};

}  // namespace IO
