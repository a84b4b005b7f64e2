/*
 * Runs the file stream against real files in a temporary directory. One test writes nested
 * versioned blocks, then reopens the file and checks its exact size and every value. The other
 * checks that a path which can't be opened leaves a failed stream, and that the error for a
 * missing file names it.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "io/FileStream.h"
#include "io/Serializer.h"
#include "io/TextReader.h"

using IO::FileStream;
using IO::Serializer;

// Blocks larger than the write buffer make the length patch seek back over flushed data.
TEST(FileStream, NestedBlocksAcrossBufferFlushesRoundTrip) {
    TempDir dir;
    std::string path = dir / "body.bin";
    constexpr int32 Blocks = 5, PerBlock = 40000;
    {
        // Leaving the enclosing scope ends the outer block and then the stream, so the file is
        // complete before it is opened for reading.
        FileStream out(path, IO::Direction::Write);
        ASSERT_TRUE(out.IsOpen());
        Serializer outer(out, 9);
        for (int32 b = 0; b < Blocks; ++b) {
            Serializer inner(out, b);
            int32 count = PerBlock;
            inner.SerializeCount(count, nullptr, 4);
            for (int32 i = 0; i < PerBlock; ++i) {
                int32 v = b * PerBlock + i;
                inner.Serialize(v);
            }
        }
    }
    FileStream in(path, IO::Direction::Read);
    ASSERT_FALSE(in.HasFailed()) << in.GetError().c_str();
    // Eight bytes of header per block and four per count: 8 + 5 * (8 + 4 + 160000) = 800068.
    EXPECT_EQ(in.GetSize(), 8 + Blocks * (8 + 4 + PerBlock * 4));
    {
        Serializer outer(in, 9);
        EXPECT_EQ(outer.GetVersion(), 9);
        for (int32 b = 0; b < Blocks; ++b) {
            // The version read back is b, not the 0 passed here: when reading, it comes from the
            // file.
            Serializer inner(in, 0);
            EXPECT_EQ(inner.GetVersion(), b);
            int32 count = 0;
            ASSERT_TRUE(inner.SerializeCount(count, nullptr, 4));
            ASSERT_EQ(count, PerBlock);
            for (int32 i = 0; i < count; ++i) {
                int32 v = -1;
                inner.Serialize(v);
                ASSERT_EQ(v, b * PerBlock + i);
            }
        }
    }
    EXPECT_FALSE(in.HasFailed()) << in.GetError().c_str();
}

TEST(FileStream, MissingFilesNameThePath) {
    TempDir dir;
    FileStream in(dir / "absent.bin", IO::Direction::Read);
    EXPECT_FALSE(in.IsOpen());
    EXPECT_TRUE(in.HasFailed());
    EXPECT_NE(in.GetError().Find("absent.bin"), -1);
    // Starts non-zero to show that a failed read zeroes the caller's buffer.
    int32 v = 7;
    EXPECT_FALSE(in.ReadBytes(&v, sizeof(v)));
    EXPECT_EQ(v, 0);

    FileStream out(dir / "no/such/dir/x.bin", IO::Direction::Write);
    EXPECT_TRUE(out.HasFailed());
    EXPECT_FALSE(out.Close());

    System::String error;
    EXPECT_FALSE(IO::TextDocument::Load(dir / "absent.rsc", error));
    EXPECT_NE(error.Find("absent.rsc"), -1) << error.c_str();
}
