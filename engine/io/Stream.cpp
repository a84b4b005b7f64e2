/*
 * Records a stream's first failure, prefixed with its name when it has one, and lets a short read
 * be given its field label later.
 */
#include "io/Stream.h"

namespace IO {

void Stream::Fail(const System::String& why) {
    if (m_failed) return;
    m_failed = true;
    m_error = m_name.IsEmpty() ? why : m_name + ": " + why;
}

void Stream::FailShortRead(int64 position, size_t size) {
    if (m_failed) return;
    // An unset limit is INT64_MAX, so the message then says data.
    bool pastBlock = m_readLimit < GetSize();
    Fail(System::String::Format("read of %zu bytes at offset %lld runs past the end of the %s", size,
                                static_cast<long long>(position), pastBlock ? "block" : "data"));
    m_shortRead = true;
}

void Stream::NameShortReadNow(const char* label) {
    m_shortRead = false;
    if (label && *label) m_error += System::String::Format(" (reading %s)", label);
}

}  // namespace IO
