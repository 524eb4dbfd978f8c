/*
 * Connects the analytics operations to the profile and the SDK, and sends the level-end event.
 */
#include "services/analysis_controller.h"

#include "data/global_data_controller.h"
#include "engine/di/container.h"
#include "engine/di/port.h"
#include "services/orvex/orvex.h"

namespace tessary {

void AnalysisController::Inject(engine::Container& container) {
  _profile = container.Resolve<GlobalDataController>();
  _orvex = engine::ResolvePort<Orvex>(container, "AnalysisController", "no analytics event is sent");
}

// At level 12 with P = 1 it sends level_number "12" and success "1", reading the level at call
// time; without SDK or profile it returns silently.
void AnalysisController::T09(int64_t, int32_t, int32_t, int32_t P, int32_t, bool, bool) {
  if (!_orvex || !_profile) return;
  _orvex->Log("level_pass", OrvexParams{{"level_number", std::to_string(_profile->CurrentLevel())},
                                        {"success", std::to_string(P)}});
}

}  // namespace tessary
