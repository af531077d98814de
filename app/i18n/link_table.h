#pragma once

#include "i18n/builtin_table.h"

// Texts of the companion-app layer (apps button and page, self-update, help
// center), looked up by rt().
const BuiltinTable &linkTable();
