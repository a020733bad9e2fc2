#pragma once
// Registers the components layouts may name in "components": [{"type": ...}].
void RegisterPresentationComponents();
