// Test data is not code of the board.
#include "ui/top_bar.h"
