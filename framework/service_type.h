#pragma once
// Which database a persistence call means.
#include <cstdint>

namespace tessary {

enum class ServiceType : int32_t {
  Editor = 0,
  Memory = 1,
  ReadOnly = 2,   // the word database
  Writeable = 3,  // the save database
};

}  // namespace tessary
