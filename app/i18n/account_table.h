#pragma once

#include "i18n/builtin_table.h"

// Texts of the account sign-in, looked up by at().
const BuiltinTable &accountTable();
