/*
 * Defines the shared English entry that the language service starts from.
 */
#include "core/LanguageInfo.h"

const LanguageInfo LanguageInfo::English{"English"};
