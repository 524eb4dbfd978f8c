#pragma once
// The game scene's installer of the configuration: ConfigController, DailyDataController, the
// four tables (each loaded from its resource, ConfigTable::PathOf, when first injected), the
// read-only WordTable and Lexicon collections of the word database, and the save database's
// DailyEntity collection that the calendar opens. Installed after the entity installer.
// Collections come from PersistSystem (the start-up context); without it they are unusable
// collections that read empty (logged).
#include "engine/di/installer.h"

namespace tessary {

class ConfigInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;
};

}  // namespace tessary
