#pragma once
#include "engine/core/log.h"
#include "engine/scene/node.h"
