#pragma once
// The long-lived reward objects of a run: the time service (it starts the
// sync), the install-time record, the ad objects and the install attribution,
// under `persistent_root`. Also sets the root's resume calls and the chips
// panel link of the balance displays.
#include <string>

namespace eng {
class Node;
}

void StartRewardServices(eng::Node* persistent_root);
// Makes the root's start-up call StartRewardServices on the engine's persistent root.
void InstallRewardHooks();
// The attribution SDK's device identifier read at start; empty before.
const std::string& AttributionDeviceId();
