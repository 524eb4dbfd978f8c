#pragma once
#include "grid/search.h"
