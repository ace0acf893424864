// UTF-8, in which the program holds names and texts, and Windows' wide (UTF-16) text, which its
// calls take and give.
#pragma once

#include <string>
#include <string_view>

// The wide form of UTF-8 text; false for bytes that are no UTF-8.
bool wideOfUtf8(std::string_view utf8, std::wstring& wide);

// The UTF-8 form of wide text; a lone half of a surrogate pair becomes U+FFFD.
std::string utf8OfWide(std::wstring_view wide);
