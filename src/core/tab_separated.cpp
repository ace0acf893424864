#include "core/tab_separated.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Eight UTF-16 characters (sixteen bytes) at a time where the processor has SSE2, as every x86-64
// one has: a character is up to a carriage return when nothing is left of it once a carriage
// return is taken away (an unsigned, saturating subtraction).
std::size_t nextControlCharacter(std::u16string_view text, std::size_t at) {
    const char16_t* chars = text.data();
    const std::size_t size = text.size();
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(u'\r');
    for (; at + 8 <= size; at += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at));
        const __m128i upToCr = _mm_cmpeq_epi16(_mm_subs_epu16(eight, cr), _mm_setzero_si128());
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(upToCr));
        if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found)) / 2;
    }
#endif
    while (at < size && chars[at] > u'\r') ++at;
    return at;
}

std::size_t nextControlCharacter(std::string_view text, std::size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    for (; at + 16 <= size; at += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        const __m128i upToCr = _mm_cmpeq_epi8(_mm_subs_epu8(sixteen, cr), _mm_setzero_si128());
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(upToCr));
        if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found));
    }
#endif
    while (at < size && bytes[at] > '\r') ++at;
    return at;
}

TextRows splitTabSeparated(std::string_view text) {
    TextRows rows;
    for (const auto& cells : splitTabSeparatedViews(text)) {
        rows.emplace_back(cells.begin(), cells.end());
    }
    return rows;
}

std::string joinTabSeparated(const TextRows& rows) {
    std::string text;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row > 0) text += '\n';
        for (std::size_t cell = 0; cell < rows[row].size(); ++cell) {
            if (cell > 0) text += '\t';
            text += rows[row][cell];
        }
    }
    return text;
}

bool holdsSeveralCells(std::string_view text) { return holdsSeveralCells<char>(text); }
