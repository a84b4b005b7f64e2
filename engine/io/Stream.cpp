#include "io/Stream.h"

namespace IO {

void Stream::Fail(const System::String& why) {
    if (m_failed) return;
    m_failed = true;
    m_error = m_name.IsEmpty() ? why : m_name + ": " + why;
}

}  // namespace IO
