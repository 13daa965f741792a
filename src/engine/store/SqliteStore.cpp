#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/store/StoreContents.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view CreatePrefsSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','int','float')), value) "
    "WITHOUT ROWID";

// The prefs table as each format version laid it out, by version; a version-0 file is fresh and empty.
// Add the old layout here when adding an upgrade step.
constexpr std::array<std::string_view, SqliteStore::FormatVersion + 1> PrefsSqlByVersion = {"", CreatePrefsSql};

// The logs SQLite keeps beside the file (a rollback journal too, left by a kill before the file was
// switched to its write-ahead log); they belong to it and move with it.
constexpr std::array<std::string_view, 3> LogSuffixes = {"-wal", "-shm", "-journal"};

// A failure SQLite reported, with its result code so Open can tell a damaged file from trouble with the
// machine (disk, permissions, a lock held by another process).
class SqliteFailure : public std::runtime_error {
 public:
  SqliteFailure(int code, const std::string& message) : std::runtime_error(message), code(code) {}
  bool MeansDamagedFile() const {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
  }
  int code;
};

// The file reads as a database but is not a save this build could have written.
class NotOurSave : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

struct ConnectionCloser {
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

[[noreturn]] void Fail(sqlite3* db, int code) {
  throw SqliteFailure(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

void Check(sqlite3* db, int code) {
  if (code != SQLITE_OK) {
    Fail(db, code);
  }
}

Statement Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  Statement statement(raw);
  Check(db, code);
  return statement;
}

// Steps a prepared statement to the end, handing each row to onRow, and leaves it reset and unbound for
// its next use whatever happens.
template <class OnRow>
void Run(sqlite3_stmt* statement, OnRow&& onRow) {
  struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
  } reset{statement};
  for (;;) {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) {
      return;
    }
    if (code != SQLITE_ROW) {
      Fail(sqlite3_db_handle(statement), code);
    }
    onRow(statement);
  }
}

void Run(sqlite3_stmt* statement) {
  Run(statement, [](sqlite3_stmt*) {});
}

void Exec(sqlite3* db, std::string_view sql) {
  Run(Prepare(db, sql).get());
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  const int size = sqlite3_column_bytes(row, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// The first column of the first row, if there is a row.
std::optional<std::string> QueryText(sqlite3* db, std::string_view sql) {
  std::optional<std::string> result;
  Run(Prepare(db, sql).get(), [&](sqlite3_stmt* row) {
    if (!result) {
      result = ColumnText(row, 0);
    }
  });
  return result;
}

int64_t QueryInt(sqlite3* db, std::string_view sql) {
  int64_t result = 0;
  Run(Prepare(db, sql).get(), [&](sqlite3_stmt* row) { result = sqlite3_column_int64(row, 0); });
  return result;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  Check(sqlite3_db_handle(statement),
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// True when anything, even a dangling link, sits at the path; an error counts as taken, so nothing is
// ever moved onto it.
bool Taken(const fs::path& path) {
  std::error_code error;
  const fs::file_type type = fs::symlink_status(path, error).type();
  return type != fs::file_type::not_found;
}

// A URI names the file so every open can pass query options. It is absolute with an empty authority, and
// bytes outside the safe set are escaped, so no folder name can read as a host or an option.
std::string FileUri(const fs::path& file, std::string_view query) {
  std::error_code error;
  fs::path absolute = fs::absolute(file, error);
  if (error) {
    absolute = file;
  }
  std::ostringstream uri;
  uri << "file://" << std::hex << std::uppercase << std::setfill('0');
  for (const unsigned char byte : absolute.string()) {
    const bool safe = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                      byte == '/' || byte == '.' || byte == '-' || byte == '_' || byte == '~';
    if (safe) {
      uri << static_cast<char>(byte);
    } else {
      uri << '%' << std::setw(2) << static_cast<int>(byte);
    }
  }
  uri << query;
  return uri.str();
}

Connection OpenConnection(const fs::path& file, int flags, std::string_view query) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(FileUri(file, query).c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
  Connection db(raw);
  Check(raw, code);
  sqlite3_extended_result_codes(raw, 1);
  // Another copy of the game committing at the same moment should delay us, not fail the save.
  sqlite3_busy_timeout(raw, 2000);
  return db;
}

// Keys come from the game, but one with a control byte must not break a one-line message.
std::string Quoted(std::string_view key) {
  std::ostringstream out;
  out << '\'';
  for (const unsigned char byte : key) {
    if (byte < 0x20 || byte == 0x7f) {
      out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(byte) << std::dec;
    } else {
      out << static_cast<char>(byte);
    }
  }
  out << '\'';
  return out.str();
}

std::string_view SqlTypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "null";
  }
}

// One row of prefs as an entry; anything this build would not have written is refused.
StoreEntry DecodeRow(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
    throw NotOurSave("an entry's key is not text");
  }
  StoreEntry entry;
  entry.key = ColumnText(row, 0);
  const std::string kind = ColumnText(row, 1);
  const int type = sqlite3_column_type(row, 2);
  const auto wrongType = [&] {
    return NotOurSave("entry " + Quoted(entry.key) + " is marked " + kind + " but holds " +
                      std::string(SqlTypeName(type)));
  };
  if (kind == StoreKindName(StoreKind::String)) {
    if (type != SQLITE_TEXT) throw wrongType();
    entry.kind = StoreKind::String;
    entry.stringValue = ColumnText(row, 2);
  } else if (kind == StoreKindName(StoreKind::Int)) {
    if (type != SQLITE_INTEGER) throw wrongType();
    const int64_t value = sqlite3_column_int64(row, 2);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
      throw NotOurSave("entry " + Quoted(entry.key) + " holds " + std::to_string(value) + ", outside the int range");
    }
    entry.kind = StoreKind::Int;
    entry.intValue = static_cast<int32_t>(value);
  } else if (kind == StoreKindName(StoreKind::Float)) {
    if (type != SQLITE_FLOAT) throw wrongType();
    const double value = sqlite3_column_double(row, 2);
    // Every float widens to a double exactly, so a double that does not narrow back was not written by us
    // (and narrowing one out of float range is undefined).
    const bool narrowsBack = !std::isfinite(value) ||
                             (std::fabs(value) <= FLT_MAX && static_cast<double>(static_cast<float>(value)) == value);
    if (!narrowsBack) {
      throw NotOurSave("entry " + Quoted(entry.key) + " holds a real that is not a float");
    }
    entry.kind = StoreKind::Float;
    entry.floatValue = static_cast<float>(value);
  } else {
    throw NotOurSave("entry " + Quoted(entry.key) + " has the unknown kind " + Quoted(kind));
  }
  return entry;
}

StoreContents ReadContents(sqlite3* db) {
  StoreContents contents;
  Run(Prepare(db, "SELECT key, kind, value FROM prefs").get(),
      [&](sqlite3_stmt* row) { contents.Apply({StoreBatch::Op::Type::Set, DecodeRow(row)}); });
  return contents;
}

// The tables must be the ones `version` laid out: none at version 0, our prefs table after that. Other
// objects are left alone.
void CheckSchema(sqlite3* db, int64_t version) {
  if (version == 0) {
    if (QueryInt(db, "SELECT count(*) FROM sqlite_master") != 0) {
      throw NotOurSave("it holds tables this game does not use");
    }
    return;
  }
  const std::optional<std::string> sql =
      QueryText(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  if (!sql) {
    throw NotOurSave("it has no prefs table");
  }
  if (*sql != PrefsSqlByVersion.at(static_cast<std::size_t>(version))) {
    throw NotOurSave("its prefs table has an unexpected layout");
  }
}

enum class Verdict { Fine, Damaged, Newer };

struct Assessment {
  Verdict verdict = Verdict::Fine;
  int64_t version = 0;
  std::string problem;
};

// How to look at a file without writing to it or beside it. With no log there is nothing but the file, so
// it is read as immutable and no log is created. With a write-ahead log, an existing index (-shm) is
// opened read-only, since a reader would otherwise rebuild it in place; only a missing one gets created.
std::string_view ReadOnlyQuery(const fs::path& file) {
  if (Taken(WithSuffix(file, "-wal"))) {
    return Taken(WithSuffix(file, "-shm")) ? "?readonly_shm=1" : "";
  }
  return Taken(WithSuffix(file, "-journal")) ? "" : "?immutable=1";
}

// Decides whether an existing file is a save we can open, without changing it or its logs.
// Throws SqliteFailure when the machine, not the file, is at fault.
Assessment Assess(const fs::path& file) {
  try {
    const Connection db = OpenConnection(file, SQLITE_OPEN_READONLY, ReadOnlyQuery(file));
    // The version first: a newer build's file is refused before anything else is judged about it.
    const int64_t version = QueryInt(db.get(), "PRAGMA user_version");
    if (version > SqliteStore::FormatVersion) {
      return {Verdict::Newer, version, {}};
    }
    if (version < 0) {
      return {Verdict::Damaged, version, "it has the unknown format version " + std::to_string(version)};
    }
    // Catches damage a plain read of the rows never meets, like a broken list of free pages, which would
    // make every later save fail.
    std::vector<std::string> findings;
    Run(Prepare(db.get(), "PRAGMA quick_check").get(), [&](sqlite3_stmt* row) {
      // A row can hold several lines, the first of them a "*** in database main ***" banner.
      std::istringstream lines(ColumnText(row, 0));
      for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.rfind("*** ", 0) != 0) {
          findings.push_back(line);
        }
      }
    });
    if (findings != std::vector<std::string>{"ok"}) {
      return {Verdict::Damaged, version,
              "it failed the integrity check: " + (findings.empty() ? std::string("no answer") : findings.front())};
    }
    CheckSchema(db.get(), version);
    if (version == SqliteStore::FormatVersion) {
      ReadContents(db.get());
    }
    return {Verdict::Fine, version, {}};
  } catch (const NotOurSave& error) {
    return {Verdict::Damaged, 0, error.what()};
  } catch (const SqliteFailure& error) {
    if (error.MeansDamagedFile()) {
      return {Verdict::Damaged, 0, error.what()};
    }
    throw;
  }
}

// A reader cannot roll back the journal, or rebuild the log's index, that a write interrupted by a kill
// or a power cut left behind; SQLite answers one of these then, and any writer finishes the job on open.
bool NeedsWriterToRecover(const SqliteFailure& failure) {
  return failure.code == SQLITE_READONLY_ROLLBACK || failure.code == SQLITE_READONLY_RECOVERY ||
         failure.code == SQLITE_READONLY_CANTINIT || (failure.code & 0xff) == SQLITE_PROTOCOL;
}

// Judges such a file on a recovered copy, so that the file itself is still untouched should it have to
// be moved aside. Throws SqliteFailure when the machine, not the file, is at fault.
Assessment AssessRecoveredCopy(const fs::path& file) {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  if (error) base = file.parent_path();
  fs::path scratch;
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    scratch = base / ("vexlar-save-check-" + std::to_string(random()));
    if (fs::create_directory(scratch, error)) break;
    if (error || attempt > 100) {
      throw SqliteFailure(SQLITE_CANTOPEN, "could not make a folder to check the save in (" + error.message() + ")");
    }
  }
  struct RemoveOnExit {
    fs::path path;
    ~RemoveOnExit() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } cleanup{scratch};
  const fs::path copy = scratch / file.filename();
  for (std::string_view suffix : {"", "-journal", "-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, suffix);
    if (!Taken(from)) continue;
    fs::copy_file(from, WithSuffix(copy, suffix), error);
    if (error) throw SqliteFailure(SQLITE_IOERR, "could not copy the save to check it (" + error.message() + ")");
  }
  try {
    // The first read rolls the journal back or replays the log; closing folds the log into the copy.
    const Connection db = OpenConnection(copy, SQLITE_OPEN_READWRITE, "");
    QueryInt(db.get(), "PRAGMA user_version");
  } catch (const SqliteFailure& failure) {
    if (failure.MeansDamagedFile()) return {Verdict::Damaged, 0, failure.what()};
    throw;
  }
  return Assess(copy);
}

void RollbackQuietly(sqlite3* db) noexcept {
  if (!sqlite3_get_autocommit(db)) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

// Steps that bring a save up one format version each: step n turns version n into n + 1. They run in one
// transaction with the version bump, so a save is never left half upgraded.
using UpgradeStep = void (*)(sqlite3* db);
constexpr std::array<UpgradeStep, SqliteStore::FormatVersion> UpgradeSteps = {
    [](sqlite3* db) { Exec(db, CreatePrefsSql); },  // 0 -> 1: a fresh file gets its table.
};

void Upgrade(sqlite3* db) {
  if (QueryInt(db, "PRAGMA user_version") == SqliteStore::FormatVersion) {
    return;
  }
  Exec(db, "BEGIN IMMEDIATE");
  try {
    // Read again under the write lock, in case another process upgraded it meanwhile.
    int64_t version = QueryInt(db, "PRAGMA user_version");
    if (version > SqliteStore::FormatVersion || version < 0) {
      throw SqliteFailure(SQLITE_ERROR, "the save's format version changed to " + std::to_string(version) +
                                            " while it was being opened");
    }
    CheckSchema(db, version);
    for (; version < SqliteStore::FormatVersion; ++version) {
      UpgradeSteps.at(static_cast<std::size_t>(version))(db);
    }
    // PRAGMA takes no bound parameters; the number is ours, not the player's.
    Exec(db, "PRAGMA user_version = " + std::to_string(SqliteStore::FormatVersion));
    Exec(db, "COMMIT");
  } catch (...) {
    RollbackQuietly(db);
    throw;
  }
}

// The file's name for a moved-aside save: UTC, to the second.
std::string UtcStamp(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  const auto wholeSeconds = floor<seconds>(now);
  const auto day = floor<days>(wholeSeconds);
  const year_month_day date{day};
  const hh_mm_ss time{wholeSeconds - day};
  std::ostringstream out;
  out << std::setfill('0') << std::setw(4) << static_cast<int>(date.year()) << std::setw(2)
      << static_cast<unsigned>(date.month()) << std::setw(2) << static_cast<unsigned>(date.day()) << 'T'
      << std::setw(2) << time.hours().count() << std::setw(2) << time.minutes().count() << std::setw(2)
      << time.seconds().count() << 'Z';
  return out.str();
}

// Renames the file and its logs to a free "<file>.corrupt-<stamp>[-n]" name, logs keeping their suffix
// so the set still opens together. Logs go first: one left behind would be replayed into the fresh save.
// If any rename fails, those already done are undone and StoreError is thrown. Returns the new name of
// the file, or of its first log when the file itself was missing.
fs::path MoveAside(const fs::path& file, std::chrono::system_clock::time_point now) {
  const std::string base = file.filename().string() + ".corrupt-" + UtcStamp(now);
  fs::path target;
  for (int counter = 0;; ++counter) {
    target = file.parent_path() / (counter == 0 ? base : base + "-" + std::to_string(counter));
    bool free = !Taken(target);
    for (std::string_view suffix : LogSuffixes) {
      free = free && !Taken(WithSuffix(target, suffix));
    }
    if (free) {
      break;
    }
  }

  std::vector<std::pair<fs::path, fs::path>> moves;
  for (std::string_view suffix : LogSuffixes) {
    moves.emplace_back(WithSuffix(file, suffix), WithSuffix(target, suffix));
  }
  moves.emplace_back(file, target);

  std::vector<std::pair<fs::path, fs::path>> done;
  for (const auto& [from, to] : moves) {
    if (!Taken(from)) {
      continue;
    }
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
      for (auto undo = done.rbegin(); undo != done.rend(); ++undo) {
        std::error_code ignored;
        fs::rename(undo->second, undo->first, ignored);
      }
      throw StoreError("Could not move the unreadable save " + from.string() + " aside to " + to.string() + ": " +
                       error.message());
    }
    done.emplace_back(from, to);
  }
  return Taken(target) || done.empty() ? target : done.front().second;
}

void PrepareFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw StoreError("Could not create the save folder " + folder.string() + ": " + error.message());
  }
  if (!fs::is_directory(folder, error)) {
    throw StoreError("The save folder " + folder.string() + " is not a folder");
  }
}

}  // namespace

struct SqliteStore::Impl {
  fs::path file;
  Connection db;  // Declared before the statements, so it is closed after they are finalized.
  Statement begin;
  Statement commit;
  Statement put;
  Statement deleteKey;
  Statement deleteAll;
  StoreContents contents;
  std::optional<std::size_t> failAfterOps;

  void PutRow(std::string_view key, std::string_view kind, const StoreEntry* value) {
    sqlite3_stmt* statement = put.get();
    BindText(statement, 1, key);
    BindText(statement, 2, kind);
    if (value) {
      switch (value->kind) {
        case StoreKind::String: BindText(statement, 3, value->stringValue); break;
        case StoreKind::Int: Check(db.get(), sqlite3_bind_int(statement, 3, value->intValue)); break;
        case StoreKind::Float:
          Check(db.get(), sqlite3_bind_double(statement, 3, static_cast<double>(value->floatValue)));
          break;
      }
    }
    Run(statement);
  }

  void Write(const StoreBatch::Op& op) {
    switch (op.type) {
      case StoreBatch::Op::Type::Set: PutRow(op.entry.key, StoreKindName(op.entry.kind), &op.entry); break;
      case StoreBatch::Op::Type::DeleteKey:
        BindText(deleteKey.get(), 1, op.entry.key);
        Run(deleteKey.get());
        break;
      case StoreBatch::Op::Type::DeleteAll: Run(deleteAll.get()); break;
    }
  }

  // The test hook's failure: a row whose kind the table's CHECK refuses.
  void WriteRowSqliteRefuses() { PutRow("test hook", "refused by CHECK", nullptr); }
};

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

SqliteStore::~SqliteStore() = default;

SqliteStoreOpenResult SqliteStore::Open(const fs::path& folder, const SqliteStoreOptions& options) {
  PrepareFolder(folder);
  const fs::path file = folder / FileName;

  std::string problem;
  if (Taken(file)) {
    Assessment assessment;
    try {
      try {
        assessment = Assess(file);
      } catch (const SqliteFailure& error) {
        if (!NeedsWriterToRecover(error)) throw;
        assessment = AssessRecoveredCopy(file);
      }
    } catch (const SqliteFailure& error) {
      throw StoreError("Could not read the save file " + file.string() + ": " + error.what());
    }
    if (assessment.verdict == Verdict::Newer) {
      throw StoreError("The save file " + file.string() + " was written by a newer version of the game (save format " +
                       std::to_string(assessment.version) + "; this version reads up to format " +
                       std::to_string(FormatVersion) + "). It was left untouched.");
    }
    problem = assessment.problem;
  } else if (Taken(WithSuffix(file, "-wal"))) {
    problem = "its write-ahead log was there without the file";
  }

  SqliteStoreOpenResult result;
  if (!problem.empty()) {
    result.movedAsidePath = MoveAside(file, options.now ? options.now() : std::chrono::system_clock::now());
    result.problem = problem;
    std::ostream& notices = options.notices ? *options.notices : std::cerr;
    notices << "The save " << file.string() << " could not be read (" << problem << "). It was moved to "
            << result.movedAsidePath->string() << " and the game starts with a fresh save." << std::endl;
  }

  auto impl = std::make_unique<Impl>();
  impl->file = file;
  try {
    impl->db = OpenConnection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "");
    sqlite3* db = impl->db.get();
    if (sqlite3_db_readonly(db, "main") == 1) {
      throw SqliteFailure(SQLITE_READONLY, "the file or its folder is read-only");
    }
    const std::optional<std::string> journalMode = QueryText(db, "PRAGMA journal_mode=WAL");
    if (journalMode != "wal") {
      throw SqliteFailure(SQLITE_ERROR, "write-ahead logging is not available (journal mode " +
                                            journalMode.value_or("unknown") + ")");
    }
    Exec(db, "PRAGMA synchronous=FULL");
    Upgrade(db);
    CheckSchema(db, FormatVersion);
    impl->contents = ReadContents(db);
    impl->begin = Prepare(db, "BEGIN IMMEDIATE");
    impl->commit = Prepare(db, "COMMIT");
    impl->put = Prepare(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    impl->deleteKey = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    impl->deleteAll = Prepare(db, "DELETE FROM prefs");
  } catch (const SqliteFailure& error) {
    throw StoreError("Could not open the save file " + file.string() + ": " + error.what());
  } catch (const NotOurSave& error) {
    // Only reachable if another process rewrote the file between the assessment and now.
    throw StoreError("The save file " + file.string() + " changed while it was being opened: " + error.what());
  }
  result.store.reset(new SqliteStore(std::move(impl)));
  return result;
}

bool SqliteStore::HasKey(std::string_view key) const {
  return impl->contents.Has(key);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return impl->contents.GetString(key, defaultValue);
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t defaultValue) const {
  return impl->contents.GetInt(key, defaultValue);
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
  return impl->contents.GetFloat(key, defaultValue);
}

std::vector<StoreEntry> SqliteStore::Entries() const {
  return impl->contents.Entries();
}

void SqliteStore::Apply(const StoreBatch& batch) {
  Impl& store = *impl;
  const std::optional<std::size_t> failAfter = std::exchange(store.failAfterOps, std::nullopt);
  if (batch.Empty() && !failAfter) {
    return;
  }
  // The cache moves to the new state only after COMMIT has succeeded.
  StoreContents next = store.contents;
  try {
    Run(store.begin.get());
    std::size_t done = 0;
    for (const StoreBatch::Op& op : batch.Ops()) {
      if (failAfter && done == *failAfter) {
        store.WriteRowSqliteRefuses();
      }
      store.Write(op);
      next.Apply(op);
      ++done;
    }
    if (failAfter) {
      store.WriteRowSqliteRefuses();
    }
    Run(store.commit.get());
  } catch (const SqliteFailure& error) {
    RollbackQuietly(store.db.get());
    throw StoreError("Could not save to " + store.file.string() + ": " + error.what());
  } catch (...) {
    RollbackQuietly(store.db.get());
    throw;
  }
  store.contents = std::move(next);
}

const fs::path& SqliteStore::FilePath() const {
  return impl->file;
}

void SqliteStore::FailNextApplyAfter(std::size_t opCount) {
  impl->failAfterOps = opCount;
}

}  // namespace Engine
