/*
 * Pins down, in three tables of cases, how localization text is split into records and how the
 * escapes in it are resolved. The first two feed ReadLocalizationCsv, one for the cells of a
 * single line and one for line ends and the place where the table stops. The third feeds
 * UnescapeLocalizationText, which gives either the whole resolved text or no value at all.
 */
#include "services/localization/LocalizationCsv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Vexlar {
namespace {

using Cells = std::vector<std::string>;
using Records = std::vector<Cells>;

TEST(LocalizationCsv, CellsOfOneLine) {
  struct Case {
    const char* name;
    const char* line;
    Cells cells;
  };
  const Case cases[] = {
      {"plain", "a,b,c", {"a", "b", "c"}},
      {"quoted comma and doubled quotes", "\"x, \"\"y\"\"\",z", {"x, \"y\"", "z"}},
      {"text after the closing quote is dropped", "\"ab\"junk,c", {"ab", "c"}},
      {"no closing quote runs to the line end", "k,\"ab,c", {"k", "ab,c"}},
      {"white space before a quote is an unquoted cell", "k, \"ab\",c", {"k", " \"ab\"", "c"}},
      {"a quote inside an unquoted cell stays", "k,a\"b,c", {"k", "a\"b", "c"}},
      {"empty cells, also at the end", "a,,", {"a", "", ""}},
      {"texts keep their white space", "a, b ,\t", {"a", " b ", "\t"}},
      {"an empty quoted cell", "a,\"\",b", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadLocalizationCsv(c.line), (Records{c.cells}));
  }
}

TEST(LocalizationCsv, LinesAndTheEndOfTheTable) {
  struct Case {
    const char* name;
    std::string text;
    Records records;
  };
  // A newline ends the record even inside quotes. In the spanning case the open quote before b is
  // closed by the line end, and the next line starts afresh, so the quote after d sits in an
  // unquoted cell and stays.
  const Case cases[] = {
      {"byte-order mark skipped", "\xEF\xBB\xBFkey,vn\na,b", {{"key", "vn"}, {"a", "b"}}},
      {"CRLF ends drop one CR", "key,vn\r\na,b\r\r\n", {{"key", "vn"}, {"a", "b\r"}}},
      {"an empty line ends the table", "key,vn\n\na,b\n", {{"key", "vn"}}},
      {"a line of only CR is empty", "key,vn\r\n\r\na,b\r\n", {{"key", "vn"}}},
      {"a final newline adds nothing", "key,vn\na,b\n", {{"key", "vn"}, {"a", "b"}}},
      {"a quoted cell never spans lines", "key,vn\na,\"b\nc,d\"", {{"key", "vn"}, {"a", "b"}, {"c", "d\""}}},
      {"empty text", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadLocalizationCsv(c.text), c.records);
  }
}

TEST(LocalizationCsv, EscapesResolveOrRefuseTheWholeText) {
  struct Case {
    const char* text;
    // No value means the text was refused: one bad escape discards the good part too, as with the
    // word before the lone backslash in "end\".
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"a\\nb\\tc", "a\nb\tc"},
      {"\\\"q\\\" \\\\", "\"q\" \\"},
      {"\\r\\f\\v\\a\\e\\b", "\r\f\v\a\x1B\b"},
      {"\\u0041\\u00e9", "A\xC3\xA9"},
      {"\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},
      {"\\x41\\xe9", "A\xC3\xA9"},
      {"\\0", std::string(1, '\0')},
      {"\\012x", "\nx"},
      {"\\0129", "\n9"},  // at most two digits after the zero
      {"\\cA\\cz", "\x01\x1A"},
      {"\\. \\, \\{ \\% \\ ", ". , { %  "},
      {"Vi\xE1\xBB\x87t \\n", "Vi\xE1\xBB\x87t \n"},
      // Refused: the caller answers "".
      {"\\q", std::nullopt},
      {"\\1", std::nullopt},
      {"end\\", std::nullopt},
      {"\\u12", std::nullopt},
      {"\\u12G4", std::nullopt},
      {"\\x4", std::nullopt},
      {"\\c", std::nullopt},
      {"\\c1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UnescapeLocalizationText(c.text), c.out);
  }
}

}  // namespace
}  // namespace Vexlar
