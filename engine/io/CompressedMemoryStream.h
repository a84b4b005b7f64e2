#pragma once
// A zlib-compressed body held in a MemoryStream. Writing: Create, write, Close (the compressed
// bytes are then in GetMemoryStream()). Reading: fill GetMemoryStream(), Open, read, Close.
// The uncompressed data is itself a MemoryStream, so serializers run at memory speed.
#include "io/MemoryStream.h"

namespace IO {

class CompressedMemoryStream : public MemoryStream {
public:
    CompressedMemoryStream();

    // Starts a new body for writing.
    bool Create();
    // Decompresses the underlying stream for reading; false (and a failed stream) when the
    // compressed bytes are damaged.
    bool Open();
    // After writing, compresses into the underlying stream; after reading, releases nothing
    // but the open state. False when the stream failed.
    bool Close();
    bool IsOpen() const { return m_open; }

    MemoryStream& GetMemoryStream() { return m_compressed; }
    const MemoryStream& GetMemoryStream() const { return m_compressed; }

private:
    MemoryStream m_compressed;
    bool m_open = false;
};

}  // namespace IO
