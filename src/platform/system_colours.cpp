#include "platform/system_colours.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <array>
#include <optional>
#endif

namespace {

QColor PlainColour(std::uint32_t bits) {
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

#ifdef _WIN32
// Windows: the system colour table itself, which these indices were made for. An index past its
// end reads as black.
QColor SystemColour(int index, const QPalette&) {
    return PlainColour(static_cast<std::uint32_t>(::GetSysColor(index)));
}
#else

struct PaletteEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// System colour index -> palette entry; an index with no counterpart paints black.
std::optional<PaletteEntry> SystemColourEntry(int index) {
    using P = QPalette;
    constexpr auto A = P::Active;
    constexpr auto I = P::Inactive;
    constexpr auto D = P::Disabled;
    static const std::array<std::optional<PaletteEntry>, 31> table = {{
        PaletteEntry{A, P::Midlight},         // 0 scroll bar
        PaletteEntry{A, P::Dark},             // 1 desktop background
        PaletteEntry{A, P::Highlight},        // 2 active caption
        PaletteEntry{I, P::Highlight},        // 3 inactive caption
        PaletteEntry{A, P::Window},           // 4 menu
        PaletteEntry{A, P::Base},             // 5 window background
        PaletteEntry{A, P::Shadow},           // 6 window frame
        PaletteEntry{A, P::WindowText},       // 7 menu text
        PaletteEntry{A, P::Text},             // 8 window text
        PaletteEntry{A, P::HighlightedText},  // 9 caption text
        PaletteEntry{A, P::Button},           // 10 active border
        PaletteEntry{I, P::Button},           // 11 inactive border
        PaletteEntry{A, P::Dark},             // 12 application workspace
        PaletteEntry{A, P::Highlight},        // 13 highlight
        PaletteEntry{A, P::HighlightedText},  // 14 highlight text
        PaletteEntry{A, P::Button},           // 15 button face
        PaletteEntry{A, P::Dark},             // 16 button shadow
        PaletteEntry{D, P::Text},             // 17 grey text
        PaletteEntry{A, P::ButtonText},       // 18 button text
        PaletteEntry{I, P::HighlightedText},  // 19 inactive caption text
        PaletteEntry{A, P::Light},            // 20 button highlight
        PaletteEntry{A, P::Shadow},           // 21 3D dark shadow
        PaletteEntry{A, P::Midlight},         // 22 3D light
        PaletteEntry{A, P::ToolTipText},      // 23 tooltip text
        PaletteEntry{A, P::ToolTipBase},      // 24 tooltip background
        std::nullopt,                         // 25 unused
        PaletteEntry{A, P::Link},             // 26 hot-tracked item
        PaletteEntry{A, P::Highlight},        // 27 active caption gradient
        PaletteEntry{I, P::Highlight},        // 28 inactive caption gradient
        PaletteEntry{A, P::Highlight},        // 29 menu highlight
        PaletteEntry{A, P::Window},           // 30 menu bar
    }};
    if (index < 0 || index >= static_cast<int>(table.size())) return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

// Elsewhere: the palette entry that plays the same part.
QColor SystemColour(int index, const QPalette& palette) {
    const auto entry = SystemColourEntry(index);
    return entry ? palette.color(entry->group, entry->role) : QColor(Qt::black);
}
#endif

}  // namespace

QColor ResolveColour(ColourCode value, const QPalette& palette) {
    const auto bits = static_cast<std::uint32_t>(value);
    if (value < 0) return SystemColour(static_cast<int>(bits & 0xFFu), palette);
    return PlainColour(bits);
}

ColourCode ColourValue(const QColor& colour) {
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}
