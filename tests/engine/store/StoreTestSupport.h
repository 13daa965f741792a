/*
 * Lets store tests work on real files: a private folder that cleans up after itself, whole-file
 * reads and writes, a folder snapshot to compare before and after, and a direct SQLite connection.
 * A failed open or SQL error that these helpers detect throws std::runtime_error, so a broken
 * setup ends the test instead of passing for empty data. A RawDatabase on a file inside a
 * TempFolder should be declared after it, so that the connection closes before the folder is
 * removed.
 */
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreEntry.h"

namespace Engine {

// Readable failures for entries: the key and value escaped, so NULs and newlines show.
inline void PrintTo(const StoreEntry& entry, std::ostream* out) {
  const auto escaped = [](std::string_view text) {
    std::string result;
    // The unsigned type matters: a signed byte from 0x80 up would be negative, pass the < 0x20
    // test and index hex out of range. As it is, a newline (0x0a) prints as \x0a, while UTF-8
    // bytes go through unchanged.
    for (const unsigned char byte : text) {
      if (byte < 0x20 || byte == '"' || byte == '\\') {
        const char* hex = "0123456789abcdef";
        result += "\\x";
        result += hex[byte >> 4];
        result += hex[byte & 0xf];
      } else {
        result += static_cast<char>(byte);
      }
    }
    return result;
  };
  *out << "{\"" << escaped(entry.key) << "\" " << StoreKindName(entry.kind) << " ";
  switch (entry.kind) {
    case StoreKind::String: *out << '"' << escaped(entry.stringValue) << '"'; break;
    case StoreKind::Int: *out << entry.intValue; break;
    case StoreKind::Float: *out << entry.floatValue; break;
  }
  *out << "}";
}

}  // namespace Engine

namespace Engine::StoreTest {

// A fresh, uniquely named folder under the system temp folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    // create_directory returns false when the name is already taken, so the loop tries again with
    // the next counter value and a new random number. Other failures throw and leave the loop.
    for (;;) {
      path = std::filesystem::temp_directory_path() /
             ("vexlar-store-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
              std::to_string(random()));
      if (std::filesystem::create_directory(path)) {
        return;
      }
    }
  }
  ~TempFolder() {
    // The error_code overload reports failure without a filesystem exception, which would end the
    // process if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  // A copy would name the same folder, and whichever was destroyed first would delete it under the
  // other.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + file.string());
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

// Every file in a folder (not below it), name to bytes: compares a folder before and after.
inline std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    // A subfolder is recorded by name alone, so its coming or going shows up in a comparison but a
    // change inside it does not.
    files[item.path().filename().string()] = item.is_regular_file() ? ReadBytes(item.path()) : "<not a file>";
  }
  return files;
}

// The save file opened straight with SQLite, behind the store's back, to set it up or look inside.
class RawDatabase {
 public:
  explicit RawDatabase(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
      // The message belongs to the connection, so it is copied before the close. The close has to
      // happen here because the destructor does not run when a constructor throws.
      const std::string message = sqlite3_errmsg(db);
      sqlite3_close(db);
      throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
  }
  ~RawDatabase() { sqlite3_close(db); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  // Runs one or more statements separated by semicolons; rows they return are dropped, as no
  // callback is given.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error(sql + ": " + message);
    }
  }

  // Each row as text columns (NULL reads as "NULL").
  std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
    }
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      auto& row = rows.emplace_back();
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        // The text is fetched before its byte count, so the count is that of the text form.
        // Building the string from that count keeps NULs inside a value.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                              : "NULL");
      }
    }
    // An unfinalized statement would make sqlite3_close refuse to close the connection.
    sqlite3_finalize(statement);
    return rows;
  }

 private:
  sqlite3* db = nullptr;
};

}  // namespace Engine::StoreTest
