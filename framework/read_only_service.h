#pragma once
// The word database: the shipped file (streaming assets / READONLY_PATH) is copied over the
// player's copy (persistent data / READONLY_PATH) when either changed since the last copy
// (a stamp beside the copy records both), and the copy is opened read-only and immutable.
// A shipped file that is empty or holds no word table is refused (logged). When it cannot
// be used, the previous copy is opened if there is one; otherwise there is no word database
// and word lookups miss. Temporary copies a killed start left behind are removed.
#include <filesystem>
#include <string_view>

#include "framework/database_service.h"

namespace tessary {

class ReadOnlyService : public DatabaseService {
 public:
  static constexpr std::string_view READONLY_PATH = "WordDB/Word.db";

  // Reads the shipped file (done on the next frame), writes the copy, opens it.
  engine::Routine CreateService() override;

 private:
  // Opens the copy, with a quick check of it when asked; false (logged) when it cannot be.
  bool Open(const std::filesystem::path& copy, bool check);
};

}  // namespace tessary
