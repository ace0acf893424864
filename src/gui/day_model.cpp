#include "gui/day_model.h"

#include <QString>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/day_series.h"
#include "platform/cell_editor.h"
#include "platform/core_texts.h"

namespace {

// The text in UTF-8, as the day holds it, by Qt's encoder. QString::toStdString() converts into a
// QByteArray and copies that into the string, which for a document pasted by mistake doubles the
// time and the memory touched; here each piece is converted into a buffer that stays in the cache
// and goes into the string once. A piece ends before a high surrogate whose low one is in the
// next.
std::string inUtf8(const QString& text) {
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    std::string utf8;
    utf8.reserve(static_cast<std::size_t>(text.size()));
    constexpr qsizetype kPiece = 16384;
    std::array<char, 3 * kPiece> buffer;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype size = std::min(kPiece, text.size() - at);
        if (at + size < text.size() && text.at(at + size - 1).isHighSurrogate()) --size;
        const char* end = encoder.appendToBuffer(buffer.data(), QStringView(text).mid(at, size));
        utf8.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
        at += size;
    }
    return utf8;
}

// The first `length` characters (UTF-16 code units, as QString counts them) of a UTF-8 text, or
// all of it when it is no longer: only the bytes that can hold them are converted. No character
// takes more than three bytes for each code unit, so 4 x `length` bytes hold `length` whole code
// units and more (from 3 on) before a character they cut, which the end leaves out.
QString start(const std::string& text, qsizetype length) {
    const std::size_t bytes = std::min(text.size(), static_cast<std::size_t>(length) * 4);
    QString start = QString::fromUtf8(text.data(), static_cast<qsizetype>(bytes));
    start.truncate(length);
    return start;
}

// The text's length in UTF-16 code units, counted in its UTF-8: a character of four bytes (beyond
// the Basic Multilingual Plane) takes two, every other one.
qsizetype utf16Length(const std::string& text) {
    qsizetype length = 0;
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        length += (value & 0xC0) != 0x80;
        length += value >= 0xF0;
    }
    return length;
}

// Revisions are counted for all models together, so that no two texts share one.
quint64 nextRevision() {
    static quint64 last = 0;
    return ++last;
}

}  // namespace

DayModel::DayModel(DayDocument& day, QObject* parent) : GridModel(parent), day_(day) {
    lengths_.fill(kUnknownLength);
    for (quint64& revision : revisions_) revision = nextRevision();
    day_.setObserver(this);
}

DayModel::~DayModel() { day_.setObserver(nullptr); }

// Hours count from 1 and columns from 0: hour 8 is column 7.
QModelIndex DayModel::indexOf(CellId cell) const {
    return index(static_cast<int>(cell.series), cell.hour - 1);
}

CellId DayModel::cellOf(const QModelIndex& index) {
    return {index.column() + 1, static_cast<SeriesId>(index.row())};
}

// A table has no rows beneath its cells, so a valid parent gets 0.
int DayModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kSeriesCount;
}

int DayModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kHours; }

QVariant DayModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const CellId cell = cellOf(index);
    switch (role) {
        case Qt::DisplayRole:
            return start(day_.text(cell), kShownLength);
        case Qt::EditRole:
        case Qt::AccessibleTextRole:
            return QString::fromStdString(day_.text(cell));
        case kTextLengthRole:
            return textLength(cell);
        case kTextRevisionRole:
            return revisions_[static_cast<std::size_t>(cellIndex(cell))];
        case kRefusedRole:
            return day_.refused(cell);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            if (!day_.refused(cell)) return {};
            return refusedCellMessage(day_.table[cell.hour].*seriesOf(cell.series).count);
        default:
            return {};
    }
}

QVariant DayModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return QString::number(section + 1);
    if (section < 0 || section >= kSeriesCount) return {};
    return seriesLabel(kDaySeries[static_cast<std::size_t>(section)]);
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

// Each view text is converted as it comes and let go at once, so that a document pasted into a
// cell is held once, in the day. Once the change is made every cell written holds its text, whose
// length is known then.
void DayModel::write(ChangeKind kind, std::vector<CellText> cells) {
    TextWrites writes;
    writes.reserve(cells.size());
    std::vector<std::pair<int, qsizetype>> lengths;
    lengths.reserve(cells.size());
    for (CellText& cell : cells) {
        const CellId day = cellOf(cell.index);
        writes.push_back({day, inUtf8(cell.text)});
        lengths.emplace_back(cellIndex(day), cell.text.size());
        cell.text = QString();
    }
    day_.change(kind, std::move(writes));
    for (const auto& [index, length] : lengths) lengths_[static_cast<std::size_t>(index)] = length;
}

// Counted when first asked for, as a document's length takes a moment to count.
qsizetype DayModel::textLength(CellId cell) const {
    qsizetype& length = lengths_[static_cast<std::size_t>(cellIndex(cell))];
    if (length < 0) length = utf16Length(day_.text(cell));
    return length;
}

// An editor the user has not changed holds the cell's text, and is not converted to be compared.
std::optional<TextWrite> DayModel::typedText(const QModelIndex& index,
                                             const CellEditor& editor) const {
    if (!editor.isModified()) return std::nullopt;
    TextWrite typed{cellOf(index), inUtf8(editor.cellText())};
    if (typed.text == day_.text(typed.cell)) return std::nullopt;
    return typed;
}

void DayModel::textChanged(CellId cell) {
    lengths_[static_cast<std::size_t>(cellIndex(cell))] = kUnknownLength;
    revisions_[static_cast<std::size_t>(cellIndex(cell))] = nextRevision();
    // A changed text has lost its mark, if it had one.
    const QModelIndex index = indexOf(cell);
    emit dataChanged(
        index, index,
        {Qt::DisplayRole, Qt::EditRole, Qt::AccessibleTextRole, kTextLengthRole, kTextRevisionRole,
         kRefusedRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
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
