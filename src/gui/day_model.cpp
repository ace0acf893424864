#include "gui/day_model.h"

#include <QScopeGuard>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/day_series.h"
#include "core/grid_check.h"

namespace {

// The text in UTF-8, as the day holds it. A text of ASCII characters alone (every count, and the
// usual document pasted by mistake) is narrowed eight characters at a time, where the processor
// has SSE2 (every x86-64 one), so that a document of many megabytes takes a moment; any other
// goes through Qt's own encoder.
std::string Utf8Of(const QString& text) {
    const auto* chars = reinterpret_cast<const char16_t*>(text.utf16());
    const auto size = static_cast<std::size_t>(text.size());
    std::string utf8(size, '\0');
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i beyondAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    for (; at + 8 <= size; at += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at));
        const __m128i high = _mm_and_si128(eight, beyondAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) {
            return text.toStdString();
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(utf8.data() + at),
                         _mm_packus_epi16(eight, eight));
    }
#endif
    for (; at < size; ++at) {
        if (chars[at] >= 0x80) return text.toStdString();
        utf8[at] = static_cast<char>(chars[at]);
    }
    return utf8;
}

}  // namespace

DayModel::DayModel(DayDocument& day, QObject* parent) : GridModel(parent), day_(day) {
    for (int index = 0; index < kCellCount; ++index) {
        shown_[index] = QString::fromStdString(day_.texts()[index]);
    }
    day_.setObserver(this);
}

DayModel::~DayModel() { day_.setObserver(nullptr); }

QModelIndex DayModel::indexOf(CellId cell) const {
    return index(static_cast<int>(cell.series), cell.hour - 1);
}

CellId DayModel::cellOf(const QModelIndex& index) {
    return {index.column() + 1, static_cast<SeriesId>(index.row())};
}

int DayModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kSeriesCount;
}

int DayModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kHours; }

QVariant DayModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const CellId cell = cellOf(index);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return shown_[CellIndex(cell)];
        case kRefusedRole:
            return day_.refused(cell);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            if (!day_.refused(cell)) return {};
            return QString::fromStdString(
                RefusedCellText(day_.table[cell.hour].*SeriesOf(cell.series).count));
        default:
            return {};
    }
}

QVariant DayModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return QString::number(section + 1);
    if (section < 0 || section >= kSeriesCount) return {};
    const std::string_view label = kDaySeries[static_cast<std::size_t>(section)].label;
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

Qt::ItemFlags DayModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool DayModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    write(ChangeKind::Typing, {{index, value.toString()}});
    return true;
}

void DayModel::pasteCells(std::vector<CellText> cells) {
    write(ChangeKind::Paste, std::move(cells));
}

void DayModel::clearCells(const QModelIndexList& indexes, Clearing why) {
    std::vector<CellText> cells;
    cells.reserve(static_cast<std::size_t>(indexes.size()));
    for (const QModelIndex& index : indexes) cells.push_back({index, QStringLiteral("0")});
    write(why == Clearing::Cut ? ChangeKind::Cut : ChangeKind::Delete, std::move(cells));
}

void DayModel::write(ChangeKind kind, std::vector<CellText> cells) {
    const auto written = qScopeGuard([this] { writing_.clear(); });
    TextWrites writes;
    writes.reserve(cells.size());
    for (CellText& cell : cells) {
        const CellId day = cellOf(cell.index);
        writes.push_back({day, Utf8Of(cell.text)});
        writing_[CellIndex(day)] = std::move(cell.text);
    }
    day_.change(kind, std::move(writes));
}

void DayModel::textChanged(CellId cell) {
    const int at = CellIndex(cell);
    const auto written = writing_.find(at);
    if (written != writing_.end()) {
        shown_[at] = std::move(written->second);
        writing_.erase(written);
    } else {
        shown_[at] = QString::fromStdString(day_.text(cell));
    }
    // A changed text has lost its mark, if it had one.
    const QModelIndex index = indexOf(cell);
    emit dataChanged(index, index,
                     {Qt::DisplayRole, Qt::EditRole, kRefusedRole, Qt::ToolTipRole,
                      Qt::AccessibleDescriptionRole});
}

void DayModel::refusalChanged(CellId cell) {
    const QModelIndex index = indexOf(cell);
    emit dataChanged(index, index, {kRefusedRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

void DayModel::textsWritten(const std::vector<CellId>& cells) {
    QModelIndexList indexes;
    indexes.reserve(static_cast<qsizetype>(cells.size()));
    for (const CellId cell : cells) indexes.push_back(indexOf(cell));
    emit cellsWritten(indexes);
}
