// A fixture: the one wrong-way include of the tree is on line 5.
#include "board/grid/search.h"
#include "data/grid.h"
#include <vector>
#include "ui/top_bar.h"
