#pragma once
// Precondition guards: a failed condition logs an error line saying what is wrong and
// where, then returns the safe value. Used wherever outside data or a caller's mistake
// can arrive.
#include <string>

#include "engine/core/log.h"

#define ENGINE_FAIL_COND_MSG(cond, msg)                                                        \
  do {                                                                                          \
    if (cond) {                                                                                 \
      ::engine::LogError(std::string(msg) + " [" + __func__ + "]");                             \
      return;                                                                                   \
    }                                                                                           \
  } while (0)

#define ENGINE_FAIL_COND_V_MSG(cond, retval, msg)                                              \
  do {                                                                                          \
    if (cond) {                                                                                 \
      ::engine::LogError(std::string(msg) + " [" + __func__ + "]");                             \
      return retval;                                                                            \
    }                                                                                           \
  } while (0)
