/*
 * Cuts a source of bytes into lines through a fixed buffer. next() takes bytes up to a newline and
 * calls fill() whenever the buffer is used up, so a line may be put together from several reads.
 */
#include "platform/headless/script_reader.h"

#include <cstring>
#include <istream>

namespace huruf {

ScriptReader::ScriptReader(Read read) : m_read(std::move(read)), m_buffer(16 * 1024) {}

ScriptReader ScriptReader::fromStream(std::istream& in) {
    // Up to the next newline at most, so that lines typed at a terminal run as they come.
    return ScriptReader([&in](char* buffer, std::size_t size) -> long {
        // Reads the stream's buffer directly, so the stream's own state flags are neither tested
        // nor set.
        std::streambuf* source = in.rdbuf();
        std::size_t got = 0;
        while (got < size) {
            const int c = source->sbumpc();
            if (c == std::char_traits<char>::eof()) break;
            buffer[got++] = static_cast<char>(c);
            if (c == '\n') break;
        }
        return static_cast<long>(got);
    });
}

bool ScriptReader::fill() {
    if (m_failed) return false;
    const long got = m_read(m_buffer.data(), m_buffer.size());
    // A read error is final: later calls return ReadError without reading again.
    if (got < 0) m_failed = true;
    m_position = 0;
    m_end = got > 0 ? static_cast<std::size_t>(got) : 0;
    return got > 0;
}

ScriptReader::Result ScriptReader::next(std::string& line) {
    line.clear();
    bool started = false;
    while (true) {
        if (m_position == m_end && !fill()) {
            if (m_failed) return Result::ReadError;
            m_skipping = false;
            // A last line without a newline is still returned as a line, and the call after it
            // gives End.
            if (!started) return Result::End;
            ++m_lineNumber;
            return Result::Line;
        }
        const char* begin = m_buffer.data() + m_position;
        const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', m_end - m_position));
        const std::size_t length = newline ? static_cast<std::size_t>(newline - begin) : m_end - m_position;
        m_position += length + (newline ? 1 : 0);
        if (m_skipping) {
            if (newline) m_skipping = false;
            continue;
        }
        started = true;
        // Tested before the append, so the line never grows past the limit. 65,536 bytes pass, one
        // more does not.
        if (line.size() + length > kMaxScriptLineBytes) {
            line.clear();
            // If the newline was in this chunk, it has already been passed and there is nothing
            // left to skip.
            m_skipping = !newline;
            ++m_lineNumber;
            return Result::TooLong;
        }
        line.append(begin, length);
        if (newline) {
            ++m_lineNumber;
            return Result::Line;
        }
    }
}

}  // namespace huruf
