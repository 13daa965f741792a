#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexlar {

// The one reader of the language table's CSV text. Records are lines; a byte-order mark is skipped,
// one trailing CR is dropped (CRLF files), and the first empty line ends the table. A cell that
// starts with a double quote runs to the next lone quote (a doubled quote stands for one; text up to
// the next comma is dropped; no closing quote runs to the line end); any other cell, including one
// with white space before a quote, runs to the next comma. Cells are never trimmed here.
std::vector<std::vector<std::string>> ReadLocalizationCsv(std::string_view text);

// Resolves the escapes a text may hold: \n \t \r \f \v \a \e \b, \uhhhh (UTF-8 out), \xhh,
// \0 with up to two more octal digits, \cX, and a backslash before any character that is not a
// letter or digit. An unknown letter or digit escape, a lone trailing backslash or a short \u / \x
// gives nothing: the caller answers "".
std::optional<std::string> UnescapeLocalizationText(std::string_view text);

// White space around a code or key is not part of it.
std::string TrimLocalizationCell(std::string_view cell);

}  // namespace Vexlar
