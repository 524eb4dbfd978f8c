#pragma once
#include "data/grid.h"
