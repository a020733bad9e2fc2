#pragma once
// A small scene built from a layout; the screens fall back to it while a
// screen module is missing from the build.
namespace eng {
class Node;
}
void CreateDemoScreen(eng::Node* root);
