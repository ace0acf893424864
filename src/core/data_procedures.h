// The data procedures. They take no window: they work on the main window through Form1.
#pragma once

#include <cstdint>
#include <string>

// Hourly counts table.
void ShowTable();
void ClearTable();
void FillBlankCells();

// Grid check: parses all 48 data cells into the table, reports problems, rewrites the grid.
void ReadGrid();

// Error report.
constexpr std::int32_t kIntegerExpected = 1;
constexpr std::int32_t kFileError = 2;
constexpr std::int32_t kRealFound = 4;
constexpr std::int32_t kDataNotSaved = 8;
constexpr std::int32_t kLetterFound = 16;

// Fills ErrorMessages and returns the report text for the given bits, highest bit first.
std::string ErrorReportText(std::int32_t bits);
void ShowErrors(std::int32_t bits);

// Simulation file commands.
void LoadData();
void SaveData();

// Colour settings file.
inline constexpr const char* kColourSettingsFile = "CarData.Ini";
void ApplyGridColour();
void WriteDefaultColours();
void LoadColours();
