/*
 * Checks the paths a pack uses and builds the functions that fetch its files. A source takes a
 * relative path and answers with a PackFile whose status tells success from each kind of failure,
 * and describeFailure turns that status into a message. The folder source resolves links and
 * checks the real location before it reads; the other two wrap a caller's reader and add the size
 * limit. pathProblem looks at the text alone, and the sources do not call it.
 */
#include "platform/content/pack_files.h"

#include <algorithm>
#include <fstream>

#include "platform/content/load_limits.h"

namespace huruf::content {

namespace fs = std::filesystem;

std::optional<std::string> pathProblem(std::string_view path) {
    if (path.empty()) return "path is empty";
    if (path.find('\0') != std::string_view::npos) return "path contains a NUL character";
    if (path.find('\\') != std::string_view::npos) return "path contains a backslash; use \"/\"";
    if (path.front() == '/') return "path is absolute; it must be relative to the pack's folder";
    // A path ending in "/.." passes this line and is refused by the loop below.
    if (path.back() == '/' || path == "." || path.ends_with("/.")) return "path names a folder";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // Whole segments are compared, so "a..b" is a valid name. "a/../b" is refused at its
        // second segment, even though it would lead back inside the folder.
        if (path.substr(start, end - start) == "..") return "path leaves the pack's folder";
        start = end + 1;
    }
    return std::nullopt;
}

namespace {

bool isInside(const fs::path& folder, const fs::path& file) {
    // Compares path components, not characters: "/x/packs/f" is not inside "/x/pack", because
    // "packs" differs from "pack". Both paths must already be resolved, and the folder does not
    // count as inside itself.
    auto [f, p] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return f == folder.end() && p != file.end();
}

}  // namespace

PackFileSource folderSource(const fs::path& folder) {
    std::error_code ec;
    fs::path base = fs::canonical(folder, ec);
    // canonical fails for a folder that does not exist; the fallback still gives a usable base,
    // and the trouble shows up when a file is asked for.
    if (ec) base = fs::absolute(folder, ec).lexically_normal();
    return [base](const std::string& relativePath) {
        PackFile result;
        std::error_code error;
        fs::path full = base / relativePath;
        // status follows links, so it describes the target, and a link that leads nowhere ends up
        // in the branch below.
        fs::file_status status = fs::status(full, error);
        if (error || !fs::exists(status)) {
            // A link that leads nowhere is there, but cannot be followed.
            std::error_code linkError;
            const bool isLink = fs::is_symlink(fs::symlink_status(full, linkError));
            result.status = !isLink ? PackFile::Status::Missing
                            : error == std::errc::too_many_symbolic_link_levels ? PackFile::Status::LinkLoop
                                                                                : PackFile::Status::BrokenLink;
            return result;
        }
        // With links resolved, the inside test judges where the file really is. A link to another
        // file within the folder is therefore accepted.
        fs::path real = fs::canonical(full, error);
        if (error) {
            result.status = PackFile::Status::Unreadable;
            return result;
        }
        // Must come before isInside, which is false for the folder itself and would have it
        // reported as Outside.
        if (real == base) {
            result.status = PackFile::Status::NotAFile;
            return result;
        }
        if (!isInside(base, real)) {
            result.status = PackFile::Status::Outside;
            return result;
        }
        // Tested before opening, since opening something like a named pipe could block.
        if (!fs::is_regular_file(status)) {
            result.status = PackFile::Status::NotAFile;
            return result;
        }
        auto size = fs::file_size(real, error);
        if (error) {
            result.status = PackFile::Status::Unreadable;
            return result;
        }
        // Checked before the buffer is sized, so an oversized file costs no memory.
        if (size > kMaxFileBytes) {
            result.status = PackFile::Status::TooLarge;
            return result;
        }
        std::ifstream in(real, std::ios::binary);
        if (!in) {
            result.status = PackFile::Status::Unreadable;
            return result;
        }
        result.bytes.resize(static_cast<std::size_t>(size));
        in.read(result.bytes.data(), static_cast<std::streamsize>(size));
        // The file may have shrunk since it was measured; this keeps just the bytes that arrived.
        // Such a short read sets eof and fail but not bad, so it still counts as Ok.
        result.bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad()) {
            result.status = PackFile::Status::Unreadable;
            return result;
        }
        result.status = PackFile::Status::Ok;
        result.resolvedPath = real.string();
        return result;
    };
}

PackFileSource readerSource(const PackFileReader& reader) {
    // The reader is captured by reference and must outlive the returned source.
    return [&reader](const std::string& relativePath) {
        PackFile result;
        std::optional<std::string> bytes = reader(relativePath);
        if (!bytes) {
            result.status = PackFile::Status::Missing;
        } else if (bytes->size() > kMaxFileBytes) {
            result.status = PackFile::Status::TooLarge;
        } else {
            result.status = PackFile::Status::Ok;
            result.bytes = std::move(*bytes);
        }
        return result;
    };
}

PackFileSource lastingSource(const LastingFileReader& reader) {
    // Here too the reader is held by reference. The result refers to the reader's bytes without
    // copying them, so they must stay in place while the result is in use.
    return [&reader](const std::string& relativePath) {
        PackFile result;
        std::optional<std::string_view> bytes = reader(relativePath);
        if (!bytes) {
            result.status = PackFile::Status::Missing;
        } else if (bytes->size() > kMaxFileBytes) {
            result.status = PackFile::Status::TooLarge;
        } else {
            result.status = PackFile::Status::Ok;
            // A view of an empty file still needs a non-null pointer to be told from no view.
            result.lasting = bytes->data() ? *bytes : std::string_view("", 0);
        }
        return result;
    };
}

std::string describeFailure(const PackFile& file, const std::string& path) {
    std::string quoted = "file \"" + path + "\"";
    switch (file.status) {
        case PackFile::Status::Ok: return quoted + " is fine";
        case PackFile::Status::Missing: return quoted + " is missing";
        case PackFile::Status::Unreadable: return quoted + " is unreadable";
        case PackFile::Status::NotAFile: return quoted + " is not a regular file";
        // The figure is written out here and has to change together with kMaxFileBytes.
        case PackFile::Status::TooLarge: return quoted + " is larger than 64 MiB";
        case PackFile::Status::Outside: return quoted + " leaves the pack's folder through a link";
        case PackFile::Status::LinkLoop: return quoted + " is a link that leads back to itself";
        case PackFile::Status::BrokenLink: return quoted + " is a link to a file that does not exist";
    }
    return quoted + " cannot be read";
}

}  // namespace huruf::content
