#pragma once
// Registers the chip components layouts may name in "components": [{"type": ...}].
void RegisterChipsComponents();
