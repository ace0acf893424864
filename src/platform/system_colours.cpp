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

QColor plainColour(std::uint32_t bits) {
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

#ifdef _WIN32
// Windows: the system colour table itself, which these indices were made for. An index past its
// end reads as black.
QColor systemColour(int index, const QPalette&) {
    return plainColour(static_cast<std::uint32_t>(::GetSysColor(index)));
}
#else

struct PaletteEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// System colour index -> palette entry; an index with no counterpart paints black.
std::optional<PaletteEntry> systemColourEntry(int index) {
    using P = QPalette;
    constexpr auto a = P::Active;
    constexpr auto i = P::Inactive;
    constexpr auto d = P::Disabled;
    static const std::array<std::optional<PaletteEntry>, 31> table = {{
        PaletteEntry{a, P::Midlight},         // 0 scroll bar
        PaletteEntry{a, P::Dark},             // 1 desktop background
        PaletteEntry{a, P::Highlight},        // 2 active caption
        PaletteEntry{i, P::Highlight},        // 3 inactive caption
        PaletteEntry{a, P::Window},           // 4 menu
        PaletteEntry{a, P::Base},             // 5 window background
        PaletteEntry{a, P::Shadow},           // 6 window frame
        PaletteEntry{a, P::WindowText},       // 7 menu text
        PaletteEntry{a, P::Text},             // 8 window text
        PaletteEntry{a, P::HighlightedText},  // 9 caption text
        PaletteEntry{a, P::Button},           // 10 active border
        PaletteEntry{i, P::Button},           // 11 inactive border
        PaletteEntry{a, P::Dark},             // 12 application workspace
        PaletteEntry{a, P::Highlight},        // 13 highlight
        PaletteEntry{a, P::HighlightedText},  // 14 highlight text
        PaletteEntry{a, P::Button},           // 15 button face
        PaletteEntry{a, P::Dark},             // 16 button shadow
        PaletteEntry{d, P::Text},             // 17 grey text
        PaletteEntry{a, P::ButtonText},       // 18 button text
        PaletteEntry{i, P::HighlightedText},  // 19 inactive caption text
        PaletteEntry{a, P::Light},            // 20 button highlight
        PaletteEntry{a, P::Shadow},           // 21 3D dark shadow
        PaletteEntry{a, P::Midlight},         // 22 3D light
        PaletteEntry{a, P::ToolTipText},      // 23 tooltip text
        PaletteEntry{a, P::ToolTipBase},      // 24 tooltip background
        std::nullopt,                         // 25 unused
        PaletteEntry{a, P::Link},             // 26 hot-tracked item
        PaletteEntry{a, P::Highlight},        // 27 active caption gradient
        PaletteEntry{i, P::Highlight},        // 28 inactive caption gradient
        PaletteEntry{a, P::Highlight},        // 29 menu highlight
        PaletteEntry{a, P::Window},           // 30 menu bar
    }};
    if (index < 0 || index >= static_cast<int>(table.size())) return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

// Elsewhere: the palette entry that plays the same part.
QColor systemColour(int index, const QPalette& palette) {
    const auto entry = systemColourEntry(index);
    return entry ? palette.color(entry->group, entry->role) : QColor(Qt::black);
}
#endif

}  // namespace

QColor resolveColour(ColourCode value, const QPalette& palette) {
    const auto bits = static_cast<std::uint32_t>(value);
    if (value < 0) return systemColour(static_cast<int>(bits & 0xFFu), palette);
    return plainColour(bits);
}

ColourCode colourValue(const QColor& colour) {
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}
