#pragma once
// The save of a singleton document: an update by its Id. A document missing from the file
// (removed behind the game's back) is written anew rather than losing the change.
#include <string>

#include "engine/core/log.h"
#include "engine/store/collection.h"

namespace tessary {

// Does nothing on a collection that is not usable (its owner reports that once).
template <class T>
void WriteThrough(engine::store::Collection<T>& collection, const T& doc, const char* logContext) {
  if (!collection.IsUsable()) return;
  if (collection.Update(doc)) return;
  engine::LogWarning("the stored " + collection.Name() + " was missing; writing it anew", logContext);
  if (!collection.Upsert(doc)) engine::LogError("could not save " + collection.Name(), logContext);
}

}  // namespace tessary
