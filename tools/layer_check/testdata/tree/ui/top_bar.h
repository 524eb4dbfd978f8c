#pragma once
#include "board/play.h"
#include "ui/PkgMain/UI_Main.h"
#include "data/gen_asset_names.h"
