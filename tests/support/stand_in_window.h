// A window-free main window: the grid's colour, file dialogs with scripted answers and a warning
// box that records what it was asked to show, set into a program state as the main window sets
// its own parts. The day's cells are reached by grid coordinates, as the window shows them.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/day_document.h"
#include "core/grid_shape.h"
#include "core/host_files.h"
#include "core/main_state.h"
#include "core/restore_question.h"

// The warnings the grid check shows: a real cut to a whole number (error bits 5), and a text that
// is no number at all (17).
inline const std::string kReport5 = "\n\rReal Found (Converted).\n\rInteger Expected!";
inline const std::string kReport17 = "\n\rLetter Found!\n\rInteger Expected!";

// The grid's colour, as the colour settings set it.
class StoreGrid : public GridColour {
public:
    void setGridColour(ColourCode colour) override { this->colour = colour; }
    std::optional<ColourCode> colour;  // empty until the colour was set
};

// The cells the program writes into the day, in order, while `recording` is set.
class RecordingObserver : public DayDocument::Observer {
public:
    void textChanged(CellId) override {}
    void textsWritten(const std::vector<CellId>& cells) override {
        if (recording) written.insert(written.end(), cells.begin(), cells.end());
    }
    void refusalChanged(CellId) override {}
    bool recording = false;
    std::vector<CellId> written;
};

class RecordingWarnings : public WarningDialog {
public:
    void ShowWarning(const std::string& message) override {
        shown.push_back(message);
        if (onShow) onShow();
    }
    std::vector<std::string> shown;
    std::function<void()> onShow;  // runs while the "dialog" is open
};

// Each Execute takes the next scripted answer: a file name to confirm, or nullopt to cancel.
class ScriptedFileDialog : public FileNameDialog {
public:
    bool Execute() override {
        ++runs;
        if (answers.empty()) return false;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        if (!answer) return false;
        name_ = *answer;
        return true;
    }
    std::string FileName() const override { return name_; }

    std::deque<std::optional<std::string>> answers;
    int runs = 0;

private:
    std::string name_;
};

// Answers the question about a leftover backup as scripted, and records what it was asked and
// told.
class ScriptedRestoreQuestion : public RestoreQuestion {
public:
    bool AskRestore(const std::string& file, const std::string& backup) override {
        asked.emplace_back(file, backup);
        return restore;
    }
    void TellNotItsBackup(const std::string& file, const std::string& backup,
                          NotItsBackup why) override {
        told.push_back({file, backup, why});
    }
    bool restore = true;
    std::vector<std::pair<std::string, std::string>> asked;  // file and backup of each question
    struct Told {
        std::string file;
        std::string backup;
        NotItsBackup why;
    };
    std::vector<Told> told;  // each file told of as not its backup
};

class StandInWindow {
public:
    // The state's file calls go to `host`: the machine's unless a test injects its own.
    explicit StandInWindow(HostFiles& host = SystemHostFiles()) : state(host) {
        state.StringGrid1 = &grid;
        state.OpenDialog1 = &openDialog;
        state.SaveDialog1 = &saveDialog;
        state.WarningBox = &warnings;
        state.RestoreBox = &restoreQuestion;
        state.Day.setObserver(&writes);
    }

    // The text of the data cell in column `col` (the hour) and row `row` (kCarsRow, kPeopleRow).
    const std::string& CellText(int col, int row) const { return state.Day.text(Cell(col, row)); }
    // Writes it as the program's own rewrite does.
    void SetCellText(int col, int row, std::string text) {
        state.Day.change(ChangeKind::Rewrite, {{Cell(col, row), std::move(text)}});
    }
    static CellId Cell(int col, int row) {
        return {col, row == kCarsRow ? SeriesId::Cars : SeriesId::People};
    }

    StoreGrid grid;
    RecordingObserver writes;
    ScriptedFileDialog openDialog;
    ScriptedFileDialog saveDialog;
    RecordingWarnings warnings;
    ScriptedRestoreQuestion restoreQuestion;
    MainState state;
};
