#pragma once

#include "json_util.h"
#include "lang.h"

// The fixed texts behind the scores: pillar help for every pillar and band, band labels
// and the shade template.
Json pillarHelp(Lang lang);
