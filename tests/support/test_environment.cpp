// Every test process runs headless: SDL's dummy drivers unless the caller chose others, and
// the build and source folders known to the fixtures.
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TESSARY_BUILD_DIR", TESSARY_BUILD_DIR_DEFAULT, 0);
    setenv("TESSARY_SOURCE_DIR", TESSARY_SOURCE_DIR_DEFAULT, 0);
  }
};

const TestEnvironment environment;

}  // namespace
