// Text for a host function that takes char* but only reads it (item names, keys, file names,
// titles): a writable copy, so that no string literal is handed to the host as writable text.
#pragma once

#include <string>
#include <utility>

class HostText {
  public:
    explicit HostText(std::string text) : text_(std::move(text)) {}
    operator char*() { return text_.data(); }

  private:
    std::string text_;
};
