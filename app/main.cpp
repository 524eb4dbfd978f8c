#include "engine/core/log.h"

int main() {
  engine::Log("Tessary starting");
  return 0;
}
