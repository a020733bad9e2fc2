#pragma once
// The lobby screen "Menu": its layout and the page behaviour on it.
namespace eng {
class Node;
}

void CreateMenuScreen(eng::Node* root);
