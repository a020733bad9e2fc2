#pragma once
// Registers the shell's layout components ("LanguageText", "FontHelper") with
// the layout loader. Call once per run before the first layout is built.
void RegisterShellComponents();
