/*
 * Defines the shared English constant that opens the language list.
 */
#include "shell/LanguageInfo.h"

const LanguageInfo LanguageInfo::English{"English"};
