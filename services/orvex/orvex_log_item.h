#pragma once
// One analytics event as the upload carries it, and the body of a batch of them:
//   {"__logs__": [{"value": "{...}", "ev": "...", "clientTs": "...", "logIndex": N,
//                  "gameName": ..., "deviceId": ..., ..., "sessionId": ...}, ...]}
// The device entries are added when the batch is built; an empty one is left out.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/orvex/orvex_types.h"

namespace tessary {

struct OrvexLogItem {
  std::string ev;
  std::string value;     // the parameters as compact JSON object text ("{}" for none)
  int64_t clientTs = 0;  // UTC Unix seconds when the item was made
  int64_t logIndex = 0;  // the run's sequence number, from 0
};

// The item for an event; params null: no parameter map ("{}").
OrvexLogItem MakeOrvexLogItem(std::string_view eventName, const OrvexParams* params, int64_t clientTs,
                              int64_t logIndex);

// The batch body (UTF-8 JSON text), items in order.
std::string BuildOrvexBatchBody(const std::vector<OrvexLogItem>& items, const StaticInfo& device);

// One item with its device entries as a single JSON line (no newline), as the local sink
// keeps them.
std::string OrvexItemLine(const OrvexLogItem& item, const StaticInfo& device);

}  // namespace tessary
