#include "platform/core/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bs {

namespace {
InputFile::Result problem(InputFile::Problem p, std::string why) {
    InputFile::Result r;
    r.problem = p;
    r.why = std::move(why);
    return r;
}

InputFile::Result unreadable(int err) {
    return problem(InputFile::Problem::Unreadable, std::string("cannot be read (") + std::strerror(err) + ")");
}

InputFile::Result tooLarge(std::size_t maxBytes) {
    return problem(InputFile::Problem::TooLarge, "is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB");
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

InputFile::Result InputFile::read(const std::string& path, bool noFollow, std::size_t maxBytes) {
    // Non-blocking, so that opening a pipe with no writer returns at once; the kind is then
    // checked on what was opened, not on the name, which may change in between.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0);
    Descriptor f{::open(path.c_str(), flags)};
    if (f.fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return problem(Problem::Missing, "does not exist");
        if (err == ELOOP && noFollow) return problem(Problem::NotRegular, "is a symbolic link, not a file");
        return unreadable(err);
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return unreadable(errno);
    if (S_ISDIR(st.st_mode)) return problem(Problem::Folder, "is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return problem(Problem::NotRegular, "is not a regular file");
    if (st.st_size > static_cast<off_t>(maxBytes)) return tooLarge(maxBytes);

    Result r;
    r.text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return unreadable(errno);
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (r.text.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge(maxBytes);
        r.text.append(buf, static_cast<std::size_t>(n));
    }
    return r;
}

}  // namespace bs
