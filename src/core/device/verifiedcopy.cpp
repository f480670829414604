#include "verifiedcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tavo {

namespace {

constexpr size_t kChunk = 1 << 20;

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Closes the descriptor; false (errno set) when closing reported an error.
    bool reset() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Reads until the buffer is full or the file ends: the bytes read, -1 on error.
ssize_t readFully(int fd, char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += size_t(n);
    }
    return ssize_t(done);
}

bool writeFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

CopyResult failure(const QString& what) {
    return {false, what};
}

// Writes the whole source into the descriptor and makes it durable.
CopyResult writeCopy(int source, int target, std::vector<char>& buffer) {
    for (;;) {
        const ssize_t n = readFully(source, buffer.data(), buffer.size());
        if (n < 0)
            return failure(QStringLiteral("cannot read the source: ") + systemError());
        if (n == 0)
            break;
        if (!writeFully(target, buffer.data(), size_t(n)))
            return failure(QStringLiteral("cannot write: ") + systemError());
    }
    if (::fdatasync(target) != 0)
        return failure(QStringLiteral("cannot flush to the device: ") + systemError());
    // The copy is on the device now; its cached pages go, so that reading it back asks the
    // device rather than memory.
    ::posix_fadvise(target, 0, 0, POSIX_FADV_DONTNEED);
    return {true, {}};
}

// Reads the copy back and compares it with the source, byte for byte.
CopyResult compareCopy(int source, const QString& copy, std::vector<char>& buffer) {
    Fd back(::open(native(copy).constData(), O_RDONLY | O_CLOEXEC));
    if (back.get() < 0)
        return failure(QStringLiteral("cannot read the copy back: ") + systemError());
    ::posix_fadvise(back.get(), 0, 0, POSIX_FADV_DONTNEED);
    if (::lseek(source, 0, SEEK_SET) != 0)
        return failure(QStringLiteral("cannot read the source: ") + systemError());
    std::vector<char> other(buffer.size());
    for (;;) {
        const ssize_t a = readFully(source, buffer.data(), buffer.size());
        const ssize_t b = readFully(back.get(), other.data(), other.size());
        if (a < 0)
            return failure(QStringLiteral("cannot read the source: ") + systemError());
        if (b < 0)
            return failure(QStringLiteral("cannot read the copy back: ") + systemError());
        if (a != b || std::memcmp(buffer.data(), other.data(), size_t(a)) != 0)
            return failure(QStringLiteral("the copy read back differs from the source"));
        if (a == 0)
            return {true, {}};
    }
}

} // namespace

void flushFolder(const QString& folder) {
    Fd dir(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

bool VolumeIo::remove(const QString& path) {
    return ::unlink(native(path).constData()) == 0;
}

int VolumeIo::create(const QString& path) {
    // Whatever has the name (a leftover of an interrupted copy, a link) goes first, as itself:
    // the file is made anew and never written through a link.
    if (::unlink(native(path).constData()) != 0 && errno != ENOENT)
        return -1;
    return ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0644);
}

bool VolumeIo::rename(const QString& from, const QString& to, bool exclusive) {
    const QByteArray a = native(from), b = native(to);
    if (!exclusive)
        return ::rename(a.constData(), b.constData()) == 0;
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace rename: look first.
    if (::access(b.constData(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(a.constData(), b.constData()) == 0;
}

void VolumeIo::written(const QString&) {}

CopyResult verifiedCopy(const QString& source, const QString& folder, bool exclusive,
                        VolumeIo& io) {
    const QString name = QFileInfo(source).fileName();
    const QDir dir(folder);
    const QString target = dir.filePath(name);
    const QString partial = dir.filePath(u'.' + name + QStringLiteral(".part"));

    Fd input(::open(native(source).constData(), O_RDONLY | O_CLOEXEC));
    if (input.get() < 0)
        return failure(QStringLiteral("cannot read the source: ") + systemError());
    if (exclusive && QFileInfo::exists(target))
        return failure(QStringLiteral("a file of that name is still there"));

    Fd output(io.create(partial));
    if (output.get() < 0)
        return failure(QStringLiteral("cannot create: ") + systemError());
    std::vector<char> buffer(kChunk);
    CopyResult result = writeCopy(input.get(), output.get(), buffer);
    if (!output.reset() && result)
        result = failure(QStringLiteral("cannot write: ") + systemError());
    if (result) {
        io.written(partial);
        result = compareCopy(input.get(), partial, buffer);
    }
    if (result && !io.rename(partial, target, exclusive))
        result = failure(QStringLiteral("cannot name the copy: ") + systemError());
    if (!result)
        io.remove(partial);
    return result;
}

} // namespace tavo
