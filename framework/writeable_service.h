#pragma once
// The save database: persistent data + "/" + DB_PATH, created when missing. A file that
// cannot be opened is kept aside under a dated name ("WordData.db.damaged-20261226T101500")
// and a new save database takes its place, so the start never stops there; when no file can
// be used at all, the run saves into memory only (logged).
#include <filesystem>
#include <string_view>

#include "framework/database_service.h"

namespace tessary {

class WriteableService : public DatabaseService {
 public:
  static constexpr std::string_view DB_PATH = "WordData.db";

  // Opens the save database within the call.
  engine::Routine CreateService() override;

  // Where a damaged save database was kept aside in this run; empty when none was.
  const std::filesystem::path& KeptAside() const { return _keptAside; }

 private:
  std::filesystem::path _keptAside;
};

}  // namespace tessary
