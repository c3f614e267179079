#pragma once
// Reads a driver script a line at a time, holding at most one line of bounded length, so
// endless input without newlines takes no more memory than a line.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace huruf {

inline constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;

class ScriptReader {
public:
    // Fills up to `size` bytes; returns how many, 0 at the end, -1 on a read error.
    using Read = std::function<long(char* buffer, std::size_t size)>;

    enum class Result { Line, TooLong, End, ReadError };

    explicit ScriptReader(Read read);
    static ScriptReader fromStream(std::istream& in);

    // Line: `line` holds the next line without its newline. TooLong: the line was longer
    // than the limit; its rest is skipped and reading goes on at the next newline.
    Result next(std::string& line);
    std::size_t lineNumber() const { return m_lineNumber; }

private:
    bool fill();

    Read m_read;
    std::vector<char> m_buffer;
    std::size_t m_position = 0, m_end = 0;
    std::size_t m_lineNumber = 0;
    bool m_skipping = false, m_failed = false;
};

}  // namespace huruf
