// Tools may use anything.
#include "ui/top_bar.h"
