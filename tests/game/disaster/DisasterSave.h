/*
 * SaveObject and LoadObject wrap the same SerializeAs call in a Body and hand it to PersistBody;
 * only the stream differs, empty for writing or built over saved bytes for reading.
 */
#pragma once
// Writes a runtime object in a saved body and reads it back as a new object of its class.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/Internal.h"
#include "object/PersistScope.h"

namespace DisasterTest {

class Body : public Object::SavedBody {
public:
    explicit Body(std::function<bool(IO::Stream&)> blocks) : m_blocks(std::move(blocks)) {}
    bool Serialize(IO::Stream& stream) override { return m_blocks(stream); }

private:
    std::function<bool(IO::Stream&)> m_blocks;
};

template <class T>
std::vector<uint8> SaveObject(T* object) {
    IO::MemoryStream out;
    Body body([&](IO::Stream& stream) {
        IO::Serializer s(stream, 0);
        Object::InternalBasePtr::SerializeAs(s, object, "object");
        // A serializer failure becomes a false result here, which Body::Serialize passes on to its
        // caller.
        return !s.HasFailed();
    });
    // ASSERT_TRUE needs a void function, so a failure is only recorded and the bytes are still
    // returned.
    EXPECT_TRUE(Object::PersistBody(out, body)) << out.GetError().str();
    return out.GetBytes();
}

template <class T>
std::unique_ptr<T> LoadObject(const std::vector<uint8>& bytes) {
    IO::MemoryStream in(bytes);
    // Captured by reference, so the pointer set inside the lambda is still here after PersistBody
    // returns.
    T* object = nullptr;
    Body body([&](IO::Stream& stream) {
        IO::Serializer s(stream, 0);
        Object::InternalBasePtr::SerializeAs(s, object, "object");
        return !s.HasFailed();
    });
    EXPECT_TRUE(Object::PersistBody(in, body)) << in.GetError().str();
    // The caller owns the result, which is null if reading set no object, so tests check it before
    // use.
    return std::unique_ptr<T>(object);
}

}  // namespace DisasterTest
