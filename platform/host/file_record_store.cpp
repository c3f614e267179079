/*
 * Keeps the learner record in one file through POSIX calls. The record and the exchange file
 * beside it share two paths: writeFileWhole replaces a file in one step, and readWholeFile reads
 * one up to a limit. Failures come back as text made from errno, and a file that does not exist is
 * told apart by an empty problem.
 */
#include "platform/host/file_record_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/learning/record_format.h"

namespace huruf {

namespace {

constexpr const char* kExchangeName = "huruf-progress.huruf";

// "a" gives ".", "/a" gives "/", and "/x/y" gives "/x".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Must be called before any other system call can change errno, hence ahead of close and unlink
// below.
std::string reason() { return std::strerror(errno); }

// Makes `folder` and those above it.
bool makeFolders(const std::string& folder) {
    // Starts at 1 so that a leading slash is not taken for a folder with no name: "/a/b" makes
    // "/a", then "/a/b".
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// write may take fewer bytes than asked, so the rest is offered again. A result of zero counts as
// failure, or the loop might never end.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes.remove_prefix(std::size_t(wrote));
    }
    return true;
}

// lstat does not follow links, so a dangling link still counts as a name in use.
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& problem) {
    const std::string folder = folderOf(path);
    if (!makeFolders(folder)) {
        problem = "cannot make the folder " + folder + ": " + reason();
        return false;
    }
    // In the same folder, so the rename stays within one file system and replaces the old file in
    // one step.
    const std::string temporary = path + ".writing";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = reason();
        return false;
    }
    // Flushed before the rename; otherwise the new name could reach the disk ahead of its bytes.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!written) problem = reason();
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // When the writing failed, the reason is already kept, and errno may have changed since.
        if (written) problem = reason();
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is on the disk once the folder is.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so trouble with the folder is not reported as a
    // failed write.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t largest, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file leaves `problem` untouched, so callers pass it in empty.
        if (errno != ENOENT) problem = reason();
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = reason();
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        // The result can exceed `largest` by up to one buffer, which is how a caller can tell the
        // file was too big.
        bytes.append(buffer, std::size_t(got));
        // A file past the largest record is read no further: its start tells it is not one.
        if (bytes.size() > largest) break;
    }
    ::close(fd);
    return bytes;
}

FileRecordStore::FileRecordStore(std::string path) : m_path(std::move(path)) {}

std::string FileRecordStore::windowPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only an absolute path is taken; an unset, empty or relative one falls through to HOME.
    if (data && data[0] == '/') return std::string(data) + "/huruf/record.huruf";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/huruf/record.huruf";
    return {};
}

std::optional<std::string> FileRecordStore::read(std::string& problem) {
    return readWholeFile(m_path, learning::kLargestRecordBytes, problem);
}

bool FileRecordStore::write(std::string_view bytes, std::string& problem) { return writeFileWhole(m_path, bytes, problem); }

// A write cut short can leave its temporary file behind with record bytes in it, so that goes too.
void FileRecordStore::erase() {
    ::unlink(m_path.c_str());
    ::unlink((m_path + ".writing").c_str());
}

std::string FileRecordStore::setAside() {
    std::string aside;
    // rename would replace an existing file, so the first free number is sought and earlier copies
    // stay.
    for (int n = 1;; ++n) {
        aside = m_path + ".set-aside-" + std::to_string(n);
        if (!exists(aside)) break;
    }
    if (::rename(m_path.c_str(), aside.c_str()) != 0) return m_path + " (it could not be renamed: " + reason() + ")";
    return aside;
}

std::string FileRecordStore::exchangePath() const { return folderOf(m_path) + "/" + kExchangeName; }

// `where` receives the path on success and the reason on failure.
bool FileRecordStore::exportFile(std::string_view bytes, std::string& where) {
    const std::string path = exchangePath();
    std::string problem;
    if (!writeFileWhole(path, bytes, problem)) {
        where = problem;
        return false;
    }
    where = path;
    return true;
}

// `take` is called once, before this returns, whether or not there are bytes.
void FileRecordStore::askImport(ImportTaker take) {
    const std::string path = exchangePath();
    std::string problem;
    std::optional<std::string> bytes = readWholeFile(path, learning::kLargestRecordBytes, problem);
    if (!bytes && problem.empty()) problem = "put the file to import at " + path;
    take(std::move(bytes), problem);
}

}  // namespace huruf
