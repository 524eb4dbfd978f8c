#include "board/play.h"
#include "tests/support/temp_dir.h"
