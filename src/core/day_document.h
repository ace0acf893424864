// The day the user works on, in one object: for each of its 48 cells (an hour and a series) the
// text as typed, pasted or written by the program, in UTF-8; the counts as the last check, Load or
// Clear left them; the pending error bits; and the cells the checks refused. The grid shows the
// texts and the files hold the counts; the check is what turns the texts into counts
// (grid_check.h).
//
// The texts change only through change(). With a history set (the window's undo history), the
// change goes to it, and the history makes it through the exchange it is handed, the one way into
// the texts: so every change of a text is one the history has seen. Without one (at start-up, in
// the core's tests) the change is made at once.
//
// What is typed into a cell's editor stays in the editor until it closes, when the edit goes in as
// one change. Until then the document asks for it (setTypedText): the check reads it in its cell's
// place, and any other change of the program's takes the edit in first, as the change before it.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/day_series.h"
#include "core/hour_table.h"

// Every cell's text, by cellIndex.
using DayCellTexts = std::array<std::string, kCellCount>;

// One mark for each cell, by cellIndex.
using CellMarks = std::bitset<kCellCount>;

// A cell and the text it is to hold.
struct TextWrite {
    CellId cell;
    std::string text;
};
using TextWrites = std::vector<TextWrite>;

// What a change of texts is, which decides how the history keeps it.
enum class ChangeKind {
    Typing,   // an edit: the text of a cell's editor goes into the cell
    Paste,    // a range pasted from the clipboard
    Delete,   // the selected range cleared
    Cut,      // the selected range copied to the clipboard, then cleared
    Clear,    // Clear: every cell shows 0
    Load,     // Load shows the counts it read (or, refused or cancelled, the counts as they are)
    Rewrite,  // the program's own rewrite: the check's, or Save's zeros in blank cells
};

class DayDocument {
public:
    // Puts each write's text into its cell and the cell's text before into the write, so that a
    // second call with the same writes puts every text back.
    using Exchange = std::function<void(TextWrites& writes)>;

    class History {
    public:
        virtual ~History() = default;
        // Makes the change through `exchange`, now or never; keeps it to undo as it sees fit.
        virtual void record(ChangeKind kind, TextWrites writes, const Exchange& exchange) = 0;
    };

    class Observer {
    public:
        virtual ~Observer() = default;
        // The cell's text is another one now.
        virtual void textChanged(CellId cell) = 0;
        // The program wrote these cells (a change of any kind but typing, or the edit typed so far
        // taken in), whether their texts changed or not: an editor open on one of them shows the
        // cell's text from now on.
        virtual void textsWritten(const std::vector<CellId>& cells) = 0;
        // The cell was marked refused, or its mark went, while its text stayed the same. (A mark
        // that goes with a change of its cell's text is told as that change.)
        virtual void refusalChanged(CellId cell) = 0;
    };

    DayDocument();
    DayDocument(const DayDocument&) = delete;
    DayDocument& operator=(const DayDocument&) = delete;

    const std::string& text(CellId cell) const { return texts_[cellIndex(cell)]; }
    const DayCellTexts& texts() const { return texts_; }

    // A change of the program's (any kind but typing) first takes in the edit typed so far
    // (takeTypedText); a rewrite leaves a cell whose open editor holds a typed text alone.
    void change(ChangeKind kind, TextWrites writes);

    // The cell whose editor is open and the text typed into it, when that is another text than
    // the cell's; nothing otherwise. The window, which has the editor, answers.
    using TypedText = std::function<std::optional<TextWrite>()>;
    void setTypedText(TypedText typed) { typed_ = std::move(typed); }
    std::optional<TextWrite> typedText() const;
    // The edit typed so far goes into its cell as `write` (the typed text, or what the check made
    // of it) as a change of the user's, and the open editor shows the cell's text from now on.
    void takeTypedText(TextWrite write);

    // The cells whose text a check refused (a word, blanks, a number beyond the counts) and that
    // show the count the check kept in their place. A mark lasts until its cell's text changes,
    // or until Clear or a Load gives the day counts anew: the check's own rewrite of the cell to
    // the kept count leaves it, and so do the later checks that read that count back, which they
    // could not tell from a count the user gave.
    const CellMarks& refused() const { return refused_; }
    bool refused(CellId cell) const {
        return refused_.test(static_cast<std::size_t>(cellIndex(cell)));
    }
    // Marks these cells, beside those marked already.
    void markRefused(const CellMarks& cells);
    void clearRefused();

    void setHistory(History* history) { history_ = history; }
    void setObserver(Observer* observer) { observer_ = observer; }

    // The counts and the error bits are plain values: any value is a valid one, and nothing
    // follows their changes (the grid shows the texts, the files and the sheet read the counts
    // when they need them).
    HourTable table;
    std::int32_t errorFlags = 0;

private:
    void exchange(TextWrites& writes);

    void setRefused(const CellMarks& marks);

    DayCellTexts texts_;
    CellMarks refused_;
    const Exchange exchange_;
    History* history_ = nullptr;
    Observer* observer_ = nullptr;
    TypedText typed_;
};
