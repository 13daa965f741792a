// What only the file-backed store does: exact values across a reopen, the file's layout, and what it does
// with a save it cannot read or must not touch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/SqliteStore.h"
#include "engine/store/StoreTestSupport.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using StoreTest::FolderSnapshot;
using StoreTest::RawDatabase;
using StoreTest::ReadBytes;
using StoreTest::TempFolder;
using StoreTest::WriteBytes;
using testing::HasSubstr;

StoreEntry StringEntry(std::string key, std::string value) {
  return {.key = std::move(key), .kind = StoreKind::String, .stringValue = std::move(value)};
}
StoreEntry IntEntry(std::string key, int32_t value) {
  return {.key = std::move(key), .kind = StoreKind::Int, .intValue = value};
}
StoreEntry FloatEntry(std::string key, float value) {
  return {.key = std::move(key), .kind = StoreKind::Float, .floatValue = value};
}

// Has no DeleteAll, so applying the batch adds to what the store already holds.
StoreBatch BatchOf(const std::vector<StoreEntry>& entries) {
  StoreBatch batch;
  for (const StoreEntry& entry : entries) {
    switch (entry.kind) {
      case StoreKind::String: batch.SetString(entry.key, entry.stringValue); break;
      case StoreKind::Int: batch.SetInt(entry.key, entry.intValue); break;
      case StoreKind::Float: batch.SetFloat(entry.key, entry.floatValue); break;
    }
  }
  return batch;
}

// 2024-03-05 07:08:09 UTC, so moved-aside names are known in advance.
std::chrono::system_clock::time_point FixedNow() {
  using namespace std::chrono;
  return sys_days{year{2024} / 3 / 5} + hours{7} + minutes{8} + seconds{9};
}
// The save's file name followed by FixedNow in compact UTC form: 07:08:09 becomes T070809Z. It
// matches only for stores opened with that clock.
constexpr const char* MovedName = "prefs.sqlite.corrupt-20240305T070809Z";

// Compared as text with the statement SQLite keeps in sqlite_master, so spacing counts too.
// `value` has no declared type, so SQLite stores what it is given without converting it.
constexpr const char* PrefsSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('string','int','float')), value) "
    "WITHOUT ROWID";

class SqliteStoreTest : public testing::Test {
 protected:
  // Opens with the fixed clock and collects the notices in the fixture, so tests can check both
  // the moved-aside name and what was reported.
  SqliteStoreOpenResult OpenStore() {
    return SqliteStore::Open(folder, {.now = FixedNow, .notices = &notices});
  }
  fs::path File() const { return folder / "prefs.sqlite"; }

  TempFolder temp;
  // Initialised from `temp`, which must therefore be declared first. It is a subfolder, so tests
  // that place files in it create it themselves.
  fs::path folder = temp.Path() / "save";
  std::ostringstream notices;
};

TEST_F(SqliteStoreTest, KeepsEdgeValuesExactlyAcrossReopen) {
  // The strings with a NUL inside are built with an explicit length, 12 for "before\0after";
  // without it the text would end at the NUL.
  std::vector<StoreEntry> entries = {
      IntEntry("int min", std::numeric_limits<int32_t>::min()),
      IntEntry("int max", std::numeric_limits<int32_t>::max()),
      IntEntry("int zero", 0),
      FloatEntry("float tenth", 0.1f),
      FloatEntry("float third", 1.0f / 3.0f),
      FloatEntry("float negative zero", -0.0f),
      FloatEntry("float max", FLT_MAX),
      FloatEntry("float lowest", std::numeric_limits<float>::lowest()),
      FloatEntry("float smallest normal", FLT_MIN),
      FloatEntry("float smallest subnormal", std::numeric_limits<float>::denorm_min()),
      FloatEntry("float whole", 3.0f),
      StringEntry("string empty", ""),
      StringEntry("string quotes", "it's \"quoted\"'); DROP TABLE prefs; --"),
      StringEntry("string newlines", "line one\nline two\r\n\tindented"),
      // "Tiếng Việt: Xin chào, người chơi!" spelled in bytes, so the source's own encoding cannot change it.
      StringEntry("string vietnamese",
                  "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t: Xin ch\xC3\xA0o, ng\xC6\xB0\xE1\xBB\x9Di ch\xC6\xA1i!"),
      StringEntry("string nul", std::string("before\0after", 12)),
      StringEntry("string number-like", "42"),
      StringEntry("key's \"quoted\"\nand split", "value"),
      StringEntry("Vi\xE1\xBB\x87t", "key in Vietnamese"),
      StringEntry(std::string("key\0nul", 7), "key with a NUL"),
  };
  // The store is part of a temporary that dies at the end of this statement, so the file is closed
  // before the reopen.
  OpenStore().store->Apply(BatchOf(entries));

  const SqliteStoreOpenResult reopened = OpenStore();
  EXPECT_FALSE(reopened.movedAsidePath);
  // std::string compares bytes as unsigned, the same order in which Entries returns its keys.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  EXPECT_EQ(reopened.store->Entries(), entries);
  // == cannot tell the zeros apart.
  EXPECT_TRUE(std::signbit(reopened.store->GetFloat("float negative zero", 1.0f)));
}

TEST_F(SqliteStoreTest, FileHoldsEachKindWithItsSqlType) {
  {
    auto store = OpenStore().store;
    // A whole float must stay REAL, and digits in a string must stay TEXT.
    store->Apply(BatchOf({StringEntry("s", "42"), IntEntry("i", 42), FloatEntry("f", 42.0f)}));
  }
  RawDatabase raw(File());
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(raw.Rows("SELECT key, kind, typeof(value) FROM prefs ORDER BY key"),
            (Rows{{"f", "float", "real"}, {"i", "int", "integer"}, {"s", "string", "text"}}));
  EXPECT_EQ(raw.Rows("SELECT sql FROM sqlite_master WHERE name = 'prefs'"), (Rows{{PrefsSql}}));
  EXPECT_EQ(raw.Rows("PRAGMA user_version"), (Rows{{"1"}}));
  // WAL mode is recorded in the file itself, so a separate connection sees it too.
  EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), (Rows{{"wal"}}));
  EXPECT_EQ(raw.Rows("SELECT count(*) FROM prefs WHERE key = 'user_version'"), (Rows{{"0"}}));
}

TEST_F(SqliteStoreTest, FailedSaveNamesTheFileAndTheStoreKeepsWorking) {
  auto store = OpenStore().store;
  store->SetInt("gold", 1);
  // The first operation, gold = 2, goes through and the second fails, so the rollback has a real
  // change to undo.
  store->FailNextApplyAfter(1);
  try {
    store->Apply(BatchOf({IntEntry("gold", 2), IntEntry("gems", 3)}));
    // Reached only if Apply does not throw. A plain try block is used in place of EXPECT_THROW
    // because the message is checked too.
    ADD_FAILURE() << "the save should have failed";
  } catch (const StoreError& error) {
    EXPECT_THAT(error.what(), HasSubstr(File().string()));
    // SQLite's own wording for a broken CHECK, so the underlying cause must be passed on in the
    // message.
    EXPECT_THAT(error.what(), HasSubstr("CHECK constraint failed"));
  }
  // A write after the failure shows that no half-finished transaction is left open. At the end
  // gold is still 1, and gems is 4, not the 3 of the failed batch.
  store->SetInt("gems", 4);
  store.reset();
  EXPECT_EQ(OpenStore().store->Entries(), (std::vector{IntEntry("gems", 4), IntEntry("gold", 1)}));
}

TEST_F(SqliteStoreTest, StartsFreshWithoutMovingAnythingAside) {
  struct Case {
    const char* name;
    fs::path folder;
    std::function<void(const fs::path& file)> prepare;
  };
  const Case cases[] = {
      {"missing folder, with parents", temp.Path() / "a" / "b" / "c", [](const fs::path&) {}},
      {"empty file", temp.Path() / "empty", [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         // SQLite treats a file of zero bytes as an empty database, so there is nothing to rescue.
         WriteBytes(file, "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare(c.folder / "prefs.sqlite");
    {
      SqliteStoreOpenResult result = SqliteStore::Open(c.folder, {.now = FixedNow, .notices = &notices});
      EXPECT_FALSE(result.movedAsidePath);
      EXPECT_EQ(result.store->Entries(), std::vector<StoreEntry>{});
      result.store->SetInt("level", 2);
    }
    // A second open shows that the value reached the file and that the new save is itself
    // readable.
    EXPECT_EQ(SqliteStore::Open(c.folder).store->GetInt("level"), 2);
    EXPECT_EQ(FolderSnapshot(c.folder).count(MovedName), 0u);
  }
  // Starting fresh in these two ways is normal and must not produce a notice.
  EXPECT_EQ(notices.str(), "");
}

TEST_F(SqliteStoreTest, UnreadableSaveIsMovedAsideAndTheStoreStartsEmpty) {
  const auto makeWithSql = [](const std::string& sql) {
    // The SQL is captured by copy because the returned function runs later, when the argument is
    // gone. The raw connection is a temporary, so it is closed before the test reads the file's
    // bytes.
    return [sql](const fs::path& file) { RawDatabase(file).Exec(sql); };
  };
  // Has the right layout and version, so in the cases that use it the faulty row is what must be
  // found.
  const std::string ourTable = std::string(PrefsSql) + "; PRAGMA user_version = 1; ";
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* problem;
  };
  // The cases go from files that are no database, through damaged ones and foreign layouts, to
  // single bad values. 4294967296 is 2^32: it fits SQLite's 64-bit integer, but cut to 32 bits it
  // would pass as 0. The SQL literal 0.1 is a double that no float equals exactly.
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& file) {
         // A fixed seed gives the same bytes on every run.
         std::mt19937 random(7);
         std::string bytes(4096, '\0');
         for (char& byte : bytes) byte = static_cast<char>(random());
         WriteBytes(file, bytes);
       },
       "not a database"},
      {"a text file", [](const fs::path& file) { WriteBytes(file, "this is not a save\n"); }, "not a database"},
      {"a truncated save",
       [](const fs::path& file) {
         {
           StoreBatch batch;
           // 300 values of 200 bytes are about 60,000 bytes, enough to spread over many pages.
           for (int i = 0; i < 300; ++i) batch.SetString("key" + std::to_string(i), std::string(200, 'x'));
           SqliteStore::Open(file.parent_path()).store->Apply(batch);
         }
         // The start of the file stays intact, so it still looks like a database, but pages it
         // refers to are gone.
         fs::resize_file(file, fs::file_size(file) / 4);
       },
       "malformed"},
      {"a damaged list of free pages",
       [](const fs::path& file) {
         {
           // Deleting most rows leaves free pages, which no read of the rows looks at.
           auto store = SqliteStore::Open(file.parent_path()).store;
           StoreBatch batch;
           for (int i = 0; i < 300; ++i) batch.SetString("key" + std::to_string(i), std::string(200, 'x'));
           store->Apply(batch);
           store->DeleteAll();
           store->SetInt("kept", 1);
         }
         std::string bytes = ReadBytes(file);
         // Without the cast, a byte above 0x7f could turn negative and spoil the shifts below.
         const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes.at(at)); };
         // SQLite's header stores numbers with the high byte first: the page size at offset 16 and
         // the first free-list page at offset 32. Bytes 0x10 0x00 give 16 * 256 = 4096.
         const std::size_t pageSize = byteAt(16) << 8 | byteAt(17);
         const std::size_t firstFreePage = byteAt(32) << 24 | byteAt(33) << 16 | byteAt(34) << 8 | byteAt(35);
         // Zero would mean an empty free list, with nothing to damage, and the offset below would
         // wrap around.
         ASSERT_GT(firstFreePage, 0u);
         // Point the first free page's "next" link far past the end of the file.
         bytes.replace((firstFreePage - 1) * pageSize, 4, "\xFF\xFF\xFF\xFF");
         WriteBytes(file, bytes);
       },
       "freelist"},
      {"another program's database",
       makeWithSql("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ana', 10)"),
       "tables this game does not use"},
      {"our version without the prefs table", makeWithSql("PRAGMA user_version = 1; CREATE TABLE settings(x)"),
       "no prefs table"},
      {"prefs table of another layout",
       makeWithSql("PRAGMA user_version = 1; CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)"),
       "unexpected layout"},
      {"a value of the wrong type", makeWithSql(ourTable + "INSERT INTO prefs VALUES('gold', 'int', 'lots')"),
       "marked int but holds text"},
      {"an int out of range", makeWithSql(ourTable + "INSERT INTO prefs VALUES('gold', 'int', 4294967296)"),
       "outside the int range"},
      {"a real that is no float", makeWithSql(ourTable + "INSERT INTO prefs VALUES('speed', 'float', 0.1)"),
       "not a float"},
  };
  int caseNumber = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own folder: all of them use the same fixed time, so in a shared one the
    // second moved file would get a counter in its name.
    const fs::path caseFolder = temp.Path() / ("case" + std::to_string(caseNumber++));
    const fs::path file = caseFolder / "prefs.sqlite";
    fs::create_directories(caseFolder);
    c.make(file);
    // Read after the file is made and before the open, to prove that the move keeps every byte.
    const std::string original = ReadBytes(file);
    std::ostringstream caseNotices;

    SqliteStoreOpenResult result = SqliteStore::Open(caseFolder, {.now = FixedNow, .notices = &caseNotices});

    const fs::path moved = caseFolder / MovedName;
    // Fatal, because the checks below read the moved file.
    ASSERT_EQ(result.movedAsidePath, moved);
    EXPECT_THAT(result.problem, HasSubstr(c.problem));
    EXPECT_EQ(ReadBytes(moved), original);
    const std::string notice = caseNotices.str();
    // One notice is one line, naming the save, its new place and the fresh start.
    EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), 1) << notice;
    EXPECT_THAT(notice, HasSubstr(file.string()));
    EXPECT_THAT(notice, HasSubstr(moved.string()));
    EXPECT_THAT(notice, HasSubstr("fresh"));

    EXPECT_EQ(result.store->Entries(), std::vector<StoreEntry>{});
    result.store->SetString("name", "Ana");
    // Closes the fresh store so that the next open reads what it saved.
    result.store.reset();
    SqliteStoreOpenResult reopened = SqliteStore::Open(caseFolder, {.now = FixedNow, .notices = &caseNotices});
    EXPECT_FALSE(reopened.movedAsidePath);
    EXPECT_EQ(reopened.store->GetString("name"), "Ana");
    // Neither writing to the fresh save nor reopening it may touch the old one.
    EXPECT_EQ(ReadBytes(moved), original);
  }
}

TEST_F(SqliteStoreTest, MovedAsideNameGetsACounterWhenTaken) {
  fs::create_directories(folder);
  WriteBytes(File(), "garbage");
  // The plain name is taken, and so is the log name of "-1": both must be skipped and left alone.
  WriteBytes(folder / MovedName, "an older unreadable save");
  WriteBytes(folder / (std::string(MovedName) + "-1-wal"), "its log");

  const SqliteStoreOpenResult result = OpenStore();

  // The plain name fails on the file itself and "-1" fails on its "-wal", so "-2" is the first
  // name free for a save together with its logs.
  EXPECT_EQ(result.movedAsidePath, folder / (std::string(MovedName) + "-2"));
  EXPECT_EQ(ReadBytes(folder / (std::string(MovedName) + "-2")), "garbage");
  EXPECT_EQ(ReadBytes(folder / MovedName), "an older unreadable save");
  EXPECT_EQ(ReadBytes(folder / (std::string(MovedName) + "-1-wal")), "its log");
  EXPECT_FALSE(fs::exists(folder / (std::string(MovedName) + "-1")));
}

TEST_F(SqliteStoreTest, LogsMoveAsideWithTheirUnreadableSave) {
  fs::create_directories(folder);
  WriteBytes(File(), "garbage");
  WriteBytes(folder / "prefs.sqlite-wal", "log bytes");
  WriteBytes(folder / "prefs.sqlite-shm", "index bytes");
  WriteBytes(folder / "prefs.sqlite-journal", "journal bytes");

  // Opening moves the four files aside, and the write goes to the new save. The store closes at
  // the end of the statement.
  OpenStore().store->SetInt("gold", 5);

  const auto files = FolderSnapshot(folder);
  EXPECT_EQ(files.at(MovedName), "garbage");
  EXPECT_EQ(files.at(std::string(MovedName) + "-wal"), "log bytes");
  EXPECT_EQ(files.at(std::string(MovedName) + "-shm"), "index bytes");
  // A journal left beside the fresh save would be rolled back into it.
  EXPECT_EQ(files.at(std::string(MovedName) + "-journal"), "journal bytes");
  EXPECT_EQ(files.count("prefs.sqlite-journal"), 0u);
  // Shows that none of the old logs got mixed into the fresh save.
  EXPECT_EQ(SqliteStore::Open(folder).store->GetInt("gold"), 5);
}

// A crash leaves the last commits in the log, not yet in the file: they are the save, not damage. The
// log's index (-shm) is there after a crash, but not when a player copies only the two files elsewhere.
TEST_F(SqliteStoreTest, SaveWithItsCommitsStillInTheLogIsReadWhole) {
  // Must stay open during the copying: closing the last connection folds the log into the file and
  // removes it.
  auto live = OpenStore().store;
  live->Apply(BatchOf({StringEntry("name", "Ana"), IntEntry("gold", 7)}));
  // Makes sure there are commits in the log; otherwise the copies below would prove nothing.
  ASSERT_GT(fs::file_size(folder / "prefs.sqlite-wal"), 0u);

  for (const bool withIndex : {true, false}) {
    SCOPED_TRACE(withIndex ? "with the log's index" : "without the log's index");
    const fs::path crashed = temp.Path() / (withIndex ? "crashed-with-index" : "crashed-without-index");
    fs::create_directories(crashed);
    // The elements become std::string so that the comparison with "prefs.sqlite-shm" looks at the
    // text and not at pointers.
    for (const std::string name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"}) {
      if (withIndex || name != "prefs.sqlite-shm") {
        fs::copy_file(folder / name, crashed / name);
      }
    }

    const SqliteStoreOpenResult result = SqliteStore::Open(crashed, {.now = FixedNow, .notices = &notices});

    // SQLite rebuilds a missing index from the log, so both copies must open without being moved
    // aside.
    EXPECT_FALSE(result.movedAsidePath) << result.problem;
    EXPECT_EQ(result.store->Entries(), (std::vector{IntEntry("gold", 7), StringEntry("name", "Ana")}));
  }
}

// Without the move, SQLite would replay the stray log into the new file and bring back a dead save.
TEST_F(SqliteStoreTest, LogLeftWithoutItsSaveIsMovedAside) {
  const fs::path source = temp.Path() / "source";
  std::string log;
  {
    auto live = SqliteStore::Open(source).store;
    live->SetString("name", "Ghost");
    // Read while the store is open, because a clean close would remove the log.
    log = ReadBytes(source / "prefs.sqlite-wal");
  }
  ASSERT_FALSE(log.empty());
  fs::create_directories(folder);
  WriteBytes(folder / "prefs.sqlite-wal", log);

  const SqliteStoreOpenResult result = OpenStore();

  const fs::path movedLog = folder / (std::string(MovedName) + "-wal");
  // With no save file to move, the reported path is that of the log itself.
  EXPECT_EQ(result.movedAsidePath, movedLog);
  EXPECT_EQ(ReadBytes(movedLog), log);
  // "Ghost" must not come back from the stray log.
  EXPECT_EQ(result.store->Entries(), std::vector<StoreEntry>{});
  EXPECT_THAT(notices.str(), HasSubstr(movedLog.string()));
}

// A newer build's save is refused whole, its logs included: opening it for writing would at least fold
// the log into the file. The version can still sit in the log when that build crashed after upgrading.
TEST_F(SqliteStoreTest, NewerFormatIsRefusedAndLeftUntouched) {
  // Creates an ordinary save of format 1 and closes it; the newer build is then imitated through a
  // raw connection.
  OpenStore().store->SetInt("gold", 5);
  const fs::path crashed = temp.Path() / "crashed";
  {
    RawDatabase newerBuild(File());
    newerBuild.Exec("PRAGMA user_version = 7");
    fs::create_directories(crashed);
    // Copied while the raw connection is open, so in `crashed` the new version is still in the
    // log. Leaving the scope closes the connection, which writes it into the file in `folder`.
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"}) {
      fs::copy_file(folder / name, crashed / name);
    }
  }
  // Confirms that the second case really has something in its log.
  ASSERT_GT(fs::file_size(crashed / "prefs.sqlite-wal"), 0u);

  for (const fs::path& saveFolder : {folder, crashed}) {
    SCOPED_TRACE(saveFolder == folder ? "version in the file" : "version still in the log");
    // Records names and contents, so a new, missing or changed file, logs included, shows up in
    // the comparison after the refusal.
    const auto before = FolderSnapshot(saveFolder);
    try {
      // Expected to throw, unlike an unreadable save, which is moved aside and replaced. The
      // message must name the file, its format 7 and the highest supported format, 1.
      SqliteStore::Open(saveFolder, {.now = FixedNow, .notices = &notices});
      ADD_FAILURE() << "a newer save should be refused";
    } catch (const StoreError& error) {
      EXPECT_THAT(error.what(), HasSubstr((saveFolder / "prefs.sqlite").string()));
      EXPECT_THAT(error.what(), HasSubstr("format 7"));
      EXPECT_THAT(error.what(), HasSubstr("up to format 1"));
    }
    EXPECT_EQ(FolderSnapshot(saveFolder), before);
  }
  // The refusal is reported through the exception alone.
  EXPECT_EQ(notices.str(), "");
}

TEST_F(SqliteStoreTest, UnusableFolderIsReportedAsStoreError) {
  const fs::path plainFile = temp.Path() / "plain-file";
  WriteBytes(plainFile, "not a folder");
  // Neither path can become a folder: the first is already a file, and the second would have to
  // lie inside that file.
  for (const fs::path& badFolder : {plainFile, plainFile / "save"}) {
    SCOPED_TRACE(badFolder.string());
    try {
      SqliteStore::Open(badFolder);
      ADD_FAILURE() << "opening should fail";
    } catch (const StoreError& error) {
      // A failure of the file system must also arrive as a StoreError that names the folder.
      EXPECT_THAT(error.what(), HasSubstr(badFolder.string()));
    }
  }
  // The file standing in the way is neither replaced nor moved.
  EXPECT_EQ(ReadBytes(plainFile), "not a folder");
}

}  // namespace
}  // namespace Engine
