/*
 * Opens the database without suspending, so the routine ends in its first step.
 */
#include "framework/memory_service.h"

namespace tessary {

engine::Routine MemoryService::CreateService() {
  _db = engine::store::Database::OpenInMemory();
  co_return;
}

}  // namespace tessary
