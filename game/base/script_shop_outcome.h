// How a shop that a package character's script opened was closed; the enumeration lives with the script records.
#pragma once

#include "script/script_types.h"
