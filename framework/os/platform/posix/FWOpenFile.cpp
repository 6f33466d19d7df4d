// C streams are opened through open(2) so that O_CLOEXEC is set atomically for non-inheritable files.
#include "framework/os/FWFileSystem.h"

#include "framework/os/FWPath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

std::FILE* OpenFile(const std::string& path, const char* modeString, bool inheritable) {
    if (modeString == nullptr || modeString[0] == '\0') {
        errno = EINVAL;
        return nullptr;
    }
    const bool update = std::strchr(modeString, '+') != nullptr;
    int flags = 0;
    switch (modeString[0]) {
        case 'r': flags = update ? O_RDWR : O_RDONLY; break;
        case 'w': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
        case 'a': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
        default: errno = EINVAL; return nullptr;
    }
    if (std::strchr(modeString, 'x') != nullptr) flags |= O_EXCL;
    if (!inheritable) flags |= O_CLOEXEC;

    const int descriptor = ::open(LongPath(path).c_str(), flags, 0666);
    if (descriptor < 0) return nullptr;
    std::FILE* stream = ::fdopen(descriptor, modeString);
    if (stream == nullptr) {
        const int reason = errno;
        ::close(descriptor);
        errno = reason;
    }
    return stream;
}
