/*
 * Builds a database file under a temporary name, checks it and then renames it into place, so a
 * failed run leaves the earlier file alone. Write drives the steps: WriteAll inserts the four
 * collections in one batch, then the file is opened again read-only and ReadsBack compares it with
 * the content. The temporary file is removed when a step after its creation fails.
 */
#include "tools/word_content/word_db_writer.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/store/database.h"

namespace tessary::tools {
namespace {

// Stops at the first refused document, such as one with a repeated key; the caller then returns
// without committing the batch.
template <class T>
bool InsertAll(engine::store::Database& db, const std::vector<T>& docs) {
  auto collection = db.GetCollection<T>();
  for (const auto& doc : docs) {
    if (!collection.Insert(doc)) {
      engine::LogError(std::string("Word database: writing ") + T::kCollection + " failed");
      return false;
    }
  }
  return true;
}

// Compares the full count but just three documents: the first, middle and last, so 0, 5 and 9 of
// ten.
template <class T>
bool ReadsBack(engine::store::Database& db, const std::vector<T>& docs) {
  auto collection = db.GetCollection<T>();
  if (collection.Count() != static_cast<int64_t>(docs.size())) {
    engine::LogError(std::string("Word database: ") + T::kCollection + " holds " + std::to_string(collection.Count()) +
                     " documents, expected " + std::to_string(docs.size()));
    return false;
  }
  // Without this return, size() - 1 would wrap around on an empty list.
  if (docs.empty()) return true;
  constexpr auto key = engine::store::Collection<T>::kKeyMember;
  for (size_t i : {size_t{0}, docs.size() / 2, docs.size() - 1}) {
    auto found = collection.FindById(docs[i].*key);
    if (!found || !(*found == docs[i])) {
      engine::LogError(std::string("Word database: a document of ") + T::kCollection + " does not read back");
      return false;
    }
  }
  return true;
}

// The whole file in one batch. Same content, same operations: the file comes out byte for byte
// the same.
bool WriteAll(const std::filesystem::path& file, const WordDbContent& content) {
  auto opened = engine::store::Database::Open(file, {.checkIntegrity = false, .bulkBuild = true});
  if (!opened) return false;
  auto& db = *opened.database;
  engine::store::WriteBatch batch = db.BeginBatch();
  if (!batch.IsActive()) return false;
  if (!InsertAll(db, content.lexicon) || !InsertAll(db, content.wordTable) ||
      !InsertAll(db, content.photos) || !InsertAll(db, content.clues)) {
    return false;
  }
  // Reached when all four collections went in; the database handle is released on return, before
  // Write opens the file again.
  return batch.Commit();
}

}  // namespace

bool WordDbWriter::Write(const std::filesystem::path& path, const WordDbContent& content) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".new";
  // Leftovers of an interrupted run would otherwise mix with the new content.
  if (!engine::store::Database::RemoveFiles(temp)) {
    engine::LogError("Word database: cannot remove an earlier " + temp.string());
    return false;
  }
  bool ok = WriteAll(temp, content);
  if (ok) {
    // This handle lives in the inner block, so it is gone before the rename.
    auto opened = engine::store::Database::Open(temp, {.readOnly = true, .checkIntegrity = true});
    ok = opened && ReadsBack(*opened.database, content.lexicon) &&
         ReadsBack(*opened.database, content.wordTable) && ReadsBack(*opened.database, content.photos) &&
         ReadsBack(*opened.database, content.clues);
  }
  if (ok) {
    // The temporary file sits in the same folder, so this is a plain rename that replaces an
    // earlier file.
    std::filesystem::rename(temp, path, ec);
    if (!ec) return true;
    engine::LogError("Word database: cannot move " + temp.string() + " to " + path.string() + ": " +
                     ec.message());
  }
  engine::store::Database::RemoveFiles(temp);
  return false;
}

}  // namespace tessary::tools
