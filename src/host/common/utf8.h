// The characters of UTF-8 text, as the hosts hand over typed text.
#pragma once

#include <string>
#include <string_view>

// Each character of `text`; a malformed sequence gives U+FFFD for its first
// byte and decoding goes on after it.
std::u32string DecodeUtf8(std::string_view text);
