#pragma once
// A pack file that is not of its kind; the message completes `file "PATH" ...`.

#include <stdexcept>
#include <string>

namespace huruf::content {

class AssetFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace huruf::content
