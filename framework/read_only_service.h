#pragma once
// The word database: the shipped file (streaming assets / READONLY_PATH) is copied over the
// player's copy (persistent data / READONLY_PATH) at every start, and the copy is opened
// read-only. When the shipped file cannot be read, the previous copy is opened if there is
// one; otherwise there is no word database and word lookups miss.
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
  void Open(const std::filesystem::path& copy);
};

}  // namespace tessary
