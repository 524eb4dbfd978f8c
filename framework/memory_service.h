#pragma once
// A database in memory, gone when closed (tests and tools; the game never makes one).
#include "framework/database_service.h"

namespace tessary {

class MemoryService : public DatabaseService {
 public:
  engine::Routine CreateService() override;
};

}  // namespace tessary
