#include "platform/content/content_loader.h"

#include "platform/content/printable.h"

namespace huruf {

namespace {

// A message stays one readable line however long the names in it are.
std::string shortened(std::string message) {
    constexpr std::size_t kLongest = 2000, kHead = 1400, kTail = 400;
    if (message.size() <= kLongest) return message;
    std::size_t head = kHead, tail = message.size() - kTail;
    // Cut between UTF-8 characters.
    while (head > 0 && (static_cast<unsigned char>(message[head]) & 0xC0) == 0x80) --head;
    while (tail < message.size() && (static_cast<unsigned char>(message[tail]) & 0xC0) == 0x80) ++tail;
    return message.substr(0, head) + " ... " + message.substr(tail);
}

}  // namespace

ContentError::ContentError(const std::string& file, const std::string& pointer, const std::string& problem)
    : std::runtime_error(shortened(printable("content error: " + file + ": " + pointer + ": " + problem))),
      m_file(file),
      m_pointer(pointer),
      m_problem(problem) {}

}  // namespace huruf
