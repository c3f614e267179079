#include "platform/content/content_loader.h"

#include "platform/content/printable.h"

namespace huruf {

ContentError::ContentError(const std::string& file, const std::string& pointer, const std::string& problem)
    : std::runtime_error(printable("content error: " + file + ": " + pointer + ": " + problem)),
      m_file(file),
      m_pointer(pointer),
      m_problem(problem) {}

}  // namespace huruf
