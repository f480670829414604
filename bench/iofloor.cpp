// The I/O floor of a build's picture step: reads every BMP of a folder whole and writes, for
// each, a file of a raw picture's length (two bytes per pixel and the two-byte sum) into another
// folder. No decoding and no temporaries: what is left of a build's time beyond this is the
// tool's own work.
// Usage: iofloor BMP_FOLDER OUTPUT_FOLDER WIDTH HEIGHT
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool readAll(const std::string& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    buffer.resize(size_t(info.st_size));
    for (size_t done = 0; ok && done < buffer.size();) {
        const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
        ok = n > 0;
        done += ok ? size_t(n) : 0;
    }
    return ::close(fd) == 0 && ok;
}

bool writeAll(const std::string& path, const std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < buffer.size();) {
        const ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
        ok = n > 0;
        done += ok ? size_t(n) : 0;
    }
    return ::close(fd) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s BMP_FOLDER OUTPUT_FOLDER WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const std::string in = argv[1], out = argv[2];
    const size_t rawBytes = size_t(std::atol(argv[3])) * size_t(std::atol(argv[4])) * 2 + 2;
    ::mkdir(out.c_str(), 0755);
    DIR* dir = ::opendir(in.c_str());
    if (!dir) {
        std::perror(in.c_str());
        return 1;
    }
    std::vector<char> bmp, raw(rawBytes);
    int files = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".bmp") != 0)
            continue;
        if (!readAll(in + '/' + name, bmp) ||
            !writeAll(out + '/' + name.substr(0, name.size() - 4) + ".IMG", raw)) {
            std::perror(name.c_str());
            return 1;
        }
        // Touch what was read, as a converter must.
        raw[size_t(files) % raw.size()] = bmp[bmp.size() / 2];
        ++files;
    }
    ::closedir(dir);
    std::printf("%d pictures\n", files);
    return 0;
}
