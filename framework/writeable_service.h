#pragma once
// The save database: persistent data + "/" + DB_PATH, created when missing (also over an
// empty 0-byte file). A file SQLite says is not a database, or that fails its check, is kept
// aside under a dated name ("WordData.db.damaged-20261226T101500") and a new save database
// takes its place. Anything else (a file locked by another program past kBusyWaitMs, a file
// or folder that cannot be read and written) is refused: the file is left alone, Db() stays
// null and Refusal() says what and where.
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/database_service.h"

namespace tessary {

class WriteableService : public DatabaseService {
 public:
  static constexpr std::string_view DB_PATH = "WordData.db";
  // How long a save database locked by another program is waited for.
  static constexpr int kBusyWaitMs = 2000;

  // Opens the save database within the call.
  engine::Routine CreateService() override;

  // Where a damaged save database was kept aside in this run; empty when none was.
  const std::filesystem::path& KeptAside() const { return _keptAside; }
  // Why the save database was refused in this run (one line); empty when it was opened.
  const std::string& Refusal() const { return _refusal; }

 private:
  void Refuse(std::string why);

  std::filesystem::path _keptAside;
  std::string _refusal;
};

}  // namespace tessary
