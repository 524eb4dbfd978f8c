#pragma once
// The game scene's installer of the stored documents and the services that own them: the
// save database's collections, the singleton documents (found, or created with their
// first-start defaults, when their owner is made), GlobalDataController, HPController, the
// level-content providers and LevelDataController. Installed after the signal catalogue and
// the SDK services, before the configuration tables.
//
// Collections come from the start-up context's PersistSystem: the save database for the
// player's documents, the read-only word database for the daily puzzles. Where there is no
// start-up context (tests, tools) a bound DocumentDatabases stands in for it.
#include "engine/di/installer.h"

namespace engine::store {
class Database;
}

namespace tessary {

// The databases behind the stored documents when no PersistSystem is bound; not owned.
struct DocumentDatabases {
  engine::store::Database* save = nullptr;   // "WordData.db"
  engine::store::Database* words = nullptr;  // the word database; null when it could not be opened
};

class EntityInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;
};

}  // namespace tessary
