#include "core/html_table.h"

namespace {

void appendEscaped(std::string& html, const std::string& text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            case '"':
                html += "&quot;";
                break;
            default:
                html += c;
        }
    }
}

}  // namespace

std::string htmlTable(const TextRows& rows) {
    std::string html = "<html><head><meta charset=\"utf-8\"></head><body><table>";
    for (const auto& row : rows) {
        html += "<tr>";
        for (const std::string& cell : row) {
            html += "<td>";
            appendEscaped(html, cell);
            html += "</td>";
        }
        html += "</tr>";
    }
    html += "</table></body></html>";
    return html;
}
