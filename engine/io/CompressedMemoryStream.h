#pragma once
// A compressed body held in a MemoryStream. Writing: Create, write, Close (the compressed bytes
// are then in GetMemoryStream()). Reading: fill GetMemoryStream(), Open, read, Close.
// The uncompressed data is itself a MemoryStream, so serializers run at memory speed. A large
// body packs and unpacks in pieces on several threads. Bodies are packed with zstd; the zlib
// bodies of earlier versions (whole or in pieces) still open.
#include <memory>

#include "io/MemoryStream.h"

namespace IO {

class CompressedMemoryStream : public MemoryStream {
public:
    CompressedMemoryStream();
    ~CompressedMemoryStream() override;

    // Starts a new body for writing.
    bool Create();
    // Decompresses the underlying stream for reading; false (and a failed stream) when the
    // compressed bytes are damaged.
    bool Open();
    // After writing, compresses into the underlying stream; after reading, releases nothing
    // but the open state. False when the stream failed, or the body is over MaxPlainBytes.
    bool Close();
    bool IsOpen() const { return m_open; }

    // The most a body may unpack to, set by what the largest map needs. A new town on our
    // largest map (512 cells a side) unpacks to 31 to 33 MB, nearly all of it land and cells,
    // which grow with the map's area: the largest map a terrain may make (672 a side) needs about
    // 57 MB. A town's people, buildings and goods add little beside that (three years of the
    // default start add a third of a megabyte). 128 MiB leaves more than twice the largest map
    // for a grown town. Open refuses a header claiming more as damaged, before the memory is
    // allocated and filled (a gigabyte claimed in a file of 135 KB took a gigabyte and seconds of
    // work before); Close refuses to pack a larger body, so no save is written that cannot load.
    static constexpr uint64 MaxPlainBytes = 128ull << 20;

    MemoryStream& GetMemoryStream() { return m_compressed; }
    const MemoryStream& GetMemoryStream() const { return m_compressed; }

private:
    bool OpenWhole(const uint8* data, size_t size);
    bool OpenPieces(const uint8* data, size_t size, bool zstd);
    void FailOpen(const System::String& why);

    MemoryStream m_compressed;
    bool m_open = false;
    // Where Close packs the pieces before joining them; kept for the next save.
    std::unique_ptr<uint8[]> m_scratch;
    size_t m_scratchSize = 0;
    // The codec's state for each thread, made on first use and kept for the next save or load.
    struct Contexts;
    std::unique_ptr<Contexts> m_contexts;
};

}  // namespace IO
