// The HTML table of a copied range: its rows and cells, and texts that HTML would misread.
#include "core/html_table.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kHead = "<html><head><meta charset=\"utf-8\"></head><body><table>";
constexpr const char* kTail = "</table></body></html>";

TEST(HtmlTable, HasOneRowPerRowAndOneCellPerCellEmptyCellsIncluded) {
    EXPECT_EQ(htmlTable({{"1", "", "3"}, {"4", "5", ""}}),
              std::string(kHead) +
                  "<tr><td>1</td><td></td><td>3</td></tr><tr><td>4</td><td>5</td><td></td></tr>" +
                  kTail);
}

TEST(HtmlTable, WritesTheCharactersOfHtmlAsEntitiesAndKeepsTheRest) {
    EXPECT_EQ(
        htmlTable({{"<b>a&b</b>", "\"x\" 12.7 \xc3\xa9"}}),
        std::string(kHead) +
            "<tr><td>&lt;b&gt;a&amp;b&lt;/b&gt;</td><td>&quot;x&quot; 12.7 \xc3\xa9</td></tr>" +
            kTail);
}

TEST(HtmlTable, OfNoRowsIsAnEmptyTable) { EXPECT_EQ(htmlTable({}), std::string(kHead) + kTail); }

}  // namespace
